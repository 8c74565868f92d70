/*
 * Answers each query from the static fields of Input at the moment of the call and stores nothing,
 * so an answer is as fresh as Input's last update.
 */
#include "app/ExtraMouseButtons.h"

#include "orlinth/Input.h"

namespace app {

using orlinth::Input;

bool ExtraMouseButtons::isRightMouseDown() { return Input::rightMouseDown; }
bool ExtraMouseButtons::isRightMousePressed() { return Input::rightMousePressed; }
bool ExtraMouseButtons::isRightMouseReleased() { return Input::rightMouseReleased; }
bool ExtraMouseButtons::isMiddleMouseDown() { return Input::middleMouseDown; }
bool ExtraMouseButtons::isMiddleMousePressed() { return Input::middleMousePressed; }
bool ExtraMouseButtons::isMiddleMouseReleased() { return Input::middleMouseReleased; }
// A delta of zero makes both wheel queries false.
bool ExtraMouseButtons::mouseWheelUp() { return Input::mouseWheelDelta > 0; }
bool ExtraMouseButtons::mouseWheelDown() { return Input::mouseWheelDelta < 0; }

}  // namespace app
