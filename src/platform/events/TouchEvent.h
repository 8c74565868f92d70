#pragma once
#include "platform/events/Event.h"

namespace platform {

// A finger touching, moving on or leaving the screen: its touch point id and where it is on the stage.
class TouchEvent : public Event {
public:
  static constexpr const char* TOUCH_BEGIN = "touchBegin";
  static constexpr const char* TOUCH_MOVE = "touchMove";
  static constexpr const char* TOUCH_END = "touchEnd";

  explicit TouchEvent(std::string type, bool bubbles = true) : Event(std::move(type), bubbles) {}
  const rt::ClassInfo* classInfo() const override;

  int touchPointID = 0;
  bool isPrimaryTouchPoint = false;
  double stageX = 0;
  double stageY = 0;
  double localX = 0;
  double localY = 0;
  double pressure = 0;
};

}  // namespace platform
