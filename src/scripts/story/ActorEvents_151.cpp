/*
 * Hides the actor at init and schedules four separate callbacks that raise its opacity.
 */
#include "scripts/story/ActorEvents_151.h"

#include "orlinth/behavior/Script.h"
#include "scripts/ScriptFunctions.h"

namespace scripts {

using orlinth::Script;

void ActorEvents_151::init() {
  if (!actor) return;
  actor->setAlpha(0);
  // With 0.1 the steps fall at 100, 200, 300 and 400 ms, with opacities 0.25 to 1.
  for (int step = 1; step <= 4; ++step)
    Script::runLater(step * _Time * 1000, whileAlive(this, [this, step] { actor->setAlpha(step * 0.25); }), actor);
}


RT_REGISTER {
  orlinth::ScriptClass<ActorEvents_151>().eventSheet(151, "ActorEvents_151").attr("Time", &ActorEvents_151::_Time, "number", 0.1);
}

}  // namespace scripts
