#pragma once
// KeyTable: turns an SDL key (keycode and scancode, as plain integers) into the framework's keyCode,
// charCode and key location: letters by the layout's key, the number row by the key's place, the character as a
// US layout types it (SDL's text input, where it comes, gives the layout's own).
#include <cstdint>

namespace platform {

struct KeyTranslation {
  int keyCode = 0;
  int charCode = 0;  // the character the key types, 0 for keys that type none
  int location = 0;  // KeyLocation
};

// sdlKey is an SDL_Keycode and scancode an SDL_Scancode; shift and capsLock are the modifier states.
KeyTranslation translateSdlKey(int32_t sdlKey, int32_t scancode, bool shift, bool capsLock = false);

// The other way, for putting keys on SDL's queue: the SDL key and scancode of a framework key code (the numeric
// keypad's when the location says so); {0, 0} for a code no key has.
struct SdlKey {
  int32_t sym = 0;
  int32_t scancode = 0;
};
SdlKey sdlKeyFromCode(int keyCode, int location = 0);

}  // namespace platform
