/*
 * Checks the translation between SDL key events and the key codes, character codes and locations
 * the game works with, in both directions. Tables of expected results are run through
 * translateSdlKey, first with keys placed as SDL's own lookup has them, then with pairs of symbol
 * and scancode as other keyboard layouts send them. The last test goes the other way, from a code
 * through sdlKeyFromCode to an SDL key and back. The tests share no state and open no window, so
 * they can run in any order.
 */
#include <SDL2/SDL_keyboard.h>
#include <SDL2/SDL_keycode.h>
#include <SDL2/SDL_scancode.h>
#include <gtest/gtest.h>

#include "platform/Keyboard.h"
#include "platform/app/KeyTable.h"

namespace platform {
namespace {

struct KeyCase {
  SDL_Keycode sdl;
  bool shift;
  // Names the key, not the character: A gives 65 with or without shift, and shifted 1 stays 49
  // while its charCode turns from '1' to '!'.
  int keyCode;
  // 0 for keys that type nothing, such as arrows and F keys; Enter, Escape, Backspace, Tab and
  // Delete carry control codes (13, 27, 8, 9, 127).
  int charCode;
  // Tells apart keys that share a keyCode: both shifts are 16, and Return and the number pad's
  // Enter are both 13.
  int location;
};

TEST(KeyTable, MapsSdlKeysToFrameworkCodes) {
  const KeyCase cases[] = {
      {SDLK_a, false, 65, 'a', KeyLocation::STANDARD},
      {SDLK_a, true, 65, 'A', KeyLocation::STANDARD},
      {SDLK_z, false, 90, 'z', KeyLocation::STANDARD},
      {SDLK_0, false, 48, '0', KeyLocation::STANDARD},
      {SDLK_9, false, 57, '9', KeyLocation::STANDARD},
      {SDLK_1, true, 49, '!', KeyLocation::STANDARD},
      {SDLK_KP_0, false, 96, '0', KeyLocation::NUM_PAD},
      {SDLK_KP_1, false, 97, '1', KeyLocation::NUM_PAD},
      {SDLK_KP_9, false, 105, '9', KeyLocation::NUM_PAD},
      {SDLK_KP_ENTER, false, 13, 13, KeyLocation::NUM_PAD},
      {SDLK_RETURN, false, 13, 13, KeyLocation::STANDARD},
      {SDLK_ESCAPE, false, 27, 27, KeyLocation::STANDARD},
      {SDLK_SPACE, false, 32, ' ', KeyLocation::STANDARD},
      {SDLK_BACKSPACE, false, 8, 8, KeyLocation::STANDARD},
      {SDLK_TAB, false, 9, 9, KeyLocation::STANDARD},
      {SDLK_LEFT, false, 37, 0, KeyLocation::STANDARD},
      {SDLK_UP, false, 38, 0, KeyLocation::STANDARD},
      {SDLK_RIGHT, false, 39, 0, KeyLocation::STANDARD},
      {SDLK_DOWN, false, 40, 0, KeyLocation::STANDARD},
      {SDLK_LSHIFT, false, 16, 0, KeyLocation::LEFT},
      {SDLK_RSHIFT, false, 16, 0, KeyLocation::RIGHT},
      {SDLK_RCTRL, false, 17, 0, KeyLocation::RIGHT},
      {SDLK_LALT, false, 18, 0, KeyLocation::LEFT},
      {SDLK_CAPSLOCK, false, 20, 0, KeyLocation::STANDARD},
      {SDLK_PAGEUP, false, 33, 0, KeyLocation::STANDARD},
      {SDLK_HOME, false, 36, 0, KeyLocation::STANDARD},
      {SDLK_INSERT, false, 45, 0, KeyLocation::STANDARD},
      {SDLK_DELETE, false, 46, 127, KeyLocation::STANDARD},
      {SDLK_F1, false, 112, 0, KeyLocation::STANDARD},
      {SDLK_F2, false, 113, 0, KeyLocation::STANDARD},
      {SDLK_F12, false, 123, 0, KeyLocation::STANDARD},
      {SDLK_F13, false, 124, 0, KeyLocation::STANDARD},
      {SDLK_F15, false, 126, 0, KeyLocation::STANDARD},
      {SDLK_SEMICOLON, false, 186, ';', KeyLocation::STANDARD},
      {SDLK_QUOTE, false, 222, '\'', KeyLocation::STANDARD},
      {SDLK_QUOTE, true, 222, '"', KeyLocation::STANDARD},
      {SDLK_MINUS, false, 189, '-', KeyLocation::STANDARD},
      {SDLK_SLASH, true, 191, '?', KeyLocation::STANDARD},
      {SDLK_KP_MULTIPLY, false, 106, '*', KeyLocation::NUM_PAD},
      {SDLK_KP_DIVIDE, false, 111, '/', KeyLocation::NUM_PAD},
  };
  for (const KeyCase& c : cases) {
    const KeyTranslation t = translateSdlKey(c.sdl, SDL_GetScancodeFromKey(c.sdl), c.shift);
    EXPECT_EQ(t.keyCode, c.keyCode) << SDL_GetKeyName(c.sdl);
    EXPECT_EQ(t.charCode, c.charCode) << SDL_GetKeyName(c.sdl);
    EXPECT_EQ(t.location, c.location) << SDL_GetKeyName(c.sdl);
  }
}

TEST(KeyTable, CapsLockFlipsTheCaseOfLettersOnly) {
  EXPECT_EQ(translateSdlKey(SDLK_q, SDL_SCANCODE_Q, false, true).charCode, 'Q');
  // Shift and caps lock cancel out, so the letter is small again.
  EXPECT_EQ(translateSdlKey(SDLK_q, SDL_SCANCODE_Q, true, true).charCode, 'q');
  EXPECT_EQ(translateSdlKey(SDLK_5, SDL_SCANCODE_5, false, true).charCode, '5');
}

TEST(KeyTable, KeysWithoutACodeLandAboveTheIgnoredLimit) {
  // The engine ignores codes above 7000; unknown keys must never collide with real codes.
  const KeyTranslation mute = translateSdlKey(SDLK_MUTE, SDL_SCANCODE_MUTE, false);
  EXPECT_GT(mute.keyCode, 7000);
  EXPECT_EQ(mute.charCode, 0);
  // Scancode 0 is the lowest there is, so the fallback must already start above the limit.
  EXPECT_GT(translateSdlKey(SDLK_UNKNOWN, SDL_SCANCODE_UNKNOWN, false).keyCode, 7000);
  EXPECT_NE(mute.keyCode, translateSdlKey(SDLK_VOLUMEUP, SDL_SCANCODE_VOLUMEUP, false).keyCode);
}

}  // namespace
}  // namespace platform

