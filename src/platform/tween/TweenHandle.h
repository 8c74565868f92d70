#pragma once
// A weak handle to one tween of the kit, used to set its easing, delay and callbacks after it was started.
#include <functional>
#include <memory>

#include "platform/tween/Easing.h"

namespace platform::tween {

namespace detail {
struct TweenRecord;
}

// Refers to a tween without keeping it alive: every call on the handle of a tween that has ended does nothing.
// Setters return a copy of the handle so that calls chain: Actuate::tween(...).ease(Linear::easeNone).onComplete(f).
class TweenHandle {
public:
  TweenHandle() = default;
  explicit TweenHandle(std::weak_ptr<detail::TweenRecord> record) : record_(std::move(record)) {}

  TweenHandle ease(const Easing& easing) const;
  // Runs once, on the kit's update, right after the end values were set.
  TweenHandle onComplete(std::function<void()> handler) const;
  // Runs on every update of the tween, after the new values were set.
  TweenHandle onUpdate(std::function<void()> handler) const;
  // Holds the tween at its start for that many seconds; the start values are read when the delay ends.
  TweenHandle delay(double seconds) const;

  // Stops the tween where it is, without its completion call.
  void stop() const;
  // True while the tween runs (or waits for its delay, or is paused).
  bool isActive() const;
  explicit operator bool() const { return isActive(); }

private:
  std::weak_ptr<detail::TweenRecord> record_;
};

}  // namespace platform::tween
