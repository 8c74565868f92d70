/*
 * Plays the control's press sound and fades to the start menu on a release over the button, unless
 * a scene change is already running.
 */
#include "scripts/achievements/ActorEvents_987.h"

#include "scripts/achievements/AchievementIds.h"

namespace scripts {

using Self = ActorEvents_987;

void Self::clicked() {
  if (orlinth::Script::isTransitioning()) return;
  press();
  switchSceneWithFades(achievements::StartMenuScene, 1.0, 0x000000, 1.0, 0xFFFFFF);
}

RT_REGISTER {
  orlinth::ScriptClass<Self> c;
  c.eventSheet(987, "ActorEvents_987");
  Self::declare(c);
}

}  // namespace scripts
