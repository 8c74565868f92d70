// "Boss Head": the attack cycle, the station moves, the laser and the muzzle tables, the spread and the mine.
#include <cmath>

#include "orlinth/behavior/Script.h"
#include "platform/tween/Easing.h"
#include "scripts/GameAttributes.h"
#include "scripts/ScriptFunctions.h"
#include "scripts/bosses/Design_378_378_BossHead.h"
#include "scripts/enemyshots/Design_163_163_EnemieLaser.h"
#include "scripts/pirates/Design_43_43_PiratesShips.h"

namespace scripts {

using orlinth::ActorPtr;
using orlinth::Script;
using Self = Design_378_378_BossHead;
namespace tw = platform::tween;

namespace {

// Degrees in one radian: multiplying turns radians into degrees, dividing goes the other way.
constexpr double kDegrees = 57.29577951308402;

// A board position and the angle handed to spinTo on the way there.
struct Station {
  double x, y, turn;
};

// The station of a counter value (boss type "a"); false for a value that moves nowhere.
bool stationOf(double cycles, Station& out) {
  // Only odd counts have a row. 13 and 15 share one place and angle, so the head keeps its station
  // between them. Comparing doubles for equality works because the counter holds whole numbers
  // moved by one.
  static const struct {
    double cycles;
    Station s;
  } table[] = {{1, {0, 0, 315}},     {3, {0, 96, 270}},   {5, {0, 224, 225}},  {7, {192, 192, 180}}, {9, {384, 192, 135}},
               {11, {384, 96, 90}}, {13, {384, 0, 45}}, {15, {384, 0, 45}}, {17, {192, 0, 0}}};
  for (const auto& row : table)
    if (row.cycles == cycles) {
      out = row.s;
      return true;
    }
  return false;
}

// True for a whole number from lo to hi, both ends included.
bool wholeIn(double v, double lo, double hi) { return v == std::floor(v) && v >= lo && v <= hi; }

// Runs through 0 to max and back to 0: with max 15, 14 gives 15 and 15 gives 0. With max 0 it
// stays at 0.
double nextCycle(double cycles, double max) { return cycles <= max - 1 ? cycles + 1 : 0; }

}  // namespace

bool Self::walksRound() { return ga::textIs(ga::BossType, "a"); }

bool Self::standsAfter(int passes, double& x, double& y) const {
  if (!walksRound()) return false;
  // Starts from the present position, which is also the answer when no station is met on the way.
  x = actor->getX(), y = actor->getY();
  double cycles = _Cycles;
  // Replays the counter on a local copy, so asking changes nothing. From 15 with maximum 15, two
  // passes count 0 and then 1, which gives the station (0, 0).
  for (int i = 0; i < passes; ++i) {
    cycles = nextCycle(cycles, _CyclesMAX);
    if (Station s{}; std::fmod(cycles, 2) == 1 && stationOf(cycles, s)) x = s.x, y = s.y;
  }
  return true;
}

void Self::_customEvent_action() {
  // The counter advances for every boss kind, before the kinds that do not walk return below.
  if (_Cycles <= _CyclesMAX - 1) {
    put(_Cycles, "_Cycles", nextCycle(_Cycles, _CyclesMAX));
    // A count outside 1 to 20 leaves the type text as the previous action set it.
    if (wholeIn(_Cycles, 1, 19) && std::fmod(_Cycles, 2) == 1) put(_CyclesType, "_CyclesType", std::string("odd"));
    else if (wholeIn(_Cycles, 2, 20) && std::fmod(_Cycles, 2) == 0) put(_CyclesType, "_CyclesType", std::string("even"));
  } else {
    put(_Cycles, "_Cycles", 0.0);
    put(_CyclesType, "_CyclesType", std::string("even"));
  }
  if (!walksRound()) return;
  // Even counts fire and odd ones move, so the wrap to 0 is a firing turn.
  const bool fire = _CyclesType == "even";
  if (fire) _customEvent_shoot();
  else _customEvent_move_a();
  const char* next = fire ? "atk emp" : "idle emp";
  // The animation changes 420 ms after the shot or the start of the move, not together with it.
  runLater(420, whileAlive(this, [this, next] { actor->setAnimation(next); }), actor);
}

void Self::_customEvent_move_a() {
  Station s{};
  // Without a station the position and the stored facing both stay unchanged.
  if (!stationOf(_Cycles, s)) return;
  const double t = ga::stepTime();
  actor->moveTo(s.x, s.y, t, tw::Expo::easeOut);
  actor->spinTo(s.turn, t, tw::Expo::easeOut);
  // Read at once: the turn has not advanced yet, so this is the facing from the last station.
  double facing = std::trunc(actor->getAngle() * kDegrees);
  // Brings the facing into 0 to 360 by one turn at most: 405 becomes 45 and -90 becomes 270. It is
  // a whole number by now, which the whole-degree sectors in muzzle() rely on.
  if (facing > 360) facing -= 360;
  else if (facing <= -1) facing += 360;
  put(_TurretScanRotation, "_TurretScanRotation", facing);
}

void Self::muzzle(double firstRowDx) {
  // Each sector of the facing has its own offset from the head's corner: 270 gives dx 32, dy 16.
  // The bounds leave gaps between whole degrees, so 20.5 would match no row; such a value returns
  // and keeps the last muzzle position.
  const double r = _TurretScanRotation;
  double dx = 0, dy = 0;
  if (r == 0 || r == 360) dx = firstRowDx, dy = 0;
  else if (r >= 1 && r <= 20) dx = 16, dy = 0;
  else if (r >= 21 && r <= 65) dx = 16, dy = 32;
  else if (r >= 66 && r <= 110) dx = 16, dy = 16;
  else if (r >= 111 && r <= 155) dx = 0, dy = 0;
  else if (r >= 156 && r <= 200) dx = 16, dy = 0;
  else if (r >= 201 && r <= 245) dx = 32, dy = 0;
  else if (r >= 246 && r <= 290) dx = 32, dy = 16;
  else if (r >= 291 && r <= 335) dx = 32, dy = 32;
  else if (r >= 336 && r <= 359) dx = 16, dy = 0;
  else return;
  put(_BulletXPosition, "_BulletXPosition", actor->getX() + dx);
  put(_BulletYPosition, "_BulletYPosition", actor->getY() + dy);
}

void Self::_customEvent_Bullet_Position_a() { muzzle(-8); }
void Self::_customEvent_Bullet_Position() { muzzle(16); }

ActorPtr Self::shotAt(double x, double y, double angleRadians) {
  // Null means that no type is set or no actor was made, so a caller has to test the result before
  // using it.
  if (!_BulletTYPE2) return nullptr;
  ActorPtr s = Script::createRecycledActorOnLayer(_BulletTYPE2, x, y, 1, "middle");
  if (s) s->setAngle(angleRadians);
  return s;
}

void Self::_customEvent_shoot() {
  const bool a = ga::textIs(ga::BossType, "a");
  // The muzzle position must be stored first, because the shot is placed from it.
  if (a) _customEvent_Bullet_Position_a();
  else _customEvent_Bullet_Position();
  if (!_BulletTYPE2) return;
  // A quarter of the head's size is added to the muzzle: 16 for a head 64 wide.
  ActorPtr s = Script::createRecycledActorOnLayer(_BulletTYPE2, _BulletXPosition + 0.25 * actor->getWidth(),
                                                  _BulletYPosition + 0.25 * actor->getHeight(), 1, "middle");
  if (!s) return;
  // Only kind "a" sets _Hold, and only on a shot that carries the laser behavior, since the type
  // is an attribute and may be another actor.
  if (a && s->hasBehavior(Design_163_163_EnemieLaser::NAME))
    s->setValue(orlinth::field<&Design_163_163_EnemieLaser::_Hold>, 1);
  s->setAngle(actor->getAngle());
}

void Self::_customEvent_shoot_diagonal() {
  _customEvent_Bullet_Position();
  const double x = actor->getXCenter() + 16, y = actor->getYCenter(), a = actor->getAngle();
  // 45 degrees in radians, about 0.785; the three shots leave at that angle to the left, straight
  // on and to the right.
  const double quarter = 45 / kDegrees;
  shotAt(x, y, a - quarter);
  shotAt(x, y, a);
  shotAt(x, y, a + quarter);
}

void Self::_customEvent_mine() {
  // Reads the muzzle position as last stored and does not work it out again, so one of the
  // Bullet_Position events has to run first.
  ActorPtr m = shotAt(_BulletXPosition + 0.25 * actor->getWidth(), _BulletYPosition + 0.25 * actor->getHeight(), actor->getAngle());
  if (m) m->say(Design_43_43_PiratesShips::NAME, Design_43_43_PiratesShips::moveD, {});
}

}  // namespace scripts
