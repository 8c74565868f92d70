#pragma once
#include "platform/events/Event.h"

namespace platform {

// A mouse event: where it happened on the stage and in the target, buttons and modifier keys.
class MouseEvent : public Event {
public:
  static constexpr const char* MOUSE_DOWN = "mouseDown";
  static constexpr const char* MOUSE_UP = "mouseUp";
  static constexpr const char* MOUSE_MOVE = "mouseMove";
  static constexpr const char* CLICK = "click";
  static constexpr const char* DOUBLE_CLICK = "doubleClick";
  static constexpr const char* MOUSE_WHEEL = "mouseWheel";
  static constexpr const char* RIGHT_MOUSE_DOWN = "rightMouseDown";
  static constexpr const char* RIGHT_MOUSE_UP = "rightMouseUp";
  static constexpr const char* RIGHT_CLICK = "rightClick";
  static constexpr const char* MIDDLE_MOUSE_DOWN = "middleMouseDown";
  static constexpr const char* MIDDLE_MOUSE_UP = "middleMouseUp";
  static constexpr const char* MIDDLE_CLICK = "middleClick";
  static constexpr const char* MOUSE_OVER = "mouseOver";
  static constexpr const char* MOUSE_OUT = "mouseOut";
  static constexpr const char* ROLL_OVER = "rollOver";
  static constexpr const char* ROLL_OUT = "rollOut";

  explicit MouseEvent(std::string type, bool bubbles = true) : Event(std::move(type), bubbles) {}
  const rt::ClassInfo* classInfo() const override;

  double stageX = 0;
  double stageY = 0;
  // Position in the coordinates of the current target (updated as the event travels).
  double localX = 0;
  double localY = 0;
  bool buttonDown = false;
  int delta = 0;  // wheel steps, positive away from the user
  bool ctrlKey = false;
  bool shiftKey = false;
  bool altKey = false;
};

}  // namespace platform
