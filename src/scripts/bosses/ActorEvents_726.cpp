// The final boss's battery: set-up, the frame's mirror and read-out, the turn messages, damage by contact and the
// destruction.
#include "scripts/bosses/ActorEvents_726.h"

#include <cmath>

#include "orlinth/Engine.h"
#include "orlinth/behavior/Script.h"
#include "scripts/ActorFilter.h"
#include "scripts/GameAttributes.h"
#include "scripts/ScriptFunctions.h"
#include "scripts/bosses/BossParts.h"
#include "scripts/bosses/PartContacts.h"

namespace scripts {

using orlinth::ActorPtr;
using orlinth::Script;
using Self = ActorEvents_726;
namespace bp = bossparts;

namespace {

// The hit counters in the order the re-arms walk them.
constexpr double Self::*kCounters[] = {&Self::_onlyhitonce, &Self::_onlyhitonceExplosion, &Self::_onlyhitonceShield,
                                       &Self::_onlyhitonceShip, &Self::_onlyhitoncesword};
constexpr const char* kCounterNames[] = {"_onlyhitonce", "_onlyhitonceExplosion", "_onlyhitonceShield",
                                         "_onlyhitonceShip", "_onlyhitoncesword"};

double whole(double v) { return std::floor(v + 0.5); }

}  // namespace

// ---- set-up ----

void Self::init() {
  if (ga::textIs("Dificulty MODE", "hard")) put(_Life, "_Life", 16.0);
  put(_DamageState2, "_DamageState2", rt::newMap());
  put(_PirateEnergyCAP, "_PirateEnergyCAP", _PirateEnergy);
  put(_maxlife, "_maxlife", _Life);
  actor->setActorValue("movable", false);
  actor->setActorValue("name", std::string("Batterie"));
  actor->setActorValue("hull", _Life);
  actor->setActorValue("energy", _PirateEnergy);
  actor->setActorValue("damage", 0);

  runLater(10, whileAlive(this, [this] { mirror(); }), actor);
  addWhenDrawingListener(actor, whileEnabled(this, [this](rt::Args a) { frame(a.empty() ? nullptr : a[0].as<orlinth::G>().get()); }));
  addMouseOverActorListener(actor, whileEnabled(this, [this](rt::Args a) {
                              if (a.empty() || a[0].toInt() != 1) return;
                              _customEvent_update_status_effect();
                              ga::set("NoToolTip", true);
                              actor->setFilter(onlyFilter(Script::createBrightnessFilter(25)));
                            }));
  addMouseOverActorListener(actor, whileEnabled(this, [this](rt::Args a) {
                              if (a.empty() || a[0].toInt() != -1) return;
                              _customEvent_update_status_effect();
                              ga::set("NoToolTip", false);
                            }));
  runPeriodically(200, whileEnabled(this, [this] {
                    if (bp::has(_DamageState2, "emp")) bp::empSparks(whole(actor->getX(false)), whole(actor->getY(false)));
                  }),
                  actor);
  addPropertyChangeListener("_shipisupdating", rt::Value(),
                            whileEnabled(this, [this](rt::Args a) { rearmAfterStep(a.empty() ? rt::Value() : a[0]); }));
  const auto inGroup = [](const ActorPtr& o, int g) { return o && o->getGroupID() == g; };
  addCollisionListener(actor, whileEnabled(this, [this, inGroup](rt::Args a) {
                         if (ActorPtr o = bp::otherOf(a); inGroup(o, bp::PlayersGroup)) onRam(o);
                       }));
  addCollisionListener(actor, whileEnabled(this, [this, inGroup](rt::Args a) {
                         if (ActorPtr o = bp::otherOf(a); inGroup(o, bp::PlayerShotsGroup) && o->typeID != bp::KnightSword) onShot(o);
                       }));
  addCollisionListener(actor, whileEnabled(this, [this](rt::Args a) {
                         if (ActorPtr o = bp::otherOf(a); o && o->typeID == bp::KnightSword) onSword(o);
                       }));
  addCollisionListener(actor, whileEnabled(this, [this, inGroup](rt::Args a) {
                         if (ActorPtr o = bp::otherOf(a); inGroup(o, bp::ExplosionsGroup)) onExplosion(o);
                       }));
  addCollisionListener(actor, whileEnabled(this, [this, inGroup](rt::Args a) {
                         if (ActorPtr o = bp::otherOf(a); inGroup(o, bp::ShipShieldsGroup)) onShield(o);
                       }));
}

const char* Self::batteryAttribute() const {
  const rt::Value n = actor ? actor->getActorValue("BatteryNumber") : rt::Value();
  if (!n.isNumber()) return nullptr;
  if (n.toFloat() == 1) return "BossBattery1";
  if (n.toFloat() == 2) return "BossBattery2";
  return nullptr;
}

void Self::mirror() {
  if (const char* name = batteryAttribute()) ga::setNumber(name, _Life);
}

// ---- every frame ----

void Self::frame(orlinth::G* g) {
  put(_shipisupdating, "_shipisupdating", ga::isTrue("ship_is_updating"));
  if (actor->isAlive() && !_DieonlyONCE) mirror();
  // Bands by "at or below", so that a fractional hull never falls between two of them.
  if (!_DieonlyONCE) {
    if (_Life > 8) actor->setAnimation("dmg0");
    else if (_Life > 5) actor->setAnimation("dmg1");
    else if (_Life > 2) actor->setAnimation("dmg2");
    else if (_Life > 0) actor->setAnimation("dmg3");
  }
  put(_LifeTEXT, "_LifeTEXT",
      _Life > 0 ? "[BATTERY HULL = " + rt::Value(_Life).toString() + "h]" : std::string("[BATTERY DESTROYED]"));
  if (g) readout(*g);
}

void Self::readout(orlinth::G& g) {
  g.translateToScreen();
  Script::setDrawingLayer(1, "interface_front");
  if (!bp::readoutShown(*actor)) return;
  const std::string life = rt::Value(_Life).toString();
  const double cx = actor->getXCenter(), cy = actor->getYCenter();
  g.setFont(Script::getFont(bp::DamageFont));
  g.alpha = 0.7;
  const double h = bp::heightOf(bp::DamageFont);
  const double wU = bp::widthIn(bp::DamageFont, "[ENERGY SUPPLY = " + life + "e]");
  const double wM = bp::widthIn(bp::DamageFont, "[Energy Supply = " + life + "e]");
  g.fillRoundRect(cx - (wU / 2 + 2), cy - (h / 2 + 4), wM + 5, 1.5 * h, 7);
  g.alpha = 1;
  const double wL = bp::widthIn(bp::DamageFont, _LifeTEXT);
  g.drawString(_LifeTEXT, cx - (wL / 2 - 1), cy - h);
  g.setFont(Script::getFont(bp::ActionBarFont));
  const std::string supply = "[ENERGY SUPPLY = " + life + "e]";
  const double h2 = bp::heightOf(bp::ActionBarFont), w2 = bp::widthIn(bp::ActionBarFont, supply);
  g.drawString(supply, cx - (w2 / 2 - 1), cy - h2 + 10);
}

void Self::rearmAfterStep(const rt::Value& updating) {
  const bool now = updating.isBool() && updating.boolValue();
  const bool ended = wasUpdating_ && !now;
  wasUpdating_ = now;
  // Only when the ship's step has just ended: a contact that lasts hits once per step, not once per frame.
  if (!ended || ga::isTrue("ship_is_updating")) return;
  for (size_t i = 0; i < std::size(kCounters); ++i)
    if (this->*kCounters[i] >= 1) runLater(10, whileAlive(this, [this, i] { put(this->*kCounters[i], kCounterNames[i], 0.0); }), actor);
}

// ---- the turn ----

void Self::_customEvent_ActionPass() {
  for (size_t i = 0; i < 4; ++i)
    if (this->*kCounters[i] >= 1)
      runLater(ga::stepMs(0.5), whileAlive(this, [this, i] { put(this->*kCounters[i], kCounterNames[i], 0.0); }), actor);
  if (_onlyhitoncesword >= 1) runLater(10, whileAlive(this, [this] { put(_onlyhitoncesword, "_onlyhitoncesword", 0.0); }), actor);
  _customEvent_update_status_effect();
}

void Self::_customEvent_update_status_effect() {
  runLater(coinToss(0.01, 0.02) * 1000, whileAlive(this, [this] { bp::statusTints(*actor, _DamageState2); }), actor);
}

void Self::_customEvent_UPDATE() {
  put(_damageperturn, "_damageperturn", true);
  if (bp::has(_DamageState2, "hazard")) {
    // A destroyed battery takes no more toxic damage: its hull stays at 0.
    if (intact()) {
      _customEvent_TakeDamageEffect();
      put(_Life, "_Life", _Life - 1);
      if (_Life <= 0) _customEvent_die();
    }
    bp::countDown(*actor, _DamageState2, "hazard");
  }
  if (bp::has(_DamageState2, "emp")) {
    put(_PirateEnergy, "_PirateEnergy", 0.0);
    bp::countDown(*actor, _DamageState2, "emp");
    return;
  }
  if (!actor->isAlive()) return;
  put(_PirateEnergy, "_PirateEnergy", _PirateEnergyCAP);
  if (_Life >= 1 && !_DieonlyONCE)
    createOnLayer(bp::EnergySupplyPulse, whole(actor->getX(false)), whole(actor->getY(false)), "front");
}

// ---- damage ----

void Self::hit(double d) {
  if (!intact()) return;
  put(_Life, "_Life", _Life - d);
  _customEvent_TakeDamageEffect();
}

void Self::kindHit(const std::string& kind, const ActorPtr& source) {
  if (kind == "hull" || kind == "pierce") {
    hit(bp::damageOf(source));
  } else if (kind == "emp" || kind == "hazard") {
    hit(bp::damageOf(source));
    bp::setStatus(_DamageState2, kind.c_str(), source->getActorValue("damage"));
  }
}

void Self::killCheck() {
  if (!(_Life <= 0) || dying_ || _DieonlyONCE) return;
  // One reward per destruction, however many contacts report it before the reward runs.
  dying_ = true;
  runLater(10, whileAlive(this, [this] {
             bp::payKill(_maxlife);
             _customEvent_die();
           }),
           actor);
}

void Self::onRam(const ActorPtr& ship) { bp::PartContacts<Self>::ram(*this, ship); }
void Self::onShot(const ActorPtr& shot) { bp::PartContacts<Self>::shot(*this, shot); }
void Self::onExplosion(const ActorPtr& blast) { bp::PartContacts<Self>::explosion(*this, blast); }
void Self::onSword(const ActorPtr& sword) { bp::PartContacts<Self>::sword(*this, sword); }
void Self::onShield(const ActorPtr& shield) { bp::PartContacts<Self>::shield(*this, shield); }

void Self::_customEvent_TakeDamageEffect() {
  _customEvent_update_status_effect();
  bp::hitSpark(whole(actor->getX(false)), whole(actor->getY(false)), actor->getWidth());
  if (_Somdecoliso) Script::playSoundOnChannel(_Somdecoliso, 20);
  runLater(coinToss(0.03, 0.04) * 1000,
           whileAlive(this, [this] { actor->setFilter(onlyFilter(Script::createBrightnessFilter(70))); }), actor);
  runLater(coinToss(0.15, 0.18) * 1000, whileAlive(this, [this] { _customEvent_update_status_effect(); }), actor);
}

void Self::_customEvent_Take_AMBIENT_EMP_damage() {
  if (Script::randomInt(0, 1) == 1) return;
  put(_PirateEnergy, "_PirateEnergy", _PirateEnergy - 1);
  _customEvent_TakeDamageEffect();
  bp::setStatus(_DamageState2, "emp", rt::Value(1));
}

void Self::_customEvent_die() {
  if (_DieonlyONCE) return;
  put(_DieonlyONCE, "_DieonlyONCE", true);
  if (!actor->isAlive()) return;
  put(_Life, "_Life", 0.0);
  if (const char* name = batteryAttribute()) ga::setNumber(name, 0);
  Script::playSoundOnChannel(Script::getSound(bp::ExplosionSound), static_cast<int>(coinToss(16, 17)));
  actor->setAnimation("die");
  const double x = whole(actor->getX(false)), y = whole(actor->getY(false));
  Script::createRecycledActor(Script::getActorType(bp::BatteryBlast), x, y, Script::FRONT);
  bp::debris(actor->getXCenter(), actor->getYCenter());
}

RT_REGISTER {
  orlinth::ScriptClass<Self>()
      .eventSheet(Self::TYPE_ID, Self::NAME)
      .attrAs("Damage State", "_DamageState2", &Self::_DamageState2, "map")
      .attr("Pirate Energy CAP", &Self::_PirateEnergyCAP, "number", 9.0)
      .attr("Pirate Energy", &Self::_PirateEnergy, "number", 9.0)
      .attrAs("ship_is_updating", "_shipisupdating", &Self::_shipisupdating, "boolean", false)
      .attr("Life", &Self::_Life, "number", 9.0)
      .attr("Life TEXT", &Self::_LifeTEXT, "text", "")
      .attr("Die only ONCE", &Self::_DieonlyONCE, "boolean", false)
      .attr("damage per turn", &Self::_damageperturn, "boolean", true)
      .attr("only hit once", &Self::_onlyhitonce, "number", 0.0)
      .attr("only hit once Explosion", &Self::_onlyhitonceExplosion, "number", 0.0)
      .attrAs("Som de colisão", "_Somdecoliso", &Self::_Somdecoliso, "sound", bossparts::CollisionSound)
      .attr("max life", &Self::_maxlife, "number", 0.0)
      .attr("only hit once Shield", &Self::_onlyhitonceShield, "number", 0.0)
      .attr("only hit once Ship", &Self::_onlyhitonceShip, "number", 0.0)
      .attr("only hit once sword", &Self::_onlyhitoncesword, "number", 0.0);
}

}  // namespace scripts
