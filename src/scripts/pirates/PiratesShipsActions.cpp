// "Pirates Ships": the actions of the programme: moves, jumps and turns, spawns, laser barriers, the portal gate,
// the shot patterns and the muzzle table.
#include <algorithm>
#include <cmath>

#include "orlinth/behavior/Script.h"
#include "platform/tween/Easing.h"
#include "scripts/GameAttributes.h"
#include "scripts/ScriptFunctions.h"
#include "scripts/combat/Design_67_67_SceneStuff.h"
#include "scripts/pirates/Design_43_43_PiratesShips.h"
#include "scripts/pirates/PirateIds.h"
#include "scripts/effects/Design_35_35_HyperJumpEffect.h"
#include "scripts/enemyshots/Design_147_147_LaserBarrier.h"

namespace scripts {

using orlinth::ActorPtr;
using orlinth::Script;
using Self = Design_43_43_PiratesShips;
namespace tw = platform::tween;

namespace {

// Actor::getAngle works in radians. The factor lies a hair above 180/pi, so 45 degrees comes back
// as about 45.0000000000013 and the truncations below keep it at 45 instead of dropping it to 44.
constexpr double kRadToDeg = 57.29577951308402;
// For setAngle, which takes radians; spinTo is given degrees, so its targets go in unconverted.
constexpr double kDegToRad = 3.141592653589793 / 180.0;

// The direction of an angle move: each 45-degree sector takes the direction at its upper end.
void sectorDirection(int d, int& dx, int& dy) {
  // Headings count from 0 = down and run clockwise on the screen: 90 is left, 180 up, 270 right,
  // with y growing downwards. Down is the default and also covers 0 and 316 to 360. A heading of
  // 30 gives (-1, 1), down and left.
  dx = 0, dy = 1;
  if (d >= 1 && d <= 45) dx = -1, dy = 1;
  else if (d >= 46 && d <= 90) dx = -1, dy = 0;
  else if (d >= 91 && d <= 135) dx = -1, dy = -1;
  else if (d >= 136 && d <= 180) dx = 0, dy = -1;
  else if (d >= 181 && d <= 225) dx = 1, dy = -1;
  else if (d >= 226 && d <= 270) dx = 1, dy = 0;
  else if (d >= 271 && d <= 315) dx = 1, dy = 1;
}

}  // namespace

// ---- moves ----

void Self::step(double dx, double dy) {
  // A tile is 32 pixels and _velocity scales the step: at 2, a dx of 1 travels 64 pixels. A
  // diagonal covers the full distance on both axes.
  actor->moveBy(dx * 32 * _velocity, dy * 32 * _velocity, ga::stepTime(), tw::Expo::easeOut);
}

// forward: +1 F, -1 B, 0 none; side: +1 L, -1 R, 0 none.
void Self::relativeMove(int forward, int side) {
  // The axes come from the start state, not from the current angle, so turning the ship does not
  // change these moves. A state other than "up", "left" or "right" counts as down.
  int fx = 0, fy = 1;
  if (_RotationStartState == "up") fx = 0, fy = -1;
  else if (_RotationStartState == "left") fx = -1, fy = 0;
  else if (_RotationStartState == "right") fx = 1, fy = 0;
  // The side axis is the forward axis turned 90 degrees clockwise on the screen: facing down, L is
  // (-1, 0), the screen's left; facing up it is (1, 0), the screen's right.
  const int lx = -fy, ly = fx;  // L = (-Fy, Fx)
  step(forward * fx + side * lx, forward * fy + side * ly);
}

// Returns the heading in whole degrees and leaves it in _TurretScanRotation as well, so an angle
// move also changes what the muzzle table reads.
int Self::facing() {
  int d = static_cast<int>(std::trunc(actor->getAngle() * kRadToDeg));
  put(_TurretScanRotation, "_TurretScanRotation", static_cast<double>(d));
  // One turn is added or taken off, which brings angles from -360 to 720 into 0 to 360: -90
  // becomes 270. 360 is kept as it is, so readers must treat it like 0.
  if (d <= -1) d += 360;
  else if (d > 360) d -= 360;
  put(_TurretScanRotation, "_TurretScanRotation", static_cast<double>(d));
  return d;
}

void Self::angleMove(bool back) {
  int dx, dy;
  sectorDirection(facing(), dx, dy);
  if (back) dx = -dx, dy = -dy;
  step(dx, dy);
  // Comes after step, which has already used _velocity. This ends a temporary speed such as the
  // one recoil sets; the relative moves do not reset it.
  put(_velocity, "_velocity", _velocitydefaut);
}

void Self::_customEvent_moveD() { angleMove(false); }
void Self::_customEvent_moveBackD() { angleMove(true); }
// The arguments are forward and side. For a ship facing down, moveBR is (-1, -1), which works out
// to (1, -1): up and to the right.
void Self::_customEvent_moveF() { relativeMove(1, 0); }
void Self::_customEvent_moveFL() { relativeMove(1, 1); }
void Self::_customEvent_moveFR() { relativeMove(1, -1); }
void Self::_customEvent_moveB() { relativeMove(-1, 0); }
void Self::_customEvent_moveBL() { relativeMove(-1, 1); }
void Self::_customEvent_moveBR() { relativeMove(-1, -1); }
void Self::_customEvent_moveL() { relativeMove(0, 1); }
void Self::_customEvent_moveR() { relativeMove(0, -1); }

// Switches rather than tables of member pointers: GCC's sanitizer builds misread those as uninitialised.
void Self::_customEvent_random_move() {
  // The draw includes both ends, so 8 falls to the default case. The programme's relative moves do
  // the work, and the start state decides where they lead.
  put(_RandomMove, "_RandomMove", static_cast<double>(Script::randomInt(1, 8)));
  switch (static_cast<int>(_RandomMove)) {
    case 1: _customEvent_moveF(); break;
    case 2: _customEvent_moveFL(); break;
    case 3: _customEvent_moveFR(); break;
    case 4: _customEvent_moveB(); break;
    case 5: _customEvent_moveBL(); break;
    case 6: _customEvent_moveBR(); break;
    case 7: _customEvent_moveL(); break;
    default: _customEvent_moveR(); break;
  }
}

// Draws 1 to 3 and runs A, B or C in that order, with 3 in the default case.
#define FD_RANDOM_OF_THREE(EVENT, A, B, C)                                                   \
  void Self::EVENT() {                                                                       \
    put(_RandomMove, "_RandomMove", static_cast<double>(Script::randomInt(1, 3)));           \
    switch (static_cast<int>(_RandomMove)) {                                                 \
      case 1: A(); break;                                                                    \
      case 2: B(); break;                                                                    \
      default: C(); break;                                                                   \
    }                                                                                        \
  }
// The three choices share one component: F draws among the moves with a forward part, B among
// those with a backward part, and L and R among those to that side.
FD_RANDOM_OF_THREE(_customEvent_random_moveF, _customEvent_moveF, _customEvent_moveFR, _customEvent_moveFL)
FD_RANDOM_OF_THREE(_customEvent_random_moveB, _customEvent_moveB, _customEvent_moveBR, _customEvent_moveBL)
FD_RANDOM_OF_THREE(_customEvent_random_moveL, _customEvent_moveBL, _customEvent_moveFL, _customEvent_moveL)
FD_RANDOM_OF_THREE(_customEvent_random_moveR, _customEvent_moveBR, _customEvent_moveFR, _customEvent_moveR)
#undef FD_RANDOM_OF_THREE

// ---- jumps, turns and the lunge ----

void Self::hyperJump(bool nearPlayer) {
  actor->say(Design_35_35_HyperJumpEffect::NAME, Design_35_35_HyperJumpEffect::HyperJumpOutEffect, {});
  // The time is read from the jump effect's own behaviour, in seconds, so 0.5 waits 500 ms. A ship
  // without that behaviour, or with a null time, gets a delay of 0.
  const rt::Value t = actor->hasBehavior("Hyper Jump Effect")
                          ? actor->getValue(orlinth::field<&Design_35_35_HyperJumpEffect::_TransitionTime>)
                          : rt::Value();
  const double delay = t.isNull() ? 0 : ga::finite(Script::asNumber(t)) * 1000;
  // The ship is moved in the delayed callback, after the jump-out effect has had its time. The
  // callback touches the actor later on, hence the whileAlive guard.
  runLater(delay, whileAlive(this, [this, nearPlayer] {
             // The bounds below are tile counts times 32. A tile size of 0 gives 0 tiles instead
             // of a division by zero.
             const double tw = Script::getTileWidth(), th = Script::getTileHeight();
             const double cols = tw > 0 ? Script::getSceneWidth() / tw : 0, rows = th > 0 ? Script::getSceneHeight() / th : 0;
             const double w = actor->getWidth(), h = actor->getHeight();
             if (!nearPlayer) {
               actor->setX(Design_67_67_SceneStuff::_customBlock_AtRandomTilesX());
               actor->setY(Design_67_67_SceneStuff::_customBlock_AtRandomTileY());
               // Keeps one tile free at the right and bottom edges: with 20 columns and a ship 64
               // wide, x is at most 640 - 96 = 544.
               if (actor->getX() > cols * 32 - (w + 32)) actor->setX(cols * 32 - (w + 32));
               if (actor->getY() > rows * 32 - (h + 32)) actor->setY(rows * 32 - (h + 32));
             } else {
               // Lands up to two ship widths to either side and one or two ship heights above the
               // player. With ShipY at 400 and a height of 32, y is 368 or 336 before the limits
               // apply.
               actor->setX(ga::number(ga::ShipX) + w * Script::randomInt(-2, 2));
               actor->setY(ga::number(ga::ShipY) + h * Script::randomInt(-2, -1));
               // The far edge is limited first and 0 last, so 0 wins when the ship is larger than
               // the scene.
               if (actor->getX() > cols * 32 - w) actor->setX(cols * 32 - w);
               if (actor->getX() < 0) actor->setX(0);
               if (actor->getY() > rows * 32 - h) actor->setY(rows * 32 - h);
               if (actor->getY() < 0) actor->setY(0);
             }
             // Sent last, so the jump-in effect starts at the final position.
             actor->say(Design_35_35_HyperJumpEffect::NAME, Design_35_35_HyperJumpEffect::HyperJumpInEffect, {});
           }),
           actor);
}

void Self::_customEvent_JumpRandom() { hyperJump(false); }
void Self::_customEvent_turret_jump() { hyperJump(true); }

void Self::_customEvent_Turret_Scan() {
  // The 16 is half a tile: it aims at a point 16 pixels in from ShipX and ShipY, measured from
  // this ship's centre.
  put(_DistanceRotationX, "_DistanceRotationX", ga::number(ga::ShipX) + 16 - actor->getXCenter());
  put(_DistanceRotationY, "_DistanceRotationY", ga::number(ga::ShipY) + 16 - actor->getYCenter());
  // atan2 puts 0 at the right and 90 at the bottom, so taking off 90 makes down 0 like the other
  // headings. A player straight to the left gives 180 - 90 = 90. The result lies between -270 and
  // 90, so one added turn is enough.
  put(_TurretScanRotation, "_TurretScanRotation", std::atan2(_DistanceRotationY, _DistanceRotationX) * kRadToDeg - 90);
  // Truncated because the bands here and in the muzzle table are made of whole degrees; 20.5 would
  // fall between two of them.
  put(_TurretScanRotation, "_TurretScanRotation", std::trunc(_TurretScanRotation));
  if (_TurretScanRotation < 0) put(_TurretScanRotation, "_TurretScanRotation", _TurretScanRotation + 360);
  else if (_TurretScanRotation > 360) put(_TurretScanRotation, "_TurretScanRotation", _TurretScanRotation - 360);
  const double r = _TurretScanRotation;
  double target = -1;
  // Snaps to the nearest heading in steps of 45. From 336 on the target is 360 rather than 0, the
  // same heading but next to 315 in number. For r = 100, (100 - 21) / 45 + 1 is 2.75, floored to
  // 2, so the target is 90.
  if (r == 0 || r == 360 || (r >= 1 && r <= 20)) target = 0;
  else if (r >= 336 && r <= 359) target = 360;
  else if (r >= 21 && r <= 335) target = 45 * std::floor((r - 21) / 45 + 1);  // 21-65: 45, 66-110: 90 ...
  if (target >= 0) actor->spinTo(target, ga::stepTime(), tw::Expo::easeOut);
  // Must follow the store above, since it reads the unsnapped _TurretScanRotation. Its bands match
  // these, so the muzzle fits the heading the ship spins to.
  _customEvent_Bullet_Position();
  if (_HasAtkAnimation) runLater(10, whileAlive(this, [this] { _customEvent_DrawATK(); }), actor);
}

void Self::_customEvent_rotate() {
  // Turns one heading further from the current angle without snapping: 330 gives 375, which wraps
  // to 15, and -90 gives -45, which wraps to 315.
  double d = std::trunc(actor->getAngle() * kRadToDeg + 45);
  if (d > 360) d -= 360;
  else if (d <= -1) d += 360;
  put(_TurretScanRotation, "_TurretScanRotation", d);
  actor->spinTo(_TurretScanRotation, ga::stepTime(), tw::Expo::easeOut);
  _customEvent_Bullet_Position();
}

void Self::_customEvent_RandomRotate() {
  // Picks 90, 180, 270 or 360, so the ship ends on a straight heading and not on a diagonal.
  actor->spinTo(90.0 * Script::randomInt(1, 4), ga::stepTime(), tw::Expo::easeOut);
  _customEvent_Bullet_Position();
}

void Self::_customEvent_MeleeMove() {
  actor->setAnimation("atk");
  angleMove(false);
  // _MeleeAnimationAtk is in seconds. The lunge is an ordinary angle move, so it uses the current
  // _velocity and then sets it back to the default.
  runLater(_MeleeAnimationAtk * 1000, whileAlive(this, [this] { actor->setAnimation("idle"); }), actor);
}

// ---- spawns, barriers and the portal gate ----

void Self::spawnAt(double x, double y, const char* layer) {
  // Without a spawn type nothing is created, and the callers carry on.
  if (_BeforeDieSpawnActor) Script::createRecycledActorOnLayer(_BeforeDieSpawnActor, x, y, 1, layer);
}

void Self::_customEvent_spawnC() {
  const double s = std::max(actor->getWidth(), actor->getHeight());
  // Ships of 32 or 64 pixels spawn at their corner on the back layer, larger ones a tile inside on
  // the middle layer. Other sizes, such as 48, spawn nothing.
  if (s == 32 || s == 64) spawnAt(actor->getX(), actor->getY(), "back");
  else if (s >= 65) spawnAt(actor->getX() + 32, actor->getY() + 32, "middle");
}

// The spawn appears where the ship stands, and the ship then slides off it in half the turn step.
// The position is read before the move starts. The move happens even when there is no type to
// spawn.
void Self::spawnStep(double dx, double dy) {
  spawnAt(actor->getX(), actor->getY(), "back");
  actor->moveBy(dx, dy, ga::stepTime() / 2, tw::Expo::easeOut);
}

// These are screen directions, whatever the heading: F is down, B is up.
void Self::_customEvent_spawnF() { spawnStep(0, 32); }
void Self::_customEvent_spawnB() { spawnStep(0, -32); }
void Self::_customEvent_spawnL() { spawnStep(-32, 0); }
void Self::_customEvent_spawnR() { spawnStep(32, 0); }

void Self::laserBarrier(const ActorTypePtr& type, const char* barrierType) {
  if (!type) return;
  ActorPtr barrier = Script::createRecycledActorOnLayer(type, actor->getX(), actor->getY(), 1, "back");
  if (!barrier) return;
  // Sent to the bottom of its layer so that it lies beneath what is already there; the barrier's
  // own script is then told which kind it belongs to.
  barrier->moveToBottom();
  barrier->setValue(orlinth::field<&Design_147_147_LaserBarrier::_BarrierType>, rt::Value(barrierType));
}

void Self::_customEvent_LaserBarrierH() { laserBarrier(_BulletTYPE1, "LaserBarrierH"); }
void Self::_customEvent_LaserBarrierV() { laserBarrier(_BulletTYPE1, "LaserBarrierV"); }
void Self::_customEvent_LaserBarrierHV() {
  // The two beams have separate types but the same kind. If one type is null, the other beam is
  // still made.
  laserBarrier(_BulletTYPE1, "LaserBarrierHV");
  laserBarrier(_BulletTYPE2, "LaserBarrierHV");
}

void Self::_customEvent_PortalGate() {
  put(_RandomNumberPlease, "_RandomNumberPlease", static_cast<double>(Script::randomInt(1, 3)));
  // Used as an index below: false takes the first column and true the second. A draw of 2 with
  // true reads _EnemiesC.
  const bool first = Script::randomInt(0, 1) == 1;
  using orlinth::field;
  using Stuff = Design_67_67_SceneStuff;
  static constexpr orlinth::Field slots[3][2] = {{field<&Stuff::_EnemiesB2>, field<&Stuff::_EnemiesB>},
                                                 {field<&Stuff::_EnemiesC2>, field<&Stuff::_EnemiesC>},
                                                 {field<&Stuff::_EnemiesD2>, field<&Stuff::_EnemiesD>}};
  const rt::Value lane = Script::getValueForScene(slots[static_cast<int>(_RandomNumberPlease) - 1][first]);
  put(_PortalGateActor, "_PortalGateActor", lane.as<orlinth::ActorType>());
  if (!_PortalGateActor) return;
  const double x = actor->getX(), y = actor->getY(), w = actor->getWidth(), h = actor->getHeight();
  const double s = std::max(w, h);
  double points[2][2];
  // Two arrivals side by side. A gate of 64 pixels puts them at x and x + 32 on its top edge; one
  // 128 wide puts them at x and x + 96 along its bottom edge. Sizes under 65 other than 32 and 64
  // create none.
  if (s == 32 || s == 64) points[0][0] = x, points[0][1] = y, points[1][0] = x + w / 2, points[1][1] = y;
  else if (s >= 65) points[0][0] = x, points[0][1] = y + h, points[1][0] = x + w - 32, points[1][1] = y + h;
  else return;
  for (const auto& p : points)
    if (ActorPtr a = Script::createRecycledActorOnLayer(_PortalGateActor, p[0], p[1], 1, "middle")) a->setAngle(actor->getAngle(), true);
}

// ---- shot patterns ----

ActorPtr Self::shot(const ActorTypePtr& type, double x, double y) {
  // A null type yields no shot, so a pattern may name a bullet the ship lacks; those who use the
  // result test it.
  if (!type) return nullptr;
  return Script::createRecycledActorOnLayer(type, x, y, 1, "middle");
}

// The angle is in degrees and needs no wrapping: the patterns pass values such as -45 or 405.
ActorPtr Self::shotAt(const ActorTypePtr& type, double x, double y, double angle) {
  ActorPtr s = shot(type, x, y);
  if (s) s->setAngle(angle * kDegToRad, true);
  return s;
}

void Self::spread(const ActorTypePtr& type, double x, double y, double a) {
  shotAt(type, x, y, a - 45);
  shotAt(type, x, y, a);
  shotAt(type, x, y, a + 45);
}

// Unlike spread, the shots are chained: each later one starts where the one before it reports to
// be, and a shot that could not be made ends the fan.
void Self::muzzleFan(const ActorTypePtr& type, double x, double y, double a) {
  ActorPtr first = shotAt(type, x, y, a);
  if (!first) return;
  ActorPtr second = shotAt(type, first->getX(), first->getY(), a - 45);
  if (!second) return;
  shotAt(type, second->getX(), second->getY(), a + 45);
}

void Self::ring(const ActorTypePtr& type, double x, double y) {
  // The eight angles, 0 to 315, are absolute, so the ship's heading does not turn the ring.
  for (int i = 0; i < 8; ++i) shotAt(type, x, y, 45.0 * i);
}

// Pushes the ship back exactly one tile, whatever its speed; the angle move then restores the
// default _velocity.
void Self::recoil() {
  put(_velocity, "_velocity", 1.0);
  _customEvent_moveBackD();
}

namespace {
double angleOf(const orlinth::Actor& a) { return a.getAngle() * kRadToDeg; }
}  // namespace

// The boss branch of shoot_s, shoot_b and shoot_m: turrets fire from their muzzle column, the body by "Boss Type".
bool Self::bossShot(const ActorTypePtr& type, bool singleAtCorner) {
  const double x = actor->getX(), y = actor->getY(), a = angleOf(*actor);
  if (_IsaTurret) {
    // Turrets 1 and 2 have fixed columns. With another number, or a value that is not a number,
    // _BulletXPosition keeps what it held.
    const rt::Value n = actor->getActorValue("TurretNumber");
    if (n.isNumber() && n.toFloat() == 1) put(_BulletXPosition, "_BulletXPosition", 32.0);
    else if (n.isNumber() && n.toFloat() == 2) put(_BulletXPosition, "_BulletXPosition", 416.0);
    put(_BulletYPosition, "_BulletYPosition", y);
    // Under "b" a turret fires two fans of three, 32 pixels apart in height; otherwise two single
    // shots from the same two points.
    if (ga::textIs(ga::BossType, "b")) {
      muzzleFan(type, _BulletXPosition, _BulletYPosition, a);
      muzzleFan(type, _BulletXPosition, _BulletYPosition + 32, a);
    } else {
      shotAt(type, _BulletXPosition, _BulletYPosition, a);
      shotAt(type, _BulletXPosition, _BulletYPosition + 32, a);
    }
    return true;
  }
  // Stays null when the boss type is neither "a" nor "c", so the body then fires nothing and no
  // flash appears.
  ActorPtr made;
  if (ga::textIs(ga::BossType, "a")) {
    // The single form starts 10 pixels left of the corner and sets no angle; the other starts at
    // the corner and takes the ship's angle.
    made = singleAtCorner ? shot(type, x - 10, y) : shotAt(type, x, y, a);
  } else if (ga::textIs(ga::BossType, "c")) {
    made = shot(type, x + 16, y);
    if (made) {
      made->setActorValue("BossShot", true);
      // Sends the shot 96, 128 or 160 pixels down the screen.
      made->moveBy(0, 32.0 * Script::randomInt(1, 3) + 64, 0.7, tw::Expo::easeIn);
    }
  }
  // The flash marks the shot just made; with no shot there is nothing to mark.
  if (made) createOnLayer(ids::TurretShotFlash, made->getX(), made->getY(), "front");
  return true;
}

void Self::_customEvent_shoot_s() {
  if (_IsBOSS) {
    bossShot(_BulletTYPE1, true);
    return;
  }
  _customEvent_Atk_Animation();
  shotAt(_BulletTYPE1, actor->getX(), actor->getY(), angleOf(*actor));
}

void Self::_customEvent_shoot_b() {
  if (_IsBOSS) {
    bossShot(_BulletTYPE2, true);
    return;
  }
  _customEvent_Atk_Animation();
  const double x = actor->getX(), y = actor->getY(), w = actor->getWidth(), a = angleOf(*actor);
  // The start moves inwards with the size: at a width of 64 it is x + 16, at 96 it is 24 in on
  // both axes. Other widths below 65 make no shot, yet still recoil.
  if (w == 32) shotAt(_BulletTYPE2, x, y, a);
  else if (w == 64) shotAt(_BulletTYPE2, x + w / 4, y, a);
  else if (w >= 65) shotAt(_BulletTYPE2, x + w / 4, y + w / 4, a);
  if (w <= 64) recoil();
}

void Self::_customEvent_shoot_m() {
  if (_IsBOSS) {
    bossShot(_BulletType3, false);
    return;
  }
  _customEvent_Atk_Animation();
  const double x = actor->getX(), y = actor->getY(), w = actor->getWidth(), h = actor->getHeight();
  // Larger ships fire from a quarter of the way in on both axes. This pattern has no recoil.
  if (w <= 32) shotAt(_BulletType3, x, y, angleOf(*actor));
  else shotAt(_BulletType3, x + w / 4, y + h / 4, angleOf(*actor));
}

// The boss branch of the three spreads: a muzzle fan under "Boss Type" "b", else nothing.
void Self::bossSpread(const ActorTypePtr& type) {
  if (!ga::textIs(ga::BossType, "b")) return;
  // Refreshes the muzzle before it is used, which works for a boss of any size but depends on the
  // last stored _TurretScanRotation.
  _customEvent_Bullet_Position();
  muzzleFan(type, _BulletXPosition, _BulletYPosition, angleOf(*actor));
}

void Self::_customEvent_shoot_sd() {
  if (_IsBOSS) return bossSpread(_BulletTYPE1);
  _customEvent_Atk_Animation();
  const double m = std::max(actor->getWidth(), actor->getHeight());
  spread(_BulletTYPE1, actor->getX(), actor->getY(), angleOf(*actor));
  // The limit is 63 here, so a ship of 64 pixels holds its place, while shoot_b and shoot_bd push
  // it back.
  if (m <= 63) recoil();
}

void Self::_customEvent_shoot_bd() {
  if (_IsBOSS) return bossSpread(_BulletTYPE2);
  _customEvent_Atk_Animation();
  const double m = std::max(actor->getWidth(), actor->getHeight()), a = angleOf(*actor);
  if (m == 32) {
    spread(_BulletTYPE2, actor->getX(), actor->getY(), a);
  } else if (m == 64) {
    // A ship that is not a boss gets a muzzle from the table at size 64 alone, which is why this
    // branch uses it and the others work from the corner or the centre.
    _customEvent_Bullet_Position();
    muzzleFan(_BulletTYPE2, _BulletXPosition, _BulletYPosition, a);
  } else if (m >= 65) {
    spread(_BulletTYPE2, actor->getXCenter() + 16, actor->getYCenter(), a);
  }
  if (m <= 64) recoil();
}

void Self::_customEvent_shoot_md() {
  if (_IsBOSS) return bossSpread(_BulletType3);
  _customEvent_Atk_Animation();
  const double m = std::max(actor->getWidth(), actor->getHeight()), a = angleOf(*actor);
  if (m <= 63) spread(_BulletType3, actor->getX(), actor->getY(), a);
  else if (m >= 64) spread(_BulletType3, actor->getX() + actor->getWidth() / 4, actor->getY(), a);
}

void Self::_customEvent_shoot_sm() {
  _customEvent_Atk_Animation();
  const double x = actor->getX(), y = actor->getY(), w = actor->getWidth();
  // Widths from 33 to 63 match neither branch and fire nothing.
  if (w == 32) ring(_BulletTYPE1, x, y);
  else if (w >= 64) ring(_BulletTYPE1, x + 16, y + 16);
}

void Self::_customEvent_shoot_bm() {
  _customEvent_Atk_Animation();
  const double x = actor->getX(), y = actor->getY(), w = actor->getWidth();
  if (w == 32) ring(_BulletTYPE2, x, y);
  else if (w == 64) ring(_BulletTYPE2, x + 16, y + 16);
  else if (w >= 65) ring(_BulletTYPE2, actor->getXCenter() - 32, actor->getYCenter() - 32);
}

void Self::_customEvent_shoot_mm() {
  _customEvent_Atk_Animation();
  const double x = actor->getX(), y = actor->getY(), w = actor->getWidth();
  if (w == 32) ring(_BulletType3, x, y);
  else if (w >= 64) ring(_BulletType3, x + w / 4, y + w / 4);
}

void Self::_customEvent_shoot_ds() {
  _customEvent_Atk_Animation();
  const double x = actor->getX(), y = actor->getY(), w = actor->getWidth(), h = actor->getHeight();
  // The flanks fire outwards whatever the heading: 270 is right and 90 is left. Each side draws
  // separately whether its shot starts at the top or halfway down.
  shotAt(_BulletTYPE1, x + w, Script::randomInt(0, 1) == 1 ? y + h / 2 : y, 270);
  shotAt(_BulletTYPE1, x - w, Script::randomInt(0, 1) == 1 ? y + h / 2 : y, 90);
}

void Self::_customEvent_shoot_b_Dual() {
  _customEvent_Atk_Animation();
  const double x = actor->getX(), y = actor->getY(), w = actor->getWidth(), h = actor->getHeight();
  const double m = std::max(w, h), a = angleOf(*actor);
  // The pair leaves from the top edge at x and x + w / 2, or for larger ships from the bottom edge
  // with the right one a tile inside: at a width of 128, x and x + 96.
  if (m == 32 || m == 64) {
    shotAt(_BulletTYPE2, x, y, a);
    shotAt(_BulletTYPE2, x + w / 2, y, a);
  } else if (m >= 65) {
    shotAt(_BulletTYPE2, x, y + h, a);
    shotAt(_BulletTYPE2, x + w - 32, y + h, a);
  }
  if (m <= 64) recoil();
}

// ---- the muzzle table ----

void Self::_customEvent_Bullet_Position() {
  const double w = actor->getWidth(), h = actor->getHeight();
  // For other ships the muzzle position stays as it was, so callers must not expect a fresh one.
  if (!_IsBOSS && std::max(w, h) != 64) return;
  const double r = _TurretScanRotation;
  // Headings 0, 45, ... 315 with their offsets from the corner.
  static constexpr double offsets[8][2] = {{16, 0}, {16, 32}, {16, 16}, {0, 0}, {16, 0}, {32, 0}, {32, 16}, {32, 32}};
  int heading = -1;
  if (r == 0 || r == 360 || (r >= 1 && r <= 20) || (r > 335 && r <= 359)) {
    heading = 0;
  } else {
    // Band k (k = 0..7) runs from 45k + 1 to 45k + 45; 20 degrees in, it passes to heading k + 1.
    for (int k = 0; k < 8 && heading < 0; ++k) {
      // For k = 1 the band runs from 46 to 90 and splits at 65: 50 gives heading 1 and 70 gives
      // heading 2. Heading 0 is settled above, so k = 0 skips its lower half and k = 7 its upper
      // half.
      const double lo = 45.0 * k + 1, split = 45.0 * k + 20, hi = 45.0 * k + 45;
      if (k < 7 && r > split && r <= hi) heading = k + 1;
      else if (k > 0 && r >= lo && r <= split) heading = k;
    }
  }
  // A rotation outside 0 to 360, or a fraction between two bands such as 45.5, finds no heading
  // and leaves the old position in place.
  if (heading < 0) return;
  put(_BulletXPosition, "_BulletXPosition", actor->getX() + offsets[heading][0]);
  put(_BulletYPosition, "_BulletYPosition", actor->getY() + offsets[heading][1]);
}

}  // namespace scripts
