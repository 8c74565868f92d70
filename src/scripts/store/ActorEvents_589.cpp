/*
 * Ties the class to sheet 589, without attributes of its own.
 */
#include "scripts/store/ActorEvents_589.h"

#include "orlinth/behavior/ScriptClass.h"

namespace scripts {

RT_REGISTER { orlinth::ScriptClass<ActorEvents_589>().eventSheet(589, "ActorEvents_589"); }

}  // namespace scripts
