/*
 * Translates keys between SDL's codes and the framework's, in both directions, from two constant
 * tables and runs of consecutive codes. An incoming key goes through an ordered chain of tests
 * where the first match wins: its symbol decides where it is known, its place on the board for
 * number-row keys typing something else, for letter places with an unknown symbol and for the
 * fallback. The way back gives both an SDL key and a scancode, using the location to choose
 * between twins such as the two shifts.
 */
#include "platform/app/KeyTable.h"

#include <SDL2/SDL_keycode.h>
#include <SDL2/SDL_scancode.h>

#include "platform/Keyboard.h"

namespace platform {
namespace {

// Rows serve both directions, and their order matters to the reverse lookup, which starts from the
// first row with the key code. A charCode of 0 marks a key that types nothing.
struct Named {
  SDL_Keycode sdl;
  int keyCode;
  int charCode;
  int location;
  SDL_Scancode scancode = SDL_SCANCODE_UNKNOWN;  // for keys whose SDL key is a character
};

// Keys whose codes do not follow from their character.
constexpr Named kNamed[] = {
    {SDLK_BACKSPACE, Keyboard::BACKSPACE, 8, KeyLocation::STANDARD, SDL_SCANCODE_BACKSPACE},
    {SDLK_TAB, Keyboard::TAB, 9, KeyLocation::STANDARD, SDL_SCANCODE_TAB},
    {SDLK_RETURN, Keyboard::ENTER, 13, KeyLocation::STANDARD, SDL_SCANCODE_RETURN},
    {SDLK_RETURN2, Keyboard::ENTER, 13, KeyLocation::STANDARD},
    {SDLK_KP_ENTER, Keyboard::ENTER, 13, KeyLocation::NUM_PAD},
    {SDLK_ESCAPE, Keyboard::ESCAPE, 27, KeyLocation::STANDARD, SDL_SCANCODE_ESCAPE},
    {SDLK_SPACE, Keyboard::SPACE, 32, KeyLocation::STANDARD, SDL_SCANCODE_SPACE},
    {SDLK_DELETE, Keyboard::DELETE, 127, KeyLocation::STANDARD, SDL_SCANCODE_DELETE},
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

// The pairs follow the US layout. plain doubles as the SDL key, since SDL names a printing key by
// its unshifted character.
struct Punct {
  char plain;
  char shifted;
  int keyCode;
  SDL_Scancode scancode;
};

constexpr Punct kPunct[] = {
    {';', ':', Keyboard::SEMICOLON, SDL_SCANCODE_SEMICOLON},
    {'=', '+', Keyboard::EQUAL, SDL_SCANCODE_EQUALS},
    {',', '<', Keyboard::COMMA, SDL_SCANCODE_COMMA},
    {'-', '_', Keyboard::MINUS, SDL_SCANCODE_MINUS},
    {'.', '>', Keyboard::PERIOD, SDL_SCANCODE_PERIOD},
    {'/', '?', Keyboard::SLASH, SDL_SCANCODE_SLASH},
    {'`', '~', Keyboard::BACKQUOTE, SDL_SCANCODE_GRAVE},
    {'[', '{', Keyboard::LEFTBRACKET, SDL_SCANCODE_LEFTBRACKET},
    {'\\', '|', Keyboard::BACKSLASH, SDL_SCANCODE_BACKSLASH},
    {']', '}', Keyboard::RIGHTBRACKET, SDL_SCANCODE_RIGHTBRACKET},
    {'\'', '"', Keyboard::QUOTE, SDL_SCANCODE_APOSTROPHE},
};

// A character an SDL key stands for, when it is one a text can hold.
int printable(SDL_Keycode sym) {
  // SDL sets the mask bit in keys that have no character, such as the arrows, and 0x10FFFF is the
  // last Unicode code point.
  if (sym < 32 || sym == 127 || (sym & SDLK_SCANCODE_MASK) || sym > 0x10FFFF) return 0;
  return sym;
}

// Indexed by the digit itself, so 0 comes first: 2 gives '@'.
constexpr char kShiftedDigits[] = ")!@#$%^&*(";

}  // namespace

KeyTranslation translateSdlKey(int32_t sdlKey, int32_t scancode, bool shift, bool capsLock) {
  // The number row keeps its codes on layouts whose keys there type other characters without shift.
  if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_0 && !(sdlKey >= SDLK_0 && sdlKey <= SDLK_9)) {
    // Scancodes run from 1 to 9 and then 0, so 0 needs its own case. On a French layout the first
    // key sends '&' with SDL_SCANCODE_1: digit 1, character '&'.
    const int digit = scancode == SDL_SCANCODE_0 ? 0 : scancode - SDL_SCANCODE_1 + 1;
    return {Keyboard::NUMBER_0 + digit, printable(sdlKey), KeyLocation::STANDARD};
  }
  if (sdlKey >= SDLK_a && sdlKey <= SDLK_z) {
    // Shift and caps lock cancel out: 'c' with both on stays 'c', with just one it becomes 'C'.
    const bool upper = shift != capsLock;
    const int offset = sdlKey - SDLK_a;
    return {Keyboard::A + offset, (upper ? 'A' : 'a') + offset, KeyLocation::STANDARD};
  }
  if (sdlKey >= SDLK_0 && sdlKey <= SDLK_9) {
    const int digit = sdlKey - SDLK_0;
    return {Keyboard::NUMBER_0 + digit, shift ? kShiftedDigits[digit] : '0' + digit, KeyLocation::STANDARD};
  }
  if (sdlKey >= SDLK_KP_1 && sdlKey <= SDLK_KP_9) {
    // SDL puts the keypad's 0 after its 9, so 0 is tested on its own below.
    const int digit = sdlKey - SDLK_KP_1 + 1;
    return {Keyboard::NUMPAD_0 + digit, '0' + digit, KeyLocation::NUM_PAD};
  }
  if (sdlKey == SDLK_KP_0) return {Keyboard::NUMPAD_0, '0', KeyLocation::NUM_PAD};
  if (sdlKey >= SDLK_F1 && sdlKey <= SDLK_F12) return {Keyboard::F1 + (sdlKey - SDLK_F1), 0, KeyLocation::STANDARD};
  // SDL's F13 does not follow its F12 directly, hence a second run: F14 gives F1 + 12 + 1.
  if (sdlKey >= SDLK_F13 && sdlKey <= SDLK_F15) return {Keyboard::F1 + 12 + (sdlKey - SDLK_F13), 0, KeyLocation::STANDARD};
  for (const Named& n : kNamed) {
    if (n.sdl == sdlKey) return {n.keyCode, n.charCode, n.location};
  }
  // Tried before the letter places, so a key that types a comma where the US layout has M becomes
  // COMMA, not M.
  for (const Punct& p : kPunct) {
    if (p.plain == sdlKey) return {p.keyCode, shift ? p.shifted : p.plain, KeyLocation::STANDARD};
  }
  // Letter keys of layouts whose letters are not Latin keep the letter of their place.
  if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z)
    return {Keyboard::A + (scancode - SDL_SCANCODE_A), printable(sdlKey), KeyLocation::STANDARD};
  // Adding the scancode keeps unknown keys apart from one another; a scancode of 0 or less gives
  // UNMAPPED_BASE + 1.
  return {Keyboard::UNMAPPED_BASE + 1 + (scancode > 0 ? scancode : 0), printable(sdlKey), KeyLocation::STANDARD};
}

