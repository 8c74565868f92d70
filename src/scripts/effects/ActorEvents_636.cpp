/*
 * Binds a flickering actor to the shared flicker helpers. init and the Flicker event both hand
 * over the whole object, so the settings registered at the end reach the helpers as fields of it
 * and not as arguments.
 */
#include "scripts/effects/ActorEvents_636.h"

#include "scripts/effects/EffectKit.h"

namespace scripts {

using Self = ActorEvents_636;

void Self::init() { fx::flickerTwiceAndGo(*this, 5200); }

void Self::_customEvent_Flicker() { fx::flickerCycle(*this); }

RT_REGISTER {
  orlinth::ScriptClass<Self>()
      .eventSheet(636, "ActorEvents_636")
      .attr("Flicker Time", &Self::_FlickerTime, "number", 0.2)
      .attr("Flicker Length", &Self::_FlickerLength, "number", 0.05)
      .attr("True Flicker", &Self::_TrueFlicker, "boolean", true)
      .attr("Flicker Opacity", &Self::_FlickerOpacity, "number", 0.0)
      .attr("Fade", &Self::_Fade, "boolean", false)
      .attr("Flickering", &Self::_Flickering, "boolean", false)
      .attr("Stop", &Self::_Stop, "boolean", false);
}

}  // namespace scripts
