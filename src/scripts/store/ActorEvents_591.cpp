/*
 * Ties the class to sheet 591, without attributes of its own.
 */
#include "scripts/store/ActorEvents_591.h"

#include "orlinth/behavior/ScriptClass.h"

namespace scripts {

RT_REGISTER { orlinth::ScriptClass<ActorEvents_591>().eventSheet(591, "ActorEvents_591"); }

}  // namespace scripts
