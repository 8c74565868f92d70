#pragma once
// ExtraMouseButtons: the scripts' queries of the right and middle mouse buttons and the wheel, read from Input.

namespace app {

class ExtraMouseButtons {
public:
  static bool isRightMouseDown();
  static bool isRightMousePressed();
  static bool isRightMouseReleased();
  static bool isMiddleMouseDown();
  static bool isMiddleMousePressed();
  static bool isMiddleMouseReleased();
  static bool mouseWheelUp();    // the wheel turned away from the user in this step
  static bool mouseWheelDown();  // towards the user
};

}  // namespace app
