/*
 * Registers a data-only sheet; the defaults given here, false and 0, match the members' own
 * initial values.
 */
#include "scripts/store/ActorEvents_116.h"

namespace scripts {

RT_REGISTER {
  orlinth::ScriptClass<ActorEvents_116>()
      .eventSheet(116, "ActorEvents_116")
      .attr("view text", &ActorEvents_116::_viewtext, "boolean", false)
      .attr("cost", &ActorEvents_116::_cost, "number", 0.0);
}

}  // namespace scripts
