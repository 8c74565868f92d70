/*
 * Gives an actor a limited life and, if its explosion type is not the text "null", publishes its
 * damage and type as actor values for whatever it touches. Both timers are bound to the actor.
 */
#include "scripts/effects/Design_10901_10901_FleetingEffect.h"

#include "orlinth/behavior/Script.h"
#include "platform/tween/Easing.h"
#include "scripts/ScriptFunctions.h"

namespace scripts {

using orlinth::Script;
using Self = Design_10901_10901_FleetingEffect;

void Self::init() {
  if (!actor) return;
  if (_ExplosionType != "null") {
    actor->setActorValue("damage", _Damage);
    actor->setActorValue("ExplosionType", _ExplosionType);
    // Contacts are found by moves: a blast stirs in place every step so that what it covers feels it.
    runPeriodically(20, whileAlive(this, [this] {
                      // The sign flips before the move, so the steps go -1, +1, -1: the blast
                      // swings about its place and does not drift away.
                      stir_ = -stir_;
                      actor->moveBy(stir_, 0, 0.01, platform::tween::Linear::easeNone);
                    }),
                    actor);
  }
  // Whether the actor lives is tested when the timer fires, as it may have gone by then.
  runLater(_Lifetime, whileAlive(this, [this] {
             if (actor->isAlive()) Script::recycleActor(actor);
           }),
           actor);
}

RT_REGISTER {
  orlinth::ScriptClass<Self>()
      .behavior(Self::BEHAVIOR_ID, Self::NAME)
      .attr("Lifetime", &Self::_Lifetime, "number", 300.0)
      .attr("Damage", &Self::_Damage, "number", 0.0)
      .attr("Explosion Type", &Self::_ExplosionType, "text", "null");
}

}  // namespace scripts
