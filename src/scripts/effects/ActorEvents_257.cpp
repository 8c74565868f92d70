/*
 * Registers the sheet and offers _RandomMove as a number starting at 0.
 */
#include "scripts/effects/ActorEvents_257.h"

namespace scripts {

RT_REGISTER {
  orlinth::ScriptClass<ActorEvents_257>()
      .eventSheet(257, "ActorEvents_257")
      .attr("Random Move", &ActorEvents_257::_RandomMove, "number", 0.0);
}

}  // namespace scripts
