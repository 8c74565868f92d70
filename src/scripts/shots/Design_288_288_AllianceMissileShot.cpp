/*
 * Moves a missile in separate steps along eight headings. init stamps the shot's actor values,
 * takes the first step and registers the listeners. After that, each unpaused UPDATE_SHIP event
 * reads the actor's angle afresh and takes one more step, so a right-click turn shows in the path
 * from the next step on. Contact with a listed group goes to the die event, which leaves the
 * explosion and then recycles the actor.
 */
#include "scripts/shots/Design_288_288_AllianceMissileShot.h"

#include <cmath>

#include "platform/tween/Easing.h"
#include "scripts/GameAttributes.h"
#include "scripts/ScriptFunctions.h"
#include "scripts/shots/ShotRules.h"

namespace scripts {

using orlinth::ActorPtr;
using orlinth::Script;
using Self = Design_288_288_AllianceMissileShot;
namespace tw = platform::tween;

void Self::stepOf(int r, double v, double& dx, double& dy) {
  const double d = 32 * v;
  // Each heading takes the 45 whole degrees just below it and itself.
  static const double dirs[][2] = {{0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}};
  // r must not exceed 360, or the index leaves the nine entries. 1 to 45 give 1, 46 gives 90 / 45
  // = 2, and 316 to 360 give 8, which repeats entry 0.
  const int i = r <= 0 ? 0 : (r + 44) / 45;
  dx = dirs[i][0] * d, dy = dirs[i][1] * d;
}

void Self::init() {
  if (!actor) return;
  if (!_ExplosiveSprite) _ExplosiveSprite = Script::getActorType(shot::ExplosionBlast);
  shot::start(*actor, _DamageType, _damage);
  // The flag affects the first step alone: 64 pixels up, whatever the angle or velocity.
  if (_move2xatStart) _customEvent_move2x();
  else _customEvent_move();
  addWhenUpdatedListener(actor, whileEnabled(this, [this] {
                           // _Clicked doubles as a lock: the spin lasts 250 ms and the flag clears
                           // after 251 ms, so a click during a turn is ignored and cannot stack a
                           // second 45 degrees.
                           if (gamePaused() || ga::isTrue(ga::ShipIsUpdating) || !_Teleguided || _Clicked) return;
                           if (!shot::rightClickReleased()) return;
                           _Clicked = true;
                           propertyChanged("_Clicked", _Clicked);
                           actor->spinBy(45, 0.25, tw::Expo::easeOut);
                           runLater(251, whileAlive(this, [this] {
                                      _Clicked = false;
                                      propertyChanged("_Clicked", _Clicked);
                                    }),
                                    actor);
                         }));
  for (int group : {shot::EnemyShips, shot::EnemyShots, shot::ShotBlockers, shot::ScrapPickups, shot::Explosions})
    shot::onContact(*this, actor, group, [this](const ActorPtr&) { _customEvent_die(); });
}

void Self::_customEvent_UPDATE_SHIP() {
  if (!gamePaused()) _customEvent_move();
}

void Self::_customEvent_move() {
  // The fraction can be cut off a positive angle because each heading's range lies below it:
  // 44.999 becomes 44 and still steps as 45.
  int r = static_cast<int>(std::trunc(actor->getAngle() * 57.29577951308402));
  while (r > 360) r -= 360;
  while (r < 0) r += 360;
  _TurretScanRotation = r;
  propertyChanged("_TurretScanRotation", _TurretScanRotation);
  double dx = 0, dy = 0;
  stepOf(r, _bulletvelocity, dx, dy);
  shot::tileMove(*actor, dx, dy);
}

void Self::_customEvent_move2x() {
  if (actor) shot::tileMove(*actor, 0, -64);
}

void Self::_customEvent_explosionC() {
  if (actor) shot::explode(*actor, _ExplosiveSprite);
}

void Self::_customEvent_die() {
  // The explosion is placed from the actor's position, so it comes before the recycling.
  _customEvent_explosionC();
  if (actor && actor->isAlive()) Script::recycleActor(actor);
}

RT_REGISTER {
  orlinth::ScriptClass<Self>()
      .behavior(Self::BEHAVIOR_ID, Self::NAME)
      .attr("Damage Type", &Self::_DamageType, "text", "hull")
      .attr("damage", &Self::_damage, "number", 1.0)
      .attrAs("move2x at Start?", "_move2xatStart", &Self::_move2xatStart, "boolean", false)
      .attr("bullet velocity", &Self::_bulletvelocity, "number", 4.0)
      .attrAs("Rotation", "_TurretScanRotation", &Self::_TurretScanRotation, "number", 0.0)
      .attr("Explosive Sprite", &Self::_ExplosiveSprite, "actortype", rt::Value(shot::ExplosionBlast))
      .attr("Teleguided", &Self::_Teleguided, "boolean", false)
      .attrAs("Clicked?", "_Clicked", &Self::_Clicked, "boolean", false)
      .attr("Description Text", &Self::_DescriptionText, "text", "[RIGHT CLICK TO DETONATE]>")
      .attr("Box Text X", &Self::_BoxTextX, "number", 0.0)
      .attr("Box Text Y", &Self::_BoxTextY, "number", 0.0)
      .attr("Text X", &Self::_TextX, "number", 0.0)
      .attr("Text Y", &Self::_TextY, "number", 0.0);
}

}  // namespace scripts
