/*
 * Moves a bullet across the board by its own angle, one step shortly after creation and one on
 * each ship update. stepOf turns angle and velocity into a pixel step, and _customEvent_move
 * applies it. Contacts end the bullet through _customEvent_die, and the update listener lets it
 * end off screen.
 */
#include "scripts/shots/Design_284_284_WeapomShot.h"

#include <cmath>

#include "scripts/ScriptFunctions.h"
#include "scripts/shots/ShotRules.h"

namespace scripts {

using orlinth::ActorPtr;
using Self = Design_284_284_WeapomShot;

bool Self::stepOf(double degrees, double velocity, double& dx, double& dy) {
  // A velocity of 1 is 32 pixels, so the default of 2 steps 64.
  const double whole = std::floor(degrees + 0.5), d = 32 * velocity;
  struct Dir {
    double angle, x, y;
  };
  // Angles run clockwise from up, and y grows downwards. Diagonals take the full step on both
  // axes: 45 degrees at velocity 2 gives 64, -64.
  static const Dir dirs[] = {{45, 1, -1}, {90, 1, 0}, {135, 1, 1}, {180, 0, 1}, {225, -1, 1}, {270, -1, 0}, {315, -1, -1}};
  if (degrees == 0 || whole == 360) {
    dx = 0, dy = -d;
    return true;
  }
  for (const Dir& dir : dirs)
    if (whole == dir.angle) {
      dx = dir.x * d, dy = dir.y * d;
      return true;
    }
  // For an angle outside the eight directions dx and dy stay untouched, and the bullet does not
  // move.
  return false;
}

void Self::init() {
  if (!actor) return;
  shot::start(*actor, _DamageType, _damage);
  runLater(10, whileAlive(this, [this] {
             if (_move2xatStart) _customEvent_move2x();
             else _customEvent_move();
           }),
           actor);
  addWhenUpdatedListener(actor, whileEnabled(this, [this] {
                           // With a limit of 3 the bullet may leave the screen and live on until
                           // its third counted update; a limit of 0 lets it end there from the
                           // start.
                           if (_DieafterTurnsLimit <= 0 || (_DieafterTurnsLimit >= 1 && _DieafterTurns >= _DieafterTurnsLimit))
                             actor->killSelfAfterLeavingScreen();
                         }));
  for (int group : {shot::EnemyShips, shot::ShotBlockers, shot::ScrapPickups, shot::Explosions})
    shot::onContact(*this, actor, group, [this](const ActorPtr&) { _customEvent_die(); });
}

void Self::_customEvent_UPDATE_SHIP() {
  if (gamePaused() || !actor) return;
  if (_DieafterTurnsLimit >= 1) {
    _DieafterTurns += 1;
    propertyChanged("_DieafterTurns", _DieafterTurns);
    // The growing count is added each time, so a damage of 2 becomes 3, 5 and then 8.
    actor->setActorValue("damage", actor->getActorValue("damage").toFloat() + _DieafterTurns);
  }
  _customEvent_move();
}

void Self::_customEvent_move() {
  double dx = 0, dy = 0;
  if (actor && stepOf(shot::degrees(*actor), _bulletvelocity, dx, dy)) shot::tileMove(*actor, dx, dy);
}

void Self::_customEvent_move2x() {
  // This step goes 64 pixels up whatever the bullet's angle and velocity.
  if (actor) shot::tileMove(*actor, 0, -64);
}

void Self::_customEvent_die() { shot::dieSoon(*this, actor); }

RT_REGISTER {
  orlinth::ScriptClass<Self>()
      .behavior(Self::BEHAVIOR_ID, Self::NAME)
      .attr("damage", &Self::_damage, "number", 2.0)
      .attr("bullet velocity", &Self::_bulletvelocity, "number", 2.0)
      .attr("Die after Turns", &Self::_DieafterTurns, "number", 0.0)
      .attr("Wrap X", &Self::_WrapX, "number", 0.0)
      .attr("Wrap Y", &Self::_WrapY, "number", 0.0)
      .attr("Wrap Around", &Self::_WrapAround, "boolean", true)
      .attr("Damage Type", &Self::_DamageType, "text", "hull")
      .attr("Die after Turns Limit", &Self::_DieafterTurnsLimit, "number", 0.0)
      .attrAs("move2x at Start?", "_move2xatStart", &Self::_move2xatStart, "boolean", false);
}

}  // namespace scripts
