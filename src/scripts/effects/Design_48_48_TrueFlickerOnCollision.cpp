/*
 * Starts the shared flicker cycle on this script's own attributes, either from a collision or from
 * the Flicker event. The start derives the phase length from the total time and the count. A call
 * while a cycle runs is ignored there.
 */
#include "scripts/effects/Design_48_48_TrueFlickerOnCollision.h"

#include "scripts/GameAttributes.h"
#include "scripts/effects/EffectKit.h"

namespace scripts {

using Self = Design_48_48_TrueFlickerOnCollision;

void Self::init() {
  // With the defaults, 1.0 s / (1 + 3) gives a period of 0.25 s, of which the cycle hides the
  // actor for half, 125 ms. This replaces the Flicker Length set in the data.
  put(_FlickerLength, "_FlickerLength", _FlickerTime / (1 + _NumberofFlickers));
  addCollisionListener(actor, whileEnabled(this, [this](rt::Args a) {
                         // The player's ship does not flicker from this listener, only through the
                         // event.
                         if (fx::inGroup(fx::otherOf(a), fx::PlayerShots) && !_ActorisPlayer) _customEvent_Flicker();
                       }));
}

void Self::_customEvent_Flicker() {
  if (!_ActorisPlayer) return fx::flickerCycle(*this);
  // The player's ship: hidden only while its hull holds, shown again while the hull is not below zero.
  fx::flickerCycle(
      *this, [] { return ga::isNumber(ga::ShipHull) && ga::number(ga::ShipHull) >= 1; },
      [] { return ga::isNumber(ga::ShipHull) && ga::number(ga::ShipHull) >= 0; });
}

RT_REGISTER {
  orlinth::ScriptClass<Self>()
      .behavior(Self::BEHAVIOR_ID, Self::NAME)
      .attr("Flicker Time", &Self::_FlickerTime, "number", 1.0)
      .attr("Number of Flickers", &Self::_NumberofFlickers, "number", 3.0)
      .attr("Flickering", &Self::_Flickering, "boolean", false)
      .attr("Flicker Opacity", &Self::_FlickerOpacity, "number", 0.0)
      .attr("Fade", &Self::_Fade, "boolean", false)
      .attr("Flicker Length", &Self::_FlickerLength, "number", 0.0)
      .attr("Stop", &Self::_Stop, "boolean", false)
      .attr("True Flicker", &Self::_TrueFlicker, "boolean", true)
      .attr("Actor is Player", &Self::_ActorisPlayer, "boolean", false);
}

}  // namespace scripts
