#pragma once
// Timer: a repeating main-thread timer, checked by the frame loop (never by a thread of its own). Each tick it
// calls its run action and dispatches TimerEvent::TIMER; after repeatCount ticks (0: forever) it stops and
// dispatches TimerEvent::TIMER_COMPLETE. A timer may be stopped or destroyed from inside its own tick.
#include <cstdint>
#include <functional>

#include "platform/TimerEvent.h"
#include "platform/events/EventDispatcher.h"

namespace platform {

class Timer : public EventDispatcher {
public:
  // delay in ms; below 1 ms (or not a number) it counts as 1 ms.
  explicit Timer(double delay, int repeatCount = 0);
  ~Timer() override;

  void start();  // from the current clock; a running timer is left as it is
  void stop();
  void reset();  // stops and sets currentCount to 0

  double delay() const { return delay_; }
  void setDelay(double delay);
  int repeatCount = 0;
  int currentCount() const { return currentCount_; }
  bool running() const { return running_; }

  // Called on each tick before the TIMER event (the tick action of a plain repeating timer).
  std::function<void()> run;

  // Fires every running timer that is due at nowMs (at most one tick per timer per call; a timer that fell
  // behind moves on from now instead of firing a burst). The frame loop calls this once per frame.
  static void checkTimers(double nowMs);
  // Running timers, for tests and the loop's sleep decision.
  static int runningCount();

private:
  double delay_ = 1;
  int currentCount_ = 0;
  bool running_ = false;
  double due_ = 0;
  uint64_t serial_;
};

}  // namespace platform
