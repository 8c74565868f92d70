/*
 * Arms a stationary mine with two triggers that end in the same die event: contact with one of the
 * listed groups, or a right click when _Teleguided is set. The die event creates the explosion and
 * then recycles the actor.
 */
#include "scripts/shots/Design_291_291_AllianceMineShot.h"

#include "platform/tween/Easing.h"
#include "scripts/GameAttributes.h"
#include "scripts/ScriptFunctions.h"
#include "scripts/shots/ShotRules.h"

namespace scripts {

using orlinth::ActorPtr;
using orlinth::Script;
using Self = Design_291_291_AllianceMineShot;
namespace tw = platform::tween;

void Self::init() {
  if (!actor) return;
  if (!_ExplosiveSprite) _ExplosiveSprite = Script::getActorType(shot::ExplosionBlast);
  shot::start(*actor, _DamageType, _damage);
  addWhenUpdatedListener(actor, whileEnabled(this, [this] {
                           // A click counts only while the game runs and the ship is not in its
                           // update. _Clicked is not cleared again here, so one click uses up the
                           // trigger.
                           if (gamePaused() || ga::isTrue(ga::ShipIsUpdating) || !_Teleguided || _Clicked) return;
                           if (!shot::rightClickReleased()) return;
                           // The flag is raised before the die event so that a later update cannot
                           // set off a second explosion by click.
                           _Clicked = true;
                           propertyChanged("_Clicked", _Clicked);
                           _customEvent_die();
                         }));
  for (int group : {shot::EnemyShips, shot::EnemyShots, shot::ShotBlockers, shot::ScrapPickups, shot::Explosions})
    shot::onContact(*this, actor, group, [this](const ActorPtr&) { _customEvent_die(); });
}

void Self::_customEvent_explosionC() {
  if (actor) shot::explode(*actor, _ExplosiveSprite);
}

void Self::_customEvent_die() {
  // The explosion needs the actor's position, so the recycling has to wait until it is created.
  _customEvent_explosionC();
  if (actor && actor->isAlive()) Script::recycleActor(actor);
}

RT_REGISTER {
  orlinth::ScriptClass<Self>()
      .behavior(Self::BEHAVIOR_ID, Self::NAME)
      .attr("Damage Type", &Self::_DamageType, "text", "hull")
      .attr("damage", &Self::_damage, "number", 1.0)
      .attr("Explosive Sprite", &Self::_ExplosiveSprite, "actortype", rt::Value(shot::ExplosionBlast))
      .attrAs("Clicked?", "_Clicked", &Self::_Clicked, "boolean", false)
      .attr("Teleguided", &Self::_Teleguided, "boolean", true)
      .attr("Box Text X", &Self::_BoxTextX, "number", 0.0)
      .attr("Box Text Y", &Self::_BoxTextY, "number", 0.0)
      .attr("Text X", &Self::_TextX, "number", 0.0)
      .attr("Text Y", &Self::_TextY, "number", 0.0)
      .attr("Description Text", &Self::_DescriptionText, "text", "[RIGHT CLICK TO DETONATE]>");
}

}  // namespace scripts
