#pragma once
#include "platform/events/Event.h"
#include "platform/geom/Point.h"

namespace platform::gesture {

// A gesture the agent recognised; for a swipe, `extra` is the swipe's vector in stage pixels (y down).
class RoxGestureEvent : public Event {
public:
  static constexpr const char* GESTURE_SWIPE = "rox_gesture_swipe";

  explicit RoxGestureEvent(std::string type, Point extra_ = {}) : Event(std::move(type), false), extra(extra_) {}
  Point extra;
};

}  // namespace platform::gesture