namespace platform {
namespace {

TEST(KeyTable, OtherLayoutsKeepTheNumberRowAndLetterPlaces) {
  // The scancode is given by hand, since a lookup from the symbol would not give the key's place
  // on the foreign layout. A Latin letter's symbol wins over its place (A on the Q key is 65, not
  // 81); the number row and ф go by place. The ö goes by neither: 7001 + 51 = 7052, not the
  // semicolon's 186.
  struct LayoutCase {
    SDL_Keycode sdl;
    SDL_Scancode scancode;
    int keyCode;
    int charCode;
  };
  const LayoutCase cases[] = {
      {'&', SDL_SCANCODE_1, 49, '&'},       // French: the 1 key types & without shift
      {0xE9, SDL_SCANCODE_2, 50, 0xE9},     // French: é on the 2 key
      {SDLK_a, SDL_SCANCODE_Q, 65, 'a'},    // French: A where a US keyboard has Q
      {SDLK_z, SDL_SCANCODE_Y, 90, 'z'},    // German: Z where a US keyboard has Y
      {0x444, SDL_SCANCODE_A, 65, 0x444},   // Russian: ф on the A key
      {0xF6, SDL_SCANCODE_SEMICOLON, 7001 + SDL_SCANCODE_SEMICOLON, 0xF6},  // ö has no code of its own
  };
  for (const LayoutCase& c : cases) {
    const KeyTranslation t = translateSdlKey(c.sdl, c.scancode, false);
    EXPECT_EQ(t.keyCode, c.keyCode) << c.sdl;
    EXPECT_EQ(t.charCode, c.charCode) << c.sdl;
  }
}

TEST(KeyTable, EveryCodeOfTheGamesControlsHasAnSdlKeyThatTranslatesBack) {
  std::vector<int> codes = {8, 9, 13, 16, 17, 20, 27, 32, 33, 34, 35, 36, 37, 38, 39, 40, 45, 46, 186, 219, 222};
  for (int c = 48; c <= 57; ++c) codes.push_back(c);
  for (int c = 65; c <= 90; ++c) codes.push_back(c);
  for (int c = 96; c <= 105; ++c) codes.push_back(c);
  for (int c = 112; c <= 126; ++c) codes.push_back(c);
  for (int code : codes) {
    const SdlKey k = sdlKeyFromCode(code);
    // A sym of 0 means no key was found, so translating it back would prove nothing.
    ASSERT_NE(k.sym, 0) << code;
    // Only the code has to survive the round trip, as one code can belong to several keys.
    EXPECT_EQ(translateSdlKey(k.sym, k.scancode, false).keyCode, code) << code;
  }
  // Code 13 alone does not say which Enter is meant; the location passed in picks the number
  // pad's, known here by its symbol with scancode 0.
  EXPECT_EQ(translateSdlKey(sdlKeyFromCode(13, KeyLocation::NUM_PAD).sym, 0, false).location, KeyLocation::NUM_PAD);
  // Fallback codes are not turned back into keys, though 7005 is 7001 + 4, the A key's scancode.
  EXPECT_EQ(sdlKeyFromCode(7005).sym, 0);
  EXPECT_EQ(sdlKeyFromCode(-1).sym, 0);
}

}  // namespace
}  // namespace platform
