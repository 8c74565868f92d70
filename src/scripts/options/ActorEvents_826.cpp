/*
 * Ties the shared volume button to the music volume.
 */
#include "scripts/options/ActorEvents_826.h"

#include "scripts/behaviours/Design_92_92_BackgroundMusic.h"

namespace scripts {

using Self = ActorEvents_826;

void Self::apply() {
  options::applyMusicVolume();
  // Sent after the new volume is applied, so the music behaviour handles the event with it.
  orlinth::Script::sayToScene(Design_92_92_BackgroundMusic::NAME, "_customEvent_DEactivateActionMusic");
}

RT_REGISTER {
  orlinth::ScriptClass<Self> c;
  c.eventSheet(826, "ActorEvents_826");
  Self::declareVolume(c, true);
}

}  // namespace scripts
