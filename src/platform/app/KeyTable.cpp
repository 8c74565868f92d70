#include "platform/app/KeyTable.h"

#include <SDL2/SDL_keycode.h>

#include "platform/Keyboard.h"

namespace platform {
namespace {

struct Named {
  SDL_Keycode sdl;
  int keyCode;
  int charCode;
  int location;
};

// Keys whose codes do not follow from their character.
constexpr Named kNamed[] = {
    {SDLK_BACKSPACE, Keyboard::BACKSPACE, 8, KeyLocation::STANDARD},
    {SDLK_TAB, Keyboard::TAB, 9, KeyLocation::STANDARD},
    {SDLK_RETURN, Keyboard::ENTER, 13, KeyLocation::STANDARD},
    {SDLK_RETURN2, Keyboard::ENTER, 13, KeyLocation::STANDARD},
    {SDLK_KP_ENTER, Keyboard::ENTER, 13, KeyLocation::NUM_PAD},
    {SDLK_ESCAPE, Keyboard::ESCAPE, 27, KeyLocation::STANDARD},
    {SDLK_SPACE, Keyboard::SPACE, 32, KeyLocation::STANDARD},
    {SDLK_DELETE, Keyboard::DELETE, 127, KeyLocation::STANDARD},
    {SDLK_LSHIFT, Keyboard::SHIFT, 0, KeyLocation::LEFT},
    {SDLK_RSHIFT, Keyboard::SHIFT, 0, KeyLocation::RIGHT},
    {SDLK_LCTRL, Keyboard::CONTROL, 0, KeyLocation::LEFT},
    {SDLK_RCTRL, Keyboard::CONTROL, 0, KeyLocation::RIGHT},
    {SDLK_LALT, Keyboard::ALTERNATE, 0, KeyLocation::LEFT},
    {SDLK_RALT, Keyboard::ALTERNATE, 0, KeyLocation::RIGHT},
    {SDLK_LGUI, Keyboard::COMMAND, 0, KeyLocation::LEFT},
    {SDLK_RGUI, Keyboard::COMMAND, 0, KeyLocation::RIGHT},
    {SDLK_PAUSE, Keyboard::PAUSE, 0, KeyLocation::STANDARD},
    {SDLK_CAPSLOCK, Keyboard::CAPS_LOCK, 0, KeyLocation::STANDARD},
    {SDLK_PAGEUP, Keyboard::PAGE_UP, 0, KeyLocation::STANDARD},
    {SDLK_PAGEDOWN, Keyboard::PAGE_DOWN, 0, KeyLocation::STANDARD},
    {SDLK_END, Keyboard::END, 0, KeyLocation::STANDARD},
    {SDLK_HOME, Keyboard::HOME, 0, KeyLocation::STANDARD},
    {SDLK_LEFT, Keyboard::LEFT, 0, KeyLocation::STANDARD},
    {SDLK_UP, Keyboard::UP, 0, KeyLocation::STANDARD},
    {SDLK_RIGHT, Keyboard::RIGHT, 0, KeyLocation::STANDARD},
    {SDLK_DOWN, Keyboard::DOWN, 0, KeyLocation::STANDARD},
    {SDLK_INSERT, Keyboard::INSERT, 0, KeyLocation::STANDARD},
    {SDLK_NUMLOCKCLEAR, Keyboard::NUM_LOCK, 0, KeyLocation::NUM_PAD},
    {SDLK_SCROLLLOCK, Keyboard::SCROLL_LOCK, 0, KeyLocation::STANDARD},
    {SDLK_KP_MULTIPLY, Keyboard::NUMPAD_MULTIPLY, '*', KeyLocation::NUM_PAD},
    {SDLK_KP_PLUS, Keyboard::NUMPAD_ADD, '+', KeyLocation::NUM_PAD},
    {SDLK_KP_MINUS, Keyboard::NUMPAD_SUBTRACT, '-', KeyLocation::NUM_PAD},
    {SDLK_KP_PERIOD, Keyboard::NUMPAD_DECIMAL, '.', KeyLocation::NUM_PAD},
    {SDLK_KP_DIVIDE, Keyboard::NUMPAD_DIVIDE, '/', KeyLocation::NUM_PAD},
};

struct Punct {
  char plain;
  char shifted;
  int keyCode;
};

constexpr Punct kPunct[] = {
    {';', ':', Keyboard::SEMICOLON},  {'=', '+', Keyboard::EQUAL},       {',', '<', Keyboard::COMMA},
    {'-', '_', Keyboard::MINUS},      {'.', '>', Keyboard::PERIOD},      {'/', '?', Keyboard::SLASH},
    {'`', '~', Keyboard::BACKQUOTE},  {'[', '{', Keyboard::LEFTBRACKET}, {'\\', '|', Keyboard::BACKSLASH},
    {']', '}', Keyboard::RIGHTBRACKET}, {'\'', '"', Keyboard::QUOTE},
};

constexpr char kShiftedDigits[] = ")!@#$%^&*(";

}  // namespace

KeyTranslation translateSdlKey(int32_t sdlKey, int32_t scancode, bool shift, bool capsLock) {
  if (sdlKey >= SDLK_a && sdlKey <= SDLK_z) {
    const bool upper = shift != capsLock;
    const int offset = sdlKey - SDLK_a;
    return {Keyboard::A + offset, (upper ? 'A' : 'a') + offset, KeyLocation::STANDARD};
  }
  if (sdlKey >= SDLK_0 && sdlKey <= SDLK_9) {
    const int digit = sdlKey - SDLK_0;
    return {Keyboard::NUMBER_0 + digit, shift ? kShiftedDigits[digit] : '0' + digit, KeyLocation::STANDARD};
  }
  if (sdlKey >= SDLK_KP_1 && sdlKey <= SDLK_KP_9) {
    const int digit = sdlKey - SDLK_KP_1 + 1;
    return {Keyboard::NUMPAD_0 + digit, '0' + digit, KeyLocation::NUM_PAD};
  }
  if (sdlKey == SDLK_KP_0) return {Keyboard::NUMPAD_0, '0', KeyLocation::NUM_PAD};
  if (sdlKey >= SDLK_F1 && sdlKey <= SDLK_F12) return {Keyboard::F1 + (sdlKey - SDLK_F1), 0, KeyLocation::STANDARD};
  if (sdlKey >= SDLK_F13 && sdlKey <= SDLK_F15) return {Keyboard::F1 + 12 + (sdlKey - SDLK_F13), 0, KeyLocation::STANDARD};
  for (const Named& n : kNamed) {
    if (n.sdl == sdlKey) return {n.keyCode, n.charCode, n.location};
  }
  for (const Punct& p : kPunct) {
    if (p.plain == sdlKey) return {p.keyCode, shift ? p.shifted : p.plain, KeyLocation::STANDARD};
  }
  return {Keyboard::UNMAPPED_BASE + 1 + (scancode > 0 ? scancode : 0), 0, KeyLocation::STANDARD};
}

}  // namespace platform
