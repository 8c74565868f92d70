#pragma once
// InputEvent: one input or window event in the framework's terms (key codes, stage pixels, pad numbers), from SDL
// or injected by tests; the frame loop turns it into stage events.
#include <vector>

#include "platform/display/Stage.h"

namespace platform {

struct InputEvent {
  enum class Kind {
    KeyDown, KeyUp, MouseMove, MouseDown, MouseUp, MouseWheel, FocusGained, FocusLost, Resize, Quit,
    TouchBegin, TouchMove, TouchEnd,
    PadAdded, PadRemoved, PadButtonDown, PadButtonUp, PadAxis, PadHat, PadBall
  };

  Kind kind = Kind::MouseMove;
  int keyCode = 0;
  int charCode = 0;
  int keyLocation = 0;
  ModifierKeys mods;
  double x = 0, y = 0;  // stage pixels; a pad's hat or ball: its x and y
  Stage::MouseButton button = Stage::MouseButton::Left;
  int delta = 0;              // wheel steps, positive away from the user
  int width = 0, height = 0;  // Resize: the new drawable size
  int touchId = 0;            // the framework's touch point id
  bool primaryTouch = false;
  double pressure = 0;
  int device = 0;             // pad number
  int id = 0;                 // pad button number
  std::vector<double> axes;   // PadAxis: every axis of the pad
};

}  // namespace platform
