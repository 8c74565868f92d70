/*
 * Uses the name of the animation on show as the only record of whether the enemy can still hurt,
 * switching it on contact with the player and back on the turn message.
 */
#include "scripts/bosses/Design_420_420_OneHitEnemieMelee.h"

#include "orlinth/behavior/Script.h"
#include "orlinth/models/actor/ActorType.h"
#include "scripts/ScriptFunctions.h"
#include "scripts/bosses/BossParts.h"

namespace scripts {

using orlinth::ActorPtr;
using Self = Design_420_420_OneHitEnemieMelee;

void Self::init() {
  addCollisionListener(actor, whileEnabled(this, [this](rt::Args a) {
                         const ActorPtr o = bossparts::otherOf(a);
                         if (!o) return;
                         // Either the actor's own group or the group of its type is enough to
                         // count as the player.
                         const bool player = o->getGroupID() == bossparts::PlayersGroup ||
                                             (o->getType() && o->getType()->groupID == bossparts::PlayersGroup);
                         if (player) onPlayerContact();
                       }));
}

void Self::onPlayerContact() {
  const std::string now = actor->getAnimation();
  // Any other animation, including the harmless ones, gives null, so further contacts after the
  // swap do nothing.
  const char* to = now == "atk" ? "atk non" : (_Awaysdamaging && now == "idle") ? "idle non" : nullptr;
  if (!to) return;
  runLater(10, whileAlive(this, [this, to] { actor->setAnimation(to); }), actor);
}

void Self::_customEvent_ActionPass() {
  const std::string now = actor->getAnimation();
  // Only the two names set by a contact are switched back; other animations are left alone.
  if (now == "atk non") actor->setAnimation("atk");
  else if (_Awaysdamaging && now == "idle non") actor->setAnimation("idle");
}

RT_REGISTER {
  orlinth::ScriptClass<Self>()
      .behavior(Self::BEHAVIOR_ID, Self::NAME)
      .attrAs("Aways damaging", "_Awaysdamaging", &Self::_Awaysdamaging, "boolean", false);
}

}  // namespace scripts
