/*
 * Dresses the actor as the player's ship and hands it to the shared double flicker, which calls
 * the Flicker event for both rounds and then recycles the actor.
 */
#include "scripts/effects/Design_521_521_BorntoFlick.h"

#include "scripts/GameAttributes.h"
#include "scripts/effects/EffectKit.h"

namespace scripts {

using Self = Design_521_521_BorntoFlick;

void Self::init() {
  actor->setAnimation(ga::text(ga::ShipType));
  // With a Flicker Time of 0.2 s the second round begins at 5000 ms and the recycling comes at
  // 5200 ms.
  fx::flickerTwiceAndGo(*this, 5000);
}

void Self::_customEvent_Flicker() { fx::flickerCycle(*this); }

RT_REGISTER {
  orlinth::ScriptClass<Self>()
      .behavior(Self::BEHAVIOR_ID, Self::NAME)
      .attr("Flicker Time", &Self::_FlickerTime, "number", 0.2)
      .attr("Flicker Length", &Self::_FlickerLength, "number", 0.05)
      .attr("True Flicker", &Self::_TrueFlicker, "boolean", true)
      .attr("Flicker Opacity", &Self::_FlickerOpacity, "number", 0.0)
      .attr("Fade", &Self::_Fade, "boolean", false)
      .attr("Flickering", &Self::_Flickering, "boolean", false)
      .attr("Stop", &Self::_Stop, "boolean", false);
}

}  // namespace scripts
