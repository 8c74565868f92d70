#pragma once
// TimerEvent: a Timer's tick ("timer") or its last tick's completion ("timerComplete").
#include "platform/events/Event.h"

namespace platform {

class TimerEvent : public Event {
public:
  static constexpr const char* TIMER = "timer";
  static constexpr const char* TIMER_COMPLETE = "timerComplete";

  explicit TimerEvent(std::string type) : Event(std::move(type)) {}
};

}  // namespace platform
