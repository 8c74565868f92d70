/*
 * Turns contact with an actor of the players' group into a scene change. Setup registers a
 * collision listener that hands the other actor to the contact handler, which filters it, counts
 * it and schedules the switch.
 */
#include "scripts/routes/Design_337_337_JumpGateactor.h"

#include "orlinth/models/GameModel.h"
#include "orlinth/models/Scene.h"
#include "orlinth/models/actor/ActorType.h"
#include "orlinth/models/actor/Group.h"
#include "orlinth/models/collision/Collision.h"
#include "scripts/ScriptFunctions.h"
#include "scripts/routes/RouteIds.h"

namespace scripts {

using orlinth::ActorPtr;
using orlinth::Script;
using Self = Design_337_337_JumpGateactor;

void Self::init() {
  if (!actor) return;
  actor->setActorValue("damage", _damage);
  actor->setActorValue("BulletType", "emp");
  addCollisionListener(actor, whileEnabled(this, [this](rt::Args a) {
                         auto c = a.empty() ? nullptr : a[0].as<orlinth::Collision>();
                         if (c) contact(c->otherActor);
                       }));
}

void Self::contact(const ActorPtr& other) {
  if (!other) return;
  auto players = Script::getActorGroup(routes::PlayersGroup);
  const auto type = other->getType();
  const auto group = other->getGroup();
  // Membership by the type's group or by the actor's own group is enough, so either pointer may be
  // null.
  const bool player = players && ((type && type->groupID == players->ID) || (group && group->ID == players->ID));
  if (!player || _OnlyHitOnce > 0) return;
  // Counted before the effects start, so more contacts during the 100 ms wait cannot schedule a
  // second switch.
  routes::put(*this, _OnlyHitOnce, "_OnlyHitOnce", _OnlyHitOnce + 1);
  routes::play(routes::HyperJumpSound, 4);
  // The effect is told before the ship is moved to (-32, -32), while it is still at the gate.
  other->say("Hyper Jump Effect", rt::Name("_customEvent_HyperJumpOutEffect"), {});
  other->setX(-32);
  other->setY(-32);
  runLater(100, whileAlive(this, [] {
             const auto& scenes = orlinth::GameModel::get().scenes;
             auto it = scenes.find(routes::StationScene);
             // Without a usable scene entry, the constant itself serves as the id.
             const int id = it != scenes.end() && it->second ? it->second->getID() : routes::StationScene;
             switchSceneWithFades(id, 2.0, 0xFFFFFF, 1.0, 0xFFFFFF);
           }),
           actor);
}

RT_REGISTER {
  orlinth::ScriptClass<Self>()
      .behavior(Self::BEHAVIOR_ID, Self::NAME)
      .attr("damage", &Self::_damage, "number", 5.0)
      .attr("Only Hit Once", &Self::_OnlyHitOnce, "number", 0.0);
}

}  // namespace scripts
