/*
 * Ties the shared volume button to the sounds volume, applied through applySoundsVolume().
 */
#include "scripts/options/ActorEvents_828.h"

namespace scripts {

using Self = ActorEvents_828;

void Self::apply() { options::applySoundsVolume(); }

RT_REGISTER {
  orlinth::ScriptClass<Self> c;
  c.eventSheet(828, "ActorEvents_828");
  Self::declareVolume(c, true);
}

}  // namespace scripts
