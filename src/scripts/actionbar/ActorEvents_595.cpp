/*
 * Schedules the flash's recycling at init and tests the actor again when the delay ends, since it
 * may be gone.
 */
#include "scripts/actionbar/ActorEvents_595.h"

#include "scripts/ScriptFunctions.h"

namespace scripts {

void ActorEvents_595::init() {
  runLater(500, whileAlive(this, [this] {
             if (actor && actor->isAlive()) recycleActor(actor);
           }),
           actor);
}

RT_REGISTER { orlinth::ScriptClass<ActorEvents_595>().eventSheet(595, "ActorEvents_595"); }

}  // namespace scripts
