/*
 * HyperJump runs the jump-out event, waits out the transition and then recycles the actor.
 */
#include "scripts/effects/HyperJumpEffect.h"

#include "orlinth/behavior/Script.h"
#include "scripts/ScriptFunctions.h"

namespace scripts {

using orlinth::Script;
using Self = HyperJumpEffect;

void Self::_customEvent_HyperJumpOutEffect() {}

void Self::_customEvent_HyperJumpInEffect() { actor->enableActorDrawing(); }

void Self::_customEvent_HyperJump() {
  _customEvent_HyperJumpOutEffect();
  // _TransitionTime is in seconds and the timer in milliseconds, so 0.5 waits 500; the actor may
  // already be gone by then, hence the isLive test.
  runLater(_TransitionTime * 1000, whileAlive(this, [this] {
             if (isLive(actor)) Script::recycleActor(actor);
           }),
           actor);
}

RT_REGISTER {
  orlinth::ScriptClass<Self>().unlisted(Self::NAME).attr("Transition Time", &Self::_TransitionTime, "number", 0.0);
}

}  // namespace scripts
