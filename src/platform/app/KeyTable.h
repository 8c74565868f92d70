#pragma once
// KeyTable: turns an SDL key (keycode and scancode, as plain integers) into the framework's keyCode,
// charCode and key location on a US layout.
#include <cstdint>

namespace platform {

struct KeyTranslation {
  int keyCode = 0;
  int charCode = 0;  // the character the key types, 0 for keys that type none
  int location = 0;  // KeyLocation
};

// sdlKey is an SDL_Keycode and scancode an SDL_Scancode; shift and capsLock are the modifier states.
KeyTranslation translateSdlKey(int32_t sdlKey, int32_t scancode, bool shift, bool capsLock = false);

}  // namespace platform
