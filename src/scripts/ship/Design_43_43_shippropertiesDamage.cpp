// "ship properties": what hurts the ship (enemy ships, enemy shots, explosions, hazards), the pickups it collects,
// the hit feedback, the storm's EMP and the ship's death.
#include <cmath>

#include "orlinth/graphics/BitmapWrapper.h"
#include "orlinth/models/Sound.h"
#include "orlinth/models/collision/Collision.h"
#include "scripts/ActorFilter.h"
#include "scripts/ship/Design_43_43_shipproperties.h"
#include "scripts/ship/ShipCommon.h"
#include "scripts/achievements/Design_536_536_achievements.h"
#include "scripts/combat/Design_67_67_SceneStuff.h"
#include "scripts/effects/Design_48_48_TrueFlickerOnCollision.h"
#include "scripts/effects/EffectKit.h"
#include "scripts/GameAttributes.h"

namespace scripts {

using orlinth::ActorPtr;
using orlinth::Script;
using Self = Design_43_43_shipproperties;
using namespace ship;

namespace {

// The group of the other actor's shape that made the contact: the shape's own group or, for a shape that inherits
// it, its actor's.
int touchingGroup(Script& self, const orlinth::Collision& c) {
  const ActorPtr& other = c.otherActor;
  if (!orlinth::Engine::NO_PHYSICS && c.otherShape) {
    auto g = self.internalGetGroup(other, c.otherShape, &c);
    return g ? g->ID : other->getGroupID();
  }
  // With physics off or no shape given, the contact holds one group for each side, so the other
  // actor's side is picked. A negative group, or a contact that names neither actor, falls back to
  // the actor's own group.
  const bool otherIsA = c.actorA == other;
  int g = otherIsA ? c.groupA : c.groupB;
  if (!c.actorA && !c.actorB) g = -1;
  return g < 0 ? other->getGroupID() : g;
}

// A damage value: missing or not a number counts as 0.
double amount(const rt::Value& d) { return d.isNumber() ? ga::finite(d.toFloat()) : 0.0; }
std::string amountText(const rt::Value& d) { return d.isNumber() ? d.toString() : "0"; }

// The EMP alert: its sound and the "[EMP DAMAGE]" notice rising over the HUD.
void empAlert() {
  playOn(ids::AlertSound, 19);
  if (ActorPtr n = notice(ids::EnergyNoticeLabel, 365, 320, "interface_front", "[EMP DAMAGE]"))
    n->moveTo(365, 265, 0.5, tw::Expo::easeOut);
}

}  // namespace

// Gains are multiplied by the combo, but a combo of 0 counts as 1 so that the gain is not lost: 3
// points give 3 at combo 0 or 1, and 12 at combo 4.
void Self::reputationGain(double v) {
  const double combo = ga::number(ga::COMBO);
  ga::add(ga::Reputation, combo == 0 ? v : v * combo);
}

void Self::floatingNumber(const std::string& text, int type) {
  if (!actor) return;
  if (ActorPtr n = notice(type, actor->getX(), actor->getY(), "front", text)) n->moveBy(0, -32, 1.0, tw::Expo::easeOut);
}

// Turns an EMP hit into energy and reputation, and returns true if it did. It needs the
// EnergyEater and ShipIsUpdating flags, a BulletType of "emp" and at least 1 energy of room below
// the cap; otherwise it changes nothing.
bool Self::energyEater(const ActorPtr& other, const rt::Value& damage) {
  const double cap = ga::number(ga::ShipEnergyCap);
  const rt::Value kind = other->getActorValue("BulletType");
  if (!ga::isTrue(ga::EnergyEater) || !(kind.isText() && kind.text() == "emp") || !ga::isTrue(ga::ShipIsUpdating) ||
      !(ga::number(ga::ShipEnergy) <= cap - 1))
    return false;
  shake(0.002);
  const double d = amount(damage);
  Script::playSound(Script::getSound(EnergySound));
  reputationGain(d);
  // With a cap of 10 and 8 energy, 2 damage fits and shows "+2", while 3 sets the energy to the
  // cap. Reputation was paid for the whole damage in both cases.
  if (d <= cap - ga::number(ga::ShipEnergy)) {
    ga::add(ga::ShipEnergy, d);
    floatingNumber("+" + amountText(damage), FloatingNotice);
  } else {
    ga::copy(ga::ShipEnergy, ga::ShipEnergyCap);
    floatingNumber("FULL", FloatingNotice);
  }
  return true;
}

// Takes a contact through its filters in order: contact group, scene state, stealth, shield, then
// the contact count. deathCheck runs after each contact that gets past stealth and shield, even a
// harmless one, so a hull lowered elsewhere is noticed here too.
void Self::hitBy(Hit from, const orlinth::Collision& c) {
  const ActorPtr other = c.otherActor;
  if (!actor || !other) return;
  if (from == Hit::EnemyShip && touchingGroup(*this, c) != EnemyShots) return;
  if (Script::isTransitioning() || ga::isTrue(ga::JUMPINGOUT)) return;
  if (ga::isTrue(ga::StealthSystemUP)) return;
  const rt::Value damage = other->getActorValue("damage");
  if (ga::isTrue(ga::ShieldUP)) {
    if (from == Hit::Hazard) return;
    // Contacts on the shield use up the count as well, so if the shield drops before the count is
    // reset, the next contact does no harm.
    put(_onlyhitonce, "_onlyhitonce", _onlyhitonce + 1);
    if (from != Hit::Explosion) energyEater(other, damage);
    return;
  }
  put(_onlyhitonce, "_onlyhitonce", _onlyhitonce + 1);
  const bool shotHarms = from != Hit::EnemyShot || (damage.isNumber() && damage.toFloat() >= 1);
  // The count was raised just above, so 1 means the first contact since its reset, and later ones
  // are skipped. Hazards stop here without damage, and firstTouch is asked last, for explosions
  // that passed the other tests.
  if (_onlyhitonce <= 1 && shotHarms && from != Hit::Hazard && (from != Hit::Explosion || fx::firstTouch(other, actor))) {
    const rt::Value kind = other->getActorValue(from == Hit::Explosion ? "ExplosionType" : "BulletType");
    if (kind.isText()) applyKind(from, kind.text(), other, damage);
  }
  deathCheck();
}

// Spends the hit by kind: "emp" takes energy, "hull" and "hazard" take hull, "pierce" takes hull
// and scrap. Any other kind, and "pierce" from an explosion, leaves the ship unchanged.
void Self::applyKind(Hit from, const std::string& kind, const ActorPtr& other, const rt::Value& damage) {
  const double d = amount(damage);
  const bool explosion = from == Hit::Explosion;
  if (kind == "emp") {
    // With the EnergyEater on, an enemy EMP shot ends here whatever energyEater returns, so at
    // full energy it neither feeds nor harms the ship. EMP from enemy ships and explosions still
    // drains energy.
    if (from == Hit::EnemyShot && ga::isTrue(ga::EnergyEater)) {
      energyEater(other, damage);
      return;
    }
    ga::add(ga::ShipEnergy, -d);
    _DamageState->set("emp", rt::Value(d));
    _customEvent_TakeDamageEffect();
    _customEvent_KineticEMP();
    if (!explosion) ga::set(ga::COMBO, 0);
    ga::add(ga::Reputation, -d);
    if (explosion) _customEvent_ship_is_updating();
    empAlert();
    floatingNumber("-" + amountText(damage), FloatingNotice);
    // The shot is not removed here; losing its fixtures is what stops it from touching the ship
    // again.
    if (from == Hit::EnemyShot && other->typeID == PassingEmpShot && other->physicsMode == 0) other->destroyFixtures();
    return;
  }
  const bool pierce = kind == "pierce" && !explosion;
  if (kind != "hull" && kind != "hazard" && !pierce) return;
  const rt::Value name = other->getActorValue("BulletName");
  put(_KillerActorNameLocal, "_KillerActorNameLocal", name.isNull() ? std::string() : name.toString());
  ga::add(ga::ShipHull, -d);
  if (kind == "hazard") _DamageState->set("hazard", rt::Value(d));
  if (pierce) {
    const int pieces = Script::randomInt(3, 6);
    for (int i = 0; i < pieces; ++i)
      if (ActorPtr bit = createOnLayer(ids::ScrapParticle, actor->getX(), actor->getY(), "front")) {
        // The pieces and the ship's own loss roll separate factors, so they need not add up: 2
        // damage costs 10 to 20 scrap, and a single piece is worth 10 to 20 too.
        bit->setActorValue("scrap", rt::Value(d * Script::randomInt(5, 10)));
        // Marks the piece as the ship's own: scrapPickup takes scrap whose mark is the text
        // "null", so it turns this one down.
        bit->setActorValue("self_scrap", "yes");
      }
    ga::add(ga::Scrap, -d * Script::randomInt(5, 10));
    _DamageState->set("pierce", rt::Value(d));
  }
  _customEvent_TakeDamageEffect();
  _customEvent_KineticEMP();
  if (!explosion) ga::set(ga::COMBO, 0);
  ga::add(ga::Reputation, -d);
  floatingNumber("-" + amountText(damage), HullDamageNotice);
  if (pierce && from == Hit::EnemyShot && other->typeID == PassingPierceShot && other->physicsMode == 0)
    other->destroyFixtures();
}

// Death takes two steps. A hull at or below the limit is first held at 0, and _LastHit is set 100
// ms later; a check after that which still finds the hull too low blows the ship up. With a limit
// of 0 and 2 hull, a hit of 5 leaves 0, and another hit 150 ms later kills. _LastHit is not
// cleared here, so a ship repaired in between gets no second hold.
void Self::deathCheck() {
  // A ship that has blown up is never held at 0 again.
  if (exploded_ || !ga::isNumber(ga::ShipHull) || !(ga::number(ga::ShipHull) <= _DeathHullExplode)) return;
  if (!_LastHit) {
    ga::setNumber(ga::ShipHull, 0);
    later(100, [this] { put(_LastHit, "_LastHit", true); });
    return;
  }
  ga::set(ga::KillerActorName, _KillerActorNameLocal);
  _customEvent_Explode();
}

void Self::energyPickup(const ActorPtr& pickup) {
  const rt::Value e = pickup->getActorValue("energy");
  shake(0.002);
  const double cap = ga::number(ga::ShipEnergyCap);
  // True when the whole pickup fits below the cap, not when the energy is full.
  const bool full = e.isNumber() && cap - ga::number(ga::ShipEnergy) >= e.toFloat();
  if (!ga::isTrue(ga::TUTORIAL)) {
    put(_achmovementcomboscount, "_achmovementcomboscount", _achmovementcomboscount + 1);
    if (_achmovementcomboscount >= 5) {
      ga::add(ga::AchMovementCombosNumb, 1);
      if (ga::number(ga::AchMovementCombosNumb) >= 9) Script::shoutToScene(Design_536_536_achievements::ach_movement_combos);
      put(_achmovementcomboscount, "_achmovementcomboscount", 1.0);
    }
  }
  playOn(EnergySound, 13);
  if (full) ga::add(ga::ShipEnergy, amount(e));
  else ga::copy(ga::ShipEnergy, ga::ShipEnergyCap);
  reputationGain(amount(e));
  floatingNumber(full ? "+" + amountText(e) : "FULL", FloatingNotice);
}

void Self::scrapPickup(const ActorPtr& pickup) {
  // Stealth ends before the scrap is looked at, so a piece that is then turned down still ends it.
  if (ga::isTrue(ga::StealthSystemUP)) _customEvent_StealthSystemDown();
  const rt::Value self = pickup->getActorValue("self_scrap");
  if (!self.isText() || self.text() != "null") return;
  if (ga::isTrue(ga::JUMPINGOUT)) ga::set(ga::AchNotCheatingBool, true);
  shake(0.002);
  playOn(ScrapSound, 14);
  const rt::Value s = pickup->getActorValue("scrap");
  ga::add(ga::Scrap, amount(s));
  if (!ga::isTrue(ga::TUTORIAL)) ga::add(ga::TotalScrapCOLLECTED, amount(s));
  reputationGain(amount(s));
  floatingNumber("+" + amountText(s), ScrapGainNotice);
}

void Self::_customEvent_TakeDamageEffect() {
  if (!actor) return;
  _customEvent_update_status_effect();
  Script::playSoundOnChannel(_Somdecoliso, 15);
  actor->setFilter(onlyFilter(Script::createBrightnessFilter(50)));
  actor->say(Design_48_48_TrueFlickerOnCollision::NAME, Design_48_48_TrueFlickerOnCollision::Flicker, {});
  shake(0.02);
  later(110, [this] { _customEvent_update_status_effect(); });
}

// About half the calls do nothing. The others take 1 energy directly, without hitBy, so shield,
// stealth, combo and reputation play no part here.
void Self::_customEvent_Take_AMBIENT_EMP_damage() {
  if (!actor || Script::randomInt(0, 1) == 1) return;
  ga::add(ga::ShipEnergy, -1);
  _DamageState->set("emp", rt::Value(1));
  _customEvent_TakeDamageEffect();
  floatingNumber("-1", FloatingNotice);
  empAlert();
}

void Self::_customEvent_Explode() {
  // Once only: a second cause of death in the same moment (toxic damage and a hit) finds the ship gone.
  if (!actor || !actor->isAlive() || ga::isTrue(ga::SHIPISDEAD) || exploded_) return;
  exploded_ = true;
  ga::set(ga::KillerActorName, _KillerActorNameLocal);
  _customEvent_Reset_Accessorie_Atributes();
  if (ga::textIs(ga::AmbientType, "nebula") && _ScreenBlacknessInstance) {
    Script::fadeImageTo(_ScreenBlacknessInstance, 0, 0.4, tw::Expo::easeOut);
    auto overlay = _ScreenBlacknessInstance;
    later(500, [overlay] { Script::attachImageToLayer(overlay, 1, "interface_0", 0, 0, 2); });
  }
  Script::startShakingScreen(0.02, ga::stepTime() * 0.5);
  playOn(ShipExplosionSound, 15);
  // The centre is read now because the ship is moved away below, before the debris timer runs.
  const double cx = actor->getXCenter(), cy = actor->getYCenter();
  later(20, [cx, cy] {
    const int n = Script::randomInt(1, 3) + 6;
    for (int i = 0; i < n; ++i)
      Script::createRecycledActor(Script::getActorType(ExplosionDebris), cx - 8, cy - 8, Script::FRONT);
  });
  put(_CreateATKatX, "_CreateATKatX", actor->getX() - 16);
  put(_CreateATKatY, "_CreateATKatY", actor->getY());
  const int blast = ga::textIs(ga::EventType, "eject") ? EjectExplosion : ids::BigExplosion;
  Script::createRecycledActor(Script::getActorType(blast), _CreateATKatX, _CreateATKatY, Script::FRONT);
  actor->disableActorDrawing();
  // The actor is kept, undrawn and off the board, rather than removed. Its position reads -32 from
  // here on, which is why the place of the blast was stored first.
  actor->setX(-32);
  actor->setY(-32);
  Script::sayToScene(Design_67_67_SceneStuff::NAME, Design_67_67_SceneStuff::TurnPass);
}

}  // namespace scripts
