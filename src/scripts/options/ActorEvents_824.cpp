/*
 * Ties the shared volume button to the master volume.
 */
#include "scripts/options/ActorEvents_824.h"

namespace scripts {

using Self = ActorEvents_824;

void Self::apply() { options::applyMasterVolume(); }

void Self::created() {
  // Set before the base's created(), so that everything there already finds the value 1.
  put(_HideState, "_HideState", 1.0);
  VolumeButton::created();
}

RT_REGISTER {
  orlinth::ScriptClass<Self> c;
  c.eventSheet(824, "ActorEvents_824");
  Self::declareVolume(c, false);
}

}  // namespace scripts
