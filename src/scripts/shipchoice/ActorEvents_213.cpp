/*
 * Registers the icon's event sheet with one text attribute, empty by default.
 */
#include "scripts/shipchoice/ActorEvents_213.h"

namespace scripts {

RT_REGISTER {
  orlinth::ScriptClass<ActorEvents_213>()
      .eventSheet(ActorEvents_213::SHEET_ID, "ActorEvents_213")
      .attr("name", &ActorEvents_213::_name, "text", "");
}

}  // namespace scripts