SdlKey sdlKeyFromCode(int keyCode, int location) {
  if (keyCode >= Keyboard::A && keyCode <= Keyboard::Z)
    return {SDLK_a + (keyCode - Keyboard::A), SDL_SCANCODE_A + (keyCode - Keyboard::A)};
  if (keyCode >= Keyboard::NUMBER_0 && keyCode <= Keyboard::NUMBER_0 + 9) {
    const int digit = keyCode - Keyboard::NUMBER_0;
    return {SDLK_0 + digit, digit == 0 ? SDL_SCANCODE_0 : SDL_SCANCODE_1 + digit - 1};
  }
  if (keyCode >= Keyboard::NUMPAD_0 && keyCode <= Keyboard::NUMPAD_0 + 9) {
    const int digit = keyCode - Keyboard::NUMPAD_0;
    if (digit == 0) return {SDLK_KP_0, SDL_SCANCODE_KP_0};
    return {SDLK_KP_1 + digit - 1, SDL_SCANCODE_KP_1 + digit - 1};
  }
  if (keyCode >= Keyboard::F1 && keyCode < Keyboard::F1 + 12)
    return {SDLK_F1 + (keyCode - Keyboard::F1), SDL_SCANCODE_F1 + (keyCode - Keyboard::F1)};
  if (keyCode >= Keyboard::F1 + 12 && keyCode <= Keyboard::F1 + 14)
    return {SDLK_F13 + (keyCode - Keyboard::F1 - 12), SDL_SCANCODE_F13 + (keyCode - Keyboard::F1 - 12)};
  const Named* match = nullptr;
  for (const Named& n : kNamed) {
    if (n.keyCode != keyCode) continue;
    // The first row stays until one with the asked location replaces a match without it. ENTER at
    // NUM_PAD moves from SDLK_RETURN to SDLK_KP_ENTER; SHIFT at STANDARD fits no row and stays
    // SDLK_LSHIFT.
    if (!match || (n.location == location && match->location != location)) match = &n;
  }
  if (match) {
    // Rows without a scancode have an SDL key made of the scancode plus the mask bit, so clearing
    // that bit yields it.
    const SDL_Scancode sc = match->scancode != SDL_SCANCODE_UNKNOWN
                                ? match->scancode
                                : static_cast<SDL_Scancode>(match->sdl & ~SDLK_SCANCODE_MASK);
    return {match->sdl, sc};
  }
  for (const Punct& p : kPunct) {
    if (p.keyCode == keyCode) return {p.plain, p.scancode};
  }
  return {};
}

}  // namespace platform
