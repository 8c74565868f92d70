#pragma once
// InputEvent: one input or window event in the framework's terms (key codes, stage pixels), from SDL or
// injected by tests; the frame loop turns it into stage events.
#include "platform/display/Stage.h"

namespace platform {

struct InputEvent {
  enum class Kind { KeyDown, KeyUp, MouseMove, MouseDown, MouseUp, MouseWheel, FocusGained, FocusLost, Resize, Quit };

  Kind kind = Kind::MouseMove;
  int keyCode = 0;
  int charCode = 0;
  int keyLocation = 0;
  ModifierKeys mods;
  double x = 0, y = 0;  // stage pixels
  Stage::MouseButton button = Stage::MouseButton::Left;
  int delta = 0;              // wheel steps, positive away from the user
  int width = 0, height = 0;  // Resize: the new drawable size
};

}  // namespace platform
