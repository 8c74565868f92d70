#pragma once
// Inside of the tweening kit: the state of one tween. Only the kit and its handle include this.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/tween/Easing.h"
#include "platform/tween/TweenTarget.h"

namespace platform::tween::detail {

// One tween: what it animates, its timing and its callbacks; shared by the kit's list and weakly by handles.
struct TweenRecord {
  struct Property {
    std::string name;
    double start = 0.0;
    double end = 0.0;
  };

  TweenTarget* target = nullptr;        // null once the tween has ended
  std::unique_ptr<TweenTarget> owned;   // the holder of a plain-value tween
  std::vector<Property> properties;
  Easing easing;
  double startMs = 0.0;      // clock reading at the start, moved forward by pauses
  double durationMs = 0.0;
  double delayMs = 0.0;
  double pausedAtMs = 0.0;
  bool paused = false;
  bool started = false;      // the delay has run out and the start values are read
  bool immediate = false;    // end values already set; only the completion call is left
  std::function<void()> complete;
  std::function<void()> update;

  explicit TweenRecord(const Easing& e) : easing(e) {}
  bool alive() const { return target != nullptr; }
};

// The kit's count of live tweens kept in each target.
struct TargetBookkeeping {
  static int& liveTweens(TweenTarget& t) { return t.liveTweens_; }
};

// Ends a tween without its completion call (the record stays in the kit's list until the next sweep).
void endTween(TweenRecord& record);

}  // namespace platform::tween::detail
