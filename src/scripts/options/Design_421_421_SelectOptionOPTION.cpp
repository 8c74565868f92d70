/*
 * Registers the tab behaviour by id and name; PanelTab supplies its action.
 */
#include "scripts/options/Design_421_421_SelectOptionOPTION.h"

namespace scripts {

using Self = Design_421_421_SelectOptionOPTION;

RT_REGISTER { orlinth::ScriptClass<Self>().behavior(Self::BEHAVIOR_ID, Self::NAME); }

}  // namespace scripts
