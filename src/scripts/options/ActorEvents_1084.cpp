/*
 * Only registers the class for actor type 1084; PopupLabel supplies the behaviour.
 */
#include "scripts/options/ActorEvents_1084.h"

namespace scripts {

RT_REGISTER { orlinth::ScriptClass<ActorEvents_1084>().eventSheet(1084, "ActorEvents_1084"); }

}  // namespace scripts
