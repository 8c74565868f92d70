/*
 * Moves a projectile in whole tiles along the heading its angle gives. A flight starts at creation
 * for attack levels 0 and 1, and again whenever UPDATE_SHIP arrives from the ship's turn step.
 * Both go through move, which reads _bulletvelocity as the number of tiles, so the field has to be
 * set before move is called.
 */
#include "scripts/ship/ActorEvents_219.h"

#include <cmath>

#include "orlinth/models/collision/Collision.h"
#include "scripts/ship/ShipCommon.h"
#include "scripts/GameAttributes.h"

namespace scripts {

using orlinth::Script;
using Self = ActorEvents_219;
using namespace ship;

// Rounds the angle to the nearest degree and looks it up. A diagonal covers s on both axes, so 45
// degrees with s = 64 gives (64, -64) and ends on a tile. Without a match dx and dy stay as they
// were and the caller must not move.
bool Self::flight(double degrees, double s, double& dx, double& dy) {
  const double r = std::floor(degrees + 0.5);
  struct Heading {
    double angle, dx, dy;
  };
  // Up the board is an angle of exactly 0, or one that rounds to 360.
  static constexpr Heading kHeadings[] = {{45, 1, -1},  {90, 1, 0},  {135, 1, 1},  {180, 0, 1},
                                          {225, -1, 1}, {270, -1, 0}, {315, -1, -1}};
  if (degrees == 0 || r == 360) {
    dx = 0, dy = -s;
    return true;
  }
  for (const Heading& h : kHeadings)
    if (r == h.angle) {
      dx = h.dx * s, dy = h.dy * s;
      return true;
    }
  return false;
}

void Self::init() {
  if (!actor) return;
  const rt::Value level = ga::get(ga::ShipBasicAttack);
  const auto setVelocity = [this](double v) {
    _bulletvelocity = v;
    propertyChanged("_bulletvelocity", _bulletvelocity);
  };
  if (level.isNumber() && (level.toFloat() == 0 || level.toFloat() == 1)) {
    actor->setActorValue("damage", 2);
    setVelocity(2);
    _customEvent_move();
    // Set after the first flight on purpose: level 1 also starts with 2 tiles, but its next step
    // raises 3 to 4 and flies 128 pixels, where level 0 flies 96.
    if (level.toFloat() == 1) setVelocity(3);
  }
  addWhenUpdatedListener(actor, whileEnabled(this, [this] {
                           if (actor) actor->killSelfAfterLeavingScreen();
                         }));
  addCollisionListener(actor, whileEnabled(this, [this](rt::Args a) {
                         auto c = a.empty() ? nullptr : a[0].as<orlinth::Collision>();
                         if (!c || !c->otherActor || c->otherActor->getGroupID() != ids::EnemyShips) return;
                         // The weak pointer keeps the pending call from holding the ball alive,
                         // and the isLive test skips a ball already gone, for instance through a
                         // second contact within the 10 ms.
                         std::weak_ptr<orlinth::Actor> ball = actor;
                         Script::runLater(10, whileAlive(this, [ball] {
                                            if (auto b = ball.lock(); b && isLive(b)) Script::recycleActor(b);
                                          }),
                                          actor);
                       }));
}

void Self::_customEvent_UPDATE_SHIP() {
  if (gamePaused()) return;
  _bulletvelocity += 1;
  propertyChanged("_bulletvelocity", _bulletvelocity);
  _customEvent_move();
}

void Self::_customEvent_move() {
  // The angle is turned from radians into degrees. The flight time is the same at any length, so a
  // longer flight is a faster one.
  double dx = 0, dy = 0;
  if (flight(actor->getAngle() * 57.29577951308402, 32 * _bulletvelocity, dx, dy))
    actor->moveBy(dx, dy, ga::stepTime(), tw::Expo::easeOut);
}

RT_REGISTER {
  orlinth::ScriptClass<Self>()
      .eventSheet(Self::SHEET_ID, "ActorEvents_219")
      .attr("bullet velocity", &Self::_bulletvelocity, "number", 2.0);
}

}  // namespace scripts
