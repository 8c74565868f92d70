/*
 * Runs a beam that ends in one of two ways, chosen by _Hold: an ordinary beam by the timer set in
 * init, a held one by the UPDATE event. Each path tests _Hold first and leaves the other kind
 * alone.
 */
#include "scripts/enemyshots/Design_163_163_EnemieLaser.h"

#include "orlinth/behavior/Script.h"
#include "platform/tween/Easing.h"
#include "scripts/GameAttributes.h"
#include "scripts/ScriptFunctions.h"

namespace scripts {

using orlinth::Script;
using Self = Design_163_163_EnemieLaser;

void Self::init() {
  if (!actor) return;
  actor->setActorValue("damage", _Damage);
  actor->setActorValue("BulletType", _BulletType);
  actor->setActorValue("BulletName", _BulletName);
  // The zero-length tween flattens the beam to a tenth of its height first, so that the next one
  // has something to grow from.
  actor->growTo(1, 0.1, 0, platform::tween::Linear::easeNone);
  actor->growTo(1, 1, ga::stepTime() / 2, platform::tween::Expo::easeOut);
  // The creator sets "Hold" right after the creation, so the beam decides one step later.
  runLater(ga::stepMs(1) + 10, whileAlive(this, [this] {
             if (_Hold == 1) return;
             if (actor->isAlive()) Script::recycleActor(actor);
           }),
           actor);
}

void Self::_customEvent_UPDATE() {
  if (_Hold != 1 || !actor || !actor->isAlive()) return;
  // The count starts at 0, so the first UPDATE already ends a held beam.
  if (++phases_ >= 1) Script::recycleActor(actor);
}

RT_REGISTER {
  orlinth::ScriptClass<Self>()
      .behavior(Self::BEHAVIOR_ID, Self::NAME)
      .attr("Hold", &Self::_Hold, "number", 0.0)
      .attr("Damage", &Self::_Damage, "number", 2.0)
      .attr("Bullet Type", &Self::_BulletType, "text", "hull")
      .attr("Bullet Name", &Self::_BulletName, "text", "Laser");
}

}  // namespace scripts
