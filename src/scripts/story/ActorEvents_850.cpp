/*
 * Schedules the actor's recycling once at init, through a callback wrapped in whileAlive and tied
 * to the actor.
 */
#include "scripts/story/ActorEvents_850.h"

#include "orlinth/behavior/Script.h"
#include "scripts/ScriptFunctions.h"

namespace scripts {

using orlinth::Script;

void ActorEvents_850::init() {
  if (!actor) return;
  Script::runLater(2200, whileAlive(this, [this] { Script::recycleActor(actor); }), actor);
}

RT_REGISTER { orlinth::ScriptClass<ActorEvents_850>().eventSheet(850, "ActorEvents_850"); }

}  // namespace scripts
