#pragma once
// The flicker of the radar panel, the self-destruct countdown and the rescue ship: one flicker hides and shows
// the script's actor (or dims it) for "Flicker Time" seconds at a period of "Flicker Length" seconds. The state
// is the script's own flicker attributes; every task is bound to the actor and ends with it.
#include "orlinth/behavior/Script.h"
#include "orlinth/behavior/ScriptClass.h"
#include "orlinth/behavior/TimedTask.h"
#include "platform/tween/Easing.h"
#include "scripts/ActorFilter.h"
#include "scripts/ScriptFunctions.h"
#include "scripts/routes/RouteIds.h"

namespace scripts::routes {

// The flash: a brightness of +100 as the actor's only filter.
inline void flash(orlinth::Actor& a) { a.setFilter(onlyFilter(orlinth::Script::createBrightnessFilter(100))); }

// S has the fields _Flickering, _Stop, _FlickerTime, _FlickerLength, _TrueFlicker, _FlickerOpacity, _Fade and actor.
template <class S>
void flicker(S& s) {
  namespace tw = platform::tween;
  using orlinth::Script;
  if (s._Flickering || !s.actor) return;
  put(s, s._Flickering, "_Flickering", true);
  Script::runLater(1000 * s._FlickerTime, whileAlive(&s, [&s] { put(s, s._Stop, "_Stop", true); }), s.actor);
  Script::runPeriodically(
      1000 * s._FlickerLength, whileAlive(&s, [&s](rt::Args args) {
        if (!s.actor) return;
        const double half = 0.5 * s._FlickerLength;
        if (s._Stop) {
          put(s, s._Stop, "_Stop", false);
          put(s, s._Flickering, "_Flickering", false);
          if (!args.empty())
            if (auto task = args[0].as<orlinth::TimedTask>()) task->repeats = false;
          return;
        }
        if (s._TrueFlicker) s.actor->disableActorDrawing();
        else s.actor->fadeTo(s._FlickerOpacity / 100, s._Fade ? half : 0, tw::Linear::easeNone);
        Script::runLater(half * 1000, whileAlive(&s, [&s, half] {
                           if (!s.actor) return;
                           if (s._TrueFlicker) {
                             play(ClickSound, 9);
                             s.actor->enableActorDrawing();
                           } else {
                             s.actor->fadeTo(1.0, s._Fade ? half : 0, tw::Linear::easeNone);
                           }
                         }),
                         s.actor);
      }),
      s.actor);
}

// Declares the flicker attributes on S's class, in the order the countdown and the rescue ship list them.
template <class S>
orlinth::ScriptClass<S>& declareFlicker(orlinth::ScriptClass<S>& c, double length) {
  return c.attr("Flickering", &S::_Flickering, "boolean", false)
      .attr("Stop", &S::_Stop, "boolean", false)
      .attr("Flicker Time", &S::_FlickerTime, "number", 0.2)
      .attr("True Flicker", &S::_TrueFlicker, "boolean", true)
      .attr("Flicker Opacity", &S::_FlickerOpacity, "number", 0.0)
      .attr("Flicker Length", &S::_FlickerLength, "number", length)
      .attr("Fade", &S::_Fade, "boolean", false);
}

}  // namespace scripts::routes
