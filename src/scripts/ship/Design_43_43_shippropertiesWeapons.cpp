// "ship properties": the basic attack of each ship type, the secondary weapons and the Kinetic EMP's shock wave.
// Each only puts its attack actor on the board with its sound, tweens, recoil and shake; the actor's own behaviour
// does the rest.
#include <string_view>

#include "scripts/ActorFilter.h"
#include "scripts/ResourceIds.h"
#include "scripts/ship/Design_43_43_shipproperties.h"
#include "scripts/ship/ShipCommon.h"
#include "scripts/GameAttributes.h"

namespace scripts {

using orlinth::ActorPtr;
using orlinth::Script;
using Self = Design_43_43_shipproperties;
using namespace ship;

namespace {

constexpr int ShotSound = res::sound::ShotSound, LauncherSound = res::sound::LauncherSound,
              BeamSound = res::sound::BeamSound, ShotgunSound = res::sound::ShotgunSound;

// One secondary weapon. _customEvent_shoot walks the list, compares the whole name and fires the
// first match.
struct Weapon {
  std::string_view name;
  int sound, shot;
  bool rear;
  // The recoil is added to the ship's y, which grows downward: 32 pushes it a tile back, -32 a
  // tile forward, and 0 skips the tween.
  double recoil, shake;
};
// The secondary weapons by name: sound, shot actor type, fired behind the ship, the ship's recoil and the shake.
constexpr Weapon kWeapons[] = {
    {"Bullet EMP", ShotSound, res::actor::BulletShotEmp, false, 32, 0.01},
    {"Bullet HULL", ShotSound, res::actor::BulletShot, false, 32, 0.01},
    {"Bullet PIERCE", ShotSound, res::actor::BulletShotPierce, false, 32, 0.01},
    {"Bullet TOXIC", ShotSound, res::actor::BulletShotToxic, false, 32, 0.01},
    {"Rear bullet EMP", ShotSound, res::actor::BulletShotEmp, true, -32, 0.01},
    {"Rear bullet HULL", ShotSound, res::actor::BulletShot, true, -32, 0.01},
    {"Rear bullet PIERCE", ShotSound, res::actor::BulletShotPierce, true, -32, 0.01},
    {"Rear bullet TOXIC", ShotSound, res::actor::BulletShotToxic, true, -32, 0.01},
    {"Piercing bubble bullet EMP", ShotSound, res::actor::BubbleBulletShotEmp, false, 32, 0.015},
    {"Piercing bubble bullet HULL", ShotSound, res::actor::BubbleBulletShot, false, 32, 0.015},
    {"Piercing bubble bullet PIERCE", ShotSound, res::actor::BubbleBulletShotPierce, false, 32, 0.015},
    {"Piercing bubble bullet TOXIC", ShotSound, res::actor::BubbleBulletShotToxic, false, 32, 0.015},
    {"Super Bullet EMP", ShotSound, res::actor::SuperBulletShotEmp, false, 32, 0.015},
    {"Super Bullet HULL", ShotSound, res::actor::SuperBulletShot, false, 32, 0.015},
    {"Super Bullet PIERCE", ShotSound, res::actor::SuperBulletShotPierce, false, 32, 0.015},
    {"Super Bullet TOXIC", ShotSound, res::actor::SuperBulletShotToxic, false, 32, 0.015},
    {"Alliance Missile EMP", LauncherSound, res::actor::PlayerMissileEmp, false, 0, 0.005},
    {"Alliance Missile HULL", LauncherSound, res::actor::PlayerMissile, false, 0, 0.005},
    {"Alliance Missile TOXIC", LauncherSound, res::actor::PlayerMissileToxic, false, 0, 0.005},
    {"Alliance Tele Missile EMP", LauncherSound, res::actor::TeleMissileEmp, false, 0, 0.005},
    {"Alliance Tele Missile HULL", LauncherSound, res::actor::TeleMissile, false, 0, 0.005},
    {"Alliance Tele Missile TOXIC", LauncherSound, res::actor::TeleMissileToxic, false, 0, 0.005},
    {"Alliance Mine EMP", LauncherSound, res::actor::PlayerMineEmp, false, 0, 0.005},
    {"Alliance Mine HULL", LauncherSound, res::actor::PlayerMine, false, 0, 0.005},
    {"Alliance Mine TOXIC", LauncherSound, res::actor::PlayerMineToxic, false, 0, 0.005},
    {"Energy Beam EMP", BeamSound, res::actor::EnergyBeamEmp, false, 32, 0.005},
    {"Energy Beam PIERCE", BeamSound, res::actor::EnergyBeam, false, 32, 0.005},
    {"Shock Wave EMP", ShockWaveSound, res::actor::ShockWaveEmp, false, 0, 0.005},
    {"Shock Wave HULL", ShockWaveSound, res::actor::ShockWave, false, 0, 0.005},
    {"Shock Wave TOXIC", ShockWaveSound, res::actor::ShockWaveToxic, false, 0, 0.005},
    {"Shotgun EMP", ShotgunSound, res::actor::ShotgunBlastEmp, false, 32, 0.005},
    {"Shotgun PIERCE", ShotgunSound, res::actor::ShotgunBlastPierce, false, 32, 0.005},
    {"Shotgun TOXIC", ShotgunSound, res::actor::ShotgunBlastToxic, false, 32, 0.005},
};

}  // namespace


// Needs the Jumped flag and an unpaused game. Stealth ends and AchHoldFingerBool is cleared before
// the level is checked, so an attack refused for its level still does both. The branches then pick
// shot, tweens, recoil and shake by ship type and level; a type without a branch does nothing
// more.
void Self::_customEvent_basic_attack() {
  if (!actor || gamePaused() || !ga::isTrue(ga::Jumped)) return;
  ga::set(ga::AchHoldFingerBool, false);
  _customEvent_StealthSystemDown();
  const double x = actor->getX(), y = actor->getY();
  const rt::Value level = ga::get(ga::ShipBasicAttack);
  // Keeps a missing or non-numeric level apart from a real 0, since lv is 0 for both.
  const bool numeric = level.isNumber();
  const double lv = numeric ? level.toFloat() : 0;
  const std::string type = ga::text(ga::ShipType);
  const double t = ga::stepTime();
  // The helpers use the x and y read above, so flash and shot start where the ship stood before
  // its recoil.
  const auto flash = [&](double dy) { createOnLayer(ShotFlash, x, y + dy, "front"); };
  const auto recoil = [&](double dy) { actor->moveBy(0, dy, t, tw::Expo::easeOut); };
  const auto make = [&](int shot, const char* layer) { return createOnLayer(shot, x, y, layer); };
  const auto sound = [](int id) { playOn(id, 11); };

  if (type == "balista") {
    flash(-8);
    // Levels below 0 and between 0 and 1 are refused, after the flash has been shown. Level 0 is
    // the weak attack and anything from 1 up the strong one; 1.5 or 2 differ from 1 in the sound
    // alone.
    if (!numeric || lv < 0 || (lv != 0 && lv < 1)) return;
    const bool strong = lv >= 1;
    sound(lv == 0 ? 571 : lv == 1 ? 614 : 615);
    ActorPtr shot = make(BalistaShot, "middle");
    if (shot) {
      shot->growTo(strong ? 2.0 : 1.0, strong ? 5.0 : 3.8, 0.3, tw::Expo::easeOut);
      shot->moveBy(0, -96, 0.4, tw::Expo::easeOut);
      std::weak_ptr<orlinth::Actor> weak = shot;
      // The growth takes 0.3 s, so at 300 ms the shot starts to shrink and is done at 0.4 s,
      // together with its move. The weak pointer keeps the timer from holding on to a shot that
      // has gone meanwhile.
      later(300, [weak] {
        if (ActorPtr s = weak.lock(); s && s->isAlive()) s->growTo(0.8, 0.7, 0.1, tw::Expo::easeOut);
      });
    }
    recoil(32);
    shake(strong ? 0.01 : 0.005);
  } else if (type == "dagger") {
    if (!numeric || lv < 0 || (lv != 0 && lv < 1)) return;
    const bool strong = lv >= 1;
    sound(lv == 0 ? 582 : lv == 1 ? 619 : 620);
    if (ActorPtr shot = make(DaggerShot, "middle")) {
      if (strong) shot->growTo(1.5, 1.5, 0.3, tw::Expo::easeOut);
      shot->moveBy(0, -32, 0.3, tw::Expo::easeOut);
    }
    shake(strong ? 0.01 : 0.005);
  } else if (type == "hammer") {
    flash(24);
    // The hammer takes exactly 0, 1 or 2: a level of 3, which the balista and dagger accept, gives
    // no shot here.
    if (!numeric || (lv != 0 && lv != 1 && lv != 2)) return;
    sound(lv == 0 ? 95 : 616);
    if (ActorPtr shot = make(HammerShot, "middle")) {
      if (lv == 0) {
        shot->growTo(1.4, 2.2, 0.1, tw::Expo::easeOut);
        shot->moveBy(0, -48, 0.2, tw::Expo::easeOut);
      } else if (lv == 1) {
        shot->growTo(1.6, 3.4, 0.15, tw::Expo::easeOut);
        shot->moveBy(0, -48, 0.21, tw::Expo::easeOut);
      } else {
        shot->growTo(1.64, 3.48, 0.15, tw::Expo::easeOut);
        shot->moveBy(0, -56, 0.22, tw::Expo::easeOut);
      }
    }
    // Unlike the balista's and the staff's, this recoil is negative: the ship goes a tile up, the
    // way its shot moves.
    recoil(-32);
    shake(lv == 0 ? 0.005 : lv == 1 ? 0.01 : 0.012);
  } else if (type == "staff") {
    flash(-12);
    // From level 0 up, the level changes the sound alone; the shot's move, the recoil and the
    // shake stay the same.
    if (!numeric || lv < 0) return;
    if (lv == 0) sound(617);
    else if (lv >= 1) sound(618);
    if (ActorPtr shot = make(StaffShot, "middle")) shot->moveBy(0, -16, 0.3, tw::Expo::easeOut);
    recoil(32);
    shake(0.007);
  } else if ((type == "knight" && ga::textIs(ga::KnightMode, "shield")) || type == "shield") {
    flash(24);
    // Levels up to 1 give the plain shield, and from 2 up the enlarged one. A level in between or
    // a non-numeric one makes no shield, but the lunge below still follows.
    if (numeric && lv <= 1) {
      sound(1034);
      if (ActorPtr shield = make(KnightShield, "front")) shield->moveBy(0, -48, 0.3, tw::Expo::easeOut);
      shake(0.002);
    } else if (numeric && lv >= 2) {
      sound(1035);
      if (ActorPtr shield = make(KnightShield, "front")) {
        shield->moveBy(0, -48, 0.3, tw::Expo::easeOut);
        shield->growTo(1.9, 1.75, 0.2, tw::Expo::easeOut);
      }
      shake(0.003);
    }
    // The bash: a half-tile lunge and back, unharmed by contacts for its 400 ms.
    put(_onlyhitonce, "_onlyhitonce", 3.0);
    actor->moveBy(0, -16, 0.2, tw::Expo::easeOut);
    later(200, [this] {
      if (actor) actor->moveBy(0, 16, 0.3, tw::Expo::easeOut);
      later(200, [this] { put(_onlyhitonce, "_onlyhitonce", 0.0); });
    });
  } else if ((type == "knight" && ga::textIs(ga::KnightMode, "sword")) || type == "sword") {
    sound(1037);
    if (!numeric || lv < 0) return;
    if (ActorPtr sword = make(KnightSword, "front")) {
      sword->setFilter(onlyFilter(Script::createBrightnessFilter(100)));
      sword->growTo(0.25, 0.85, 0.01, tw::Linear::easeNone);
      sword->growTo(1.0, 1.0, 0.2, tw::Expo::easeOut);
    }
    shake(0.003);
  }
}

// Stores the firing position, shows the flash and looks up the weapon. A name that is not in the
// list ends with the flash alone, and stealth has ended by then too.
void Self::_customEvent_shoot() {
  if (!actor || gamePaused() || !ga::isTrue(ga::Jumped)) return;
  ga::set(ga::AchHoldFingerBool, false);
  _customEvent_StealthSystemDown();
  const bool raised = ga::textIs(ga::ShipType, "dagger") || ga::textIs(ga::ShipType, "staff") ||
                      ga::textIs(ga::ShipType, "sword");
  put(_CreateATKatX, "_CreateATKatX", actor->getX());
  // As y grows downward, a raised ship at y 200 fires from 184 and a level one from 200.
  put(_CreateATKatY, "_CreateATKatY", actor->getY() - (raised ? 16 : 0));
  const std::string name = ga::text(ga::WeapomType);
  // Searching from position 0 can match at the start only, so this is a prefix test: the mines are
  // laid without a flash.
  if (name.rfind("Alliance Mine ", 0) != 0) createOnLayer(ShotFlash, _CreateATKatX, _CreateATKatY - 2, "front");
  for (const Weapon& w : kWeapons) {
    if (w.name != name) continue;
    playOn(w.sound, 11);
    ActorPtr shot = createOnLayer(w.shot, _CreateATKatX, _CreateATKatY, "middle");
    // Turned half round, a shot that steps by its heading, as PlayerShot does, goes down the
    // board.
    if (shot && w.rear) shot->setAngle(180, false);
    if (w.recoil != 0) actor->moveBy(0, w.recoil, ga::stepTime(), tw::Expo::easeOut);
    shake(w.shake);
    return;
  }
}

// applyKind calls this after a hit that cost energy or hull, so the ship answers damage with an
// EMP wave. Unlike the attacks, it leaves stealth alone and has no pause test.
void Self::_customEvent_KineticEMP() {
  if (!actor || !ga::isTrue(ga::KineticEMP)) return;
  const std::string type = ga::text(ga::ShipType);
  const double x = actor->getX(), y = actor->getY();
  // _customEvent_shoot and _customEvent_Explode write the same two fields, so the position is set
  // here before the wave is created from it.
  const auto origin = [&](double dy) {
    put(_CreateATKatX, "_CreateATKatX", x);
    put(_CreateATKatY, "_CreateATKatY", y + dy);
  };
  if (type == "dagger" || type == "staff" || type == "sword") origin(-16);
  else if (type == "knight") {
    if (ga::textIs(ga::KnightMode, "shield")) origin(0);
    else if (ga::textIs(ga::KnightMode, "sword")) origin(-16);
  } else {
    origin(0);
  }
  playOn(ShockWaveSound, 11);
  createOnLayer(ShockWaveEmp, _CreateATKatX, _CreateATKatY, "middle");
  shake(0.005);
}

}  // namespace scripts
