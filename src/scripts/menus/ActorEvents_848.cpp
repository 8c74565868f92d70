/*
 * Binds the sheet's attribute names to their fields and does nothing more, as init is empty.
 */
#include "scripts/menus/ActorEvents_848.h"

namespace scripts {

using Self = ActorEvents_848;

// The defaults also stand in the class's field initialisers and agree with them, as 0.2 for the
// flicker time, so change both together.
RT_REGISTER {
  orlinth::ScriptClass<Self>()
      .eventSheet(848, "ActorEvents_848")
      .attr("Flickering", &Self::_Flickering, "boolean", false)
      .attr("Stop", &Self::_Stop, "boolean", false)
      .attr("Flicker Time", &Self::_FlickerTime, "number", 0.2)
      .attr("True Flicker", &Self::_TrueFlicker, "boolean", true)
      .attr("Flicker Opacity", &Self::_FlickerOpacity, "number", 0.0)
      .attr("Flicker Length", &Self::_FlickerLength, "number", 0.08)
      .attr("Fade", &Self::_Fade, "boolean", false)
      .attr("Transition Time", &Self::_TransitionTime, "number", 0.4);
}

}  // namespace scripts
