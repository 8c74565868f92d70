/*
 * Registers the ship tab's behaviour; the page switch comes from PanelTab.
 */
#include "scripts/options/Design_423_423_SelectOptionSHIP.h"

namespace scripts {

using Self = Design_423_423_SelectOptionSHIP;

RT_REGISTER { orlinth::ScriptClass<Self>().behavior(Self::BEHAVIOR_ID, Self::NAME); }

}  // namespace scripts
