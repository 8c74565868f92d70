#pragma once
// The tweening kit: property tweens of TweenTarget objects, advanced by the main loop.
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/tween/Easing.h"
#include "platform/tween/TweenHandle.h"
#include "platform/tween/TweenTarget.h"

namespace platform::tween {

// Property name and end value.
using PropertyList = std::vector<std::pair<std::string, double>>;

// Static front of the kit; owns every running tween (single-threaded: call it only from the game thread).
//
// Time: durations and delays are in seconds; the kit reads its clock (ms) when a tween starts, pauses or resumes,
// and `update()` moves every running tween to the clock's current reading. It never runs on a timer of its own:
// the main loop calls `update` once per logic step. `update(nowMs)` must be given readings of the same clock.
class Actuate {
public:
  // Tweens each named property of target from its current value to the given end value over `duration` seconds,
  // with the default easing (Expo.easeOut). With `overwrite` (the default) the same properties are taken out of
  // the target's running tweens; a tween left with none is stopped without completion. A duration that is not
  // above 0 sets the end values at once (a delay cannot hold it back); its completion call then runs on the next
  // update.
  static TweenHandle tween(TweenTarget* target, double duration, const PropertyList& properties,
                           bool overwrite = true);

  // Tweens a plain number from `from` to `to`, handing every value to `setter` (the first one at once).
  static TweenHandle tweenValue(double from, double to, double duration, std::function<void(double)> setter);

  // Stops the target's tweens of the listed properties (all of them when the list is empty). With `complete` the
  // stopped properties jump to their end values, and with `sendEvent` as well a tween ended by this call makes its
  // completion call. A null target does nothing.
  static void stop(TweenTarget* target, const std::vector<std::string>& properties = {}, bool complete = false,
                   bool sendEvent = true);
  // Forgets a target: stops all of its tweens without touching it.
  static void unload(TweenTarget* target);
  // True while the target has a tween (running, delayed or paused).
  static bool hasTweens(const TweenTarget* target);

  static void pause(TweenTarget* target);
  static void resume(TweenTarget* target);
  static void pauseAll();
  static void resumeAll();
  // Stops every tween without completion calls.
  static void reset();

  // Moves every running tween to the clock's reading (or to nowMs). A call made from inside a tween callback does
  // nothing; tweens started during an update first move on the next one.
  static void update();
  static void update(double nowMs);

  // The clock in ms; null restores the default, the framework's clock (platform::Clock, manual when headless).
  static void setClock(std::function<double()> clock);
  static double now();

  // The easing of tweens that are given none; starts as Expo.easeOut.
  static void setDefaultEase(const Easing& easing);

  // Tweens held, including ended ones not yet swept by an update.
  static std::size_t tweenCount();
};

}  // namespace platform::tween
