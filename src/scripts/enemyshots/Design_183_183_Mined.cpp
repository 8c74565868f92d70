/*
 * Listens for the player's ship and sets off the explosion held by another behavior of the same
 * actor, which must therefore carry "Pirates Ships" too. _Triggered goes from false to true once
 * and is not reset here.
 */
#include "scripts/enemyshots/Design_183_183_Mined.h"

#include "orlinth/behavior/Script.h"
#include "orlinth/models/collision/Collision.h"
#include "scripts/GameAttributes.h"
#include "scripts/ScriptFunctions.h"
#include "scripts/pirates/PirateIds.h"
#include "scripts/pirates/Design_43_43_PiratesShips.h"

namespace scripts {

using orlinth::ActorPtr;
using Self = Design_183_183_Mined;

void Self::init() {
  if (!actor) return;
  addCollisionListener(actor, whileEnabled(this, [this](rt::Args a) {
                         auto c = a.empty() ? nullptr : a[0].as<orlinth::Collision>();
                         if (!c || !c->otherActor || c->otherActor->getGroupID() != ids::PlayerGroup) return;
                         // A touch in stealth returns before the flag is set, so the mine stays
                         // armed for a later one.
                         if (_Triggered || ga::isTrue(ga::StealthSystemUP)) return;
                         // Set before the delay, not in it: contacts reported during the next 10
                         // ms would otherwise each start a blast.
                         _Triggered = true;
                         propertyChanged("_Triggered", rt::Value(true));
                         // The ship's own listener takes the touch this step; the blast follows one step later.
                         runLater(10, whileAlive(this, [this] {
                                    actor->say(Design_43_43_PiratesShips::NAME, Design_43_43_PiratesShips::ExplodeDamage, {});
                                  }),
                                  actor);
                       }));
}

RT_REGISTER {
  orlinth::ScriptClass<Self>()
      .behavior(Self::BEHAVIOR_ID, Self::NAME)
      .attr("Triggered", &Self::_Triggered, "boolean", false)
      .hidden();
}

}  // namespace scripts
