/*
 * Moves a shot tile by tile and ends it on contact or beyond the board. ActionPass drives the
 * flight, while the collision listener from init passes each touched actor to contact. Both finish
 * through end after a delay, and _Spent stops further moves and contacts once the shot has hit
 * something.
 */
#include "scripts/enemyshots/Design_183_183_piratebullet.h"

#include <cmath>

#include "orlinth/behavior/Script.h"
#include "orlinth/models/collision/Collision.h"
#include "platform/tween/Easing.h"
#include "scripts/GameAttributes.h"
#include "scripts/ResourceIds.h"
#include "scripts/ScriptFunctions.h"
#include "scripts/pirates/PirateIds.h"

namespace scripts {

using orlinth::ActorPtr;
using orlinth::Script;
using Self = Design_183_183_piratebullet;

namespace {
constexpr int ShotFlash = res::actor::ShotFlash, EnemyShotSpark = res::actor::EnemyShotSpark,
              ShotSound = res::sound::ShotSound;
}  // namespace

void Self::init() {
  if (!actor) return;
  actor->setActorValue("damage", _Damage);
  actor->setActorValue("BulletType", _BulletType);
  actor->setActorValue("BulletName", _BulletName);
  addCollisionListener(actor, whileEnabled(this, [this](rt::Args a) {
                         auto c = a.empty() ? nullptr : a[0].as<orlinth::Collision>();
                         if (c && c->otherActor) contact(c->otherActor);
                       }));
}

void Self::_customEvent_ActionPass() {
  if (!actor || _Spent) return;
  // Whole tiles: a diagonal shot steps one tile on each axis.
  const double a = actor->getAngle();
  // The angle is in radians and y grows downward: 0 gives (0, 1), down; 45 degrees gives (-0.71,
  // 0.71), rounded to (-1, 1), down and left.
  const double dx = std::round(-std::sin(a)), dy = std::round(std::cos(a));
  actor->moveBy(dx * 32, dy * 32, ga::stepTime(), platform::tween::Expo::easeOut);
  // The tween has only just begun, so the landing place is worked out from the starting position.
  const double x = actor->getX() + dx * 32, y = actor->getY() + dy * 32;
  const double w = Script::getSceneWidth(), h = Script::getSceneHeight();
  // The margin is 64 on the left and top but 32 past the right and bottom: with a width of 640, x
  // = 672 still flies and 673 ends. The shot goes after the step, once its move has played.
  if (x < -64 || y < -64 || x > w + 32 || y > h + 32)
    runLater(ga::stepMs(1), whileAlive(this, [this] { end(); }), actor);
}

void Self::contact(const ActorPtr& other) {
  if (_Spent) return;
  const int g = other->getGroupID();
  // Stealth exempts only the ship itself; blockers, shields and the strike stop the shot
  // regardless.
  const bool ship = g == ids::PlayerGroup && !ga::isTrue(ga::StealthSystemUP);
  if (ship || g == ids::ShotBlockers || g == ids::ShipShields || other->typeID == ids::EmergencyCallStrike) {
    // The other party handles this contact in the same step, so the shot leaves one step later.
    _Spent = true;
    propertyChanged("_Spent", rt::Value(_Spent));
    // Where the shot ends: its sound, a muzzle flash and a spark, each of which goes by itself.
    Script::playSoundOnChannel(Script::getSound(ShotSound), 15);
    // Both effects take the shot's position, so they are created before it is recycled.
    createOnLayer(ShotFlash, actor->getX(), actor->getY(), "front");
    createOnLayer(EnemyShotSpark, actor->getX(), actor->getY(), "front");
    runLater(10, whileAlive(this, [this] { end(); }), actor);
  }
}

void Self::end() {
  // A shot leaving the board can also hit something before its timer fires, so this may run twice;
  // the isAlive test lets only a live shot be recycled.
  if (actor && actor->isAlive()) Script::recycleActor(actor);
}

RT_REGISTER {
  orlinth::ScriptClass<Self>()
      .behavior(Self::BEHAVIOR_ID, Self::NAME)
      .attr("Damage", &Self::_Damage, "number", 1.0)
      .attr("Bullet Type", &Self::_BulletType, "text", "hull")
      .attr("Bullet Name", &Self::_BulletName, "text", "Pirate Shot")
      .attr("Spent", &Self::_Spent, "boolean", false)
      .hidden();
}

}  // namespace scripts
