/*
 * Ties a beam to the ship's position and runs it through growing in, draining and shrinking out.
 * Every draw copies the ship's coordinates and hull, and the reported hull feeds the check that
 * ends the beam. Once _Created is set, each unpaused player step schedules drain, which is the
 * other way to the end. Both ways call growOUT first and the die event after a delay.
 */
#include "scripts/shots/Design_289_289_EnergyBeamShot.h"

#include "platform/tween/Easing.h"
#include "scripts/GameAttributes.h"
#include "scripts/ScriptFunctions.h"
#include "scripts/shots/ShotRules.h"

namespace scripts {

using orlinth::ActorPtr;
using Self = Design_289_289_EnergyBeamShot;
namespace tw = platform::tween;

void Self::init() {
  if (!actor) return;
  shot::start(*actor, _DamageType, _damage);
  _ActualEngines = ga::number(ga::ShipEngines);
  propertyChanged("_ActualEngines", _ActualEngines);
  runLater(10, whileAlive(this, [this] { _customEvent_growIN(); }), actor);
  runLater(400, whileAlive(this, [this] {
             actor->setAnimation("idle");
             _Created = true;
             propertyChanged("_Created", _Created);
           }),
           actor);
  addWhenDrawingListener(actor, whileEnabled(this, [this] {
                           _life = ga::number(ga::ShipHull);
                           propertyChanged("_life", _life);
                           actor->setX(ga::number(ga::ShipX));
                           actor->setY(ga::number(ga::ShipY) - 112);
                         }));
  // The hull is compared "at or below": a hit that takes it past "ZERO" in one go still ends the beam.
  addPropertyChangeListener("_life", rt::Value("_ZERO"), whileEnabled(this, [this] {
                              // With the registered _ZERO of -1, a hull of 0 keeps the beam, while
                              // -1 or -3 ends it.
                              if (_life > _ZERO) return;
                              _customEvent_growOUT();
                              runLater(200, whileAlive(this, [this] { _customEvent_die(); }), actor);
                            }));
}

void Self::_customEvent_UPDATE_SHIP() {
  if (gamePaused() || !_Created) return;
  runLater(100, whileAlive(this, [this] { drain(); }), actor);
}

void Self::drain() {
  // The charge comes before the test, so a ship with 1 energy pays it, reaches 0 and loses the
  // beam in the same call.
  ga::add(ga::ShipEnergy, -1);
  forLiveMembers(shot::PlayersGroup, [](const ActorPtr& ship) {
    shot::floatText(ship->getX(false) + 24, ship->getY(false), "-1");
  });
  if (ga::isNumber(ga::ShipEnergy) && ga::number(ga::ShipEnergy) <= 0) {
    _customEvent_growOUT();
    // The 300 ms match the 0.3 s shrink in growOUT, so the beam is recycled only after it has
    // shrunk.
    runLater(300, whileAlive(this, [this] { _customEvent_die(); }), actor);
  }
}

void Self::_customEvent_growIN() {
  actor->growTo(1.0, 10.0, 0.2, tw::Expo::easeOut);
  // The second stage waits out the 200 ms of the first: the height overshoots to 10 and settles at
  // 6.5.
  runLater(200, whileAlive(this, [this] { actor->growTo(1.1, 6.5, 0.1, tw::Expo::easeOut); }), actor);
}

void Self::_customEvent_growOUT() {
  actor->setAnimation("out");
  actor->growTo(0.25, 0.75, 0.3, tw::Expo::easeOut);
}

void Self::_customEvent_die() { shot::dieSoon(*this, actor); }

RT_REGISTER {
  orlinth::ScriptClass<Self>()
      .behavior(Self::BEHAVIOR_ID, Self::NAME)
      .attr("Damage Type", &Self::_DamageType, "text", "hull")
      .attr("damage", &Self::_damage, "number", 2.0)
      .attr("life span", &Self::_lifespan, "number", 0.0)
      .attr("life", &Self::_life, "number", 2.0)
      .attr("ZERO", &Self::_ZERO, "number", -1.0)
      .attrAs("Created?", "_Created", &Self::_Created, "boolean", false)
      .attr("Actual Engines", &Self::_ActualEngines, "number", 0.0);
}

}  // namespace scripts
