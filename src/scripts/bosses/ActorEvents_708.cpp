// The final boss's engine: set-up, the frame's band and read-out, the turn messages, damage by contact, the
// destruction and the way inside through the wreck.
#include "scripts/bosses/ActorEvents_708.h"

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
using Self = ActorEvents_708;
namespace bp = bossparts;

namespace {

constexpr double Self::*kCounters[] = {&Self::_onlyhitonce, &Self::_onlyhitonceExplosion, &Self::_onlyhitonceShield,
                                       &Self::_onlyhitonceShip, &Self::_onlyhitoncesword};
constexpr const char* kCounterNames[] = {"_onlyhitonce", "_onlyhitonceExplosion", "_onlyhitonceShield",
                                         "_onlyhitonceShip", "_onlyhitoncesword"};

}  // namespace

// ---- set-up ----

void Self::init() {
  if (ga::textIs("Dificulty MODE", "hard")) put(_Life, "_Life", 12.0);
  put(_DamageState2, "_DamageState2", rt::newMap());
  put(_PirateEnergyCAP, "_PirateEnergyCAP", _PirateEnergy);
  actor->setActorValue("movable", false);
  actor->setActorValue("name", std::string("Engine"));
  actor->setActorValue("hull", _Life);
  actor->setActorValue("energy", _PirateEnergy);
  actor->setActorValue("damage", 0);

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
                    if (bp::has(_DamageState2, "emp")) bp::empSparks(actor->getX(), actor->getY());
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

// ---- every frame ----

void Self::frame(orlinth::G* g) {
  put(_shipisupdating, "_shipisupdating", ga::isTrue("ship_is_updating"));
  // Bands by "at or below", so that a fractional hull never falls between two of them; above 9 (a hard engine's
  // start) no band shows yet.
  if (_Life <= 9 && _Life > 6) actor->setAnimation("dam0");
  else if (_Life <= 6 && _Life > 3) actor->setAnimation("dam1");
  else if (_Life <= 3 && _Life > 0) actor->setAnimation("dam2");
  if (_Life <= 0 || _DieonlyONCE) {
    put(_LifeTEXT, "_LifeTEXT", std::string("[HULL BREACH]"));
    actor->setAnimation("dam3");
  } else {
    put(_LifeTEXT, "_LifeTEXT", "[ENGINE HULL = " + rt::Value(_Life).toString() + "h]");
  }
  if (!g) return;
  g->translateToScreen();
  Script::setDrawingLayer(1, "interface_front");
  if (!bp::readoutShown(*actor)) return;
  g->setFont(Script::getFont(bp::DamageFont));
  g->alpha = 0.5;
  const double w = bp::widthIn(bp::DamageFont, _LifeTEXT), h = bp::heightOf(bp::DamageFont);
  const double cx = actor->getXCenter(), cy = actor->getYCenter();
  g->fillRoundRect(cx - (w / 2 + 2), cy - (h / 2 + 4), w + 5, h, 7);
  g->alpha = 1;
  g->drawString(_LifeTEXT, cx - (w / 2 - 1), cy - h);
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
    // A wreck takes no more toxic damage.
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
  } else {
    put(_PirateEnergy, "_PirateEnergy", _PirateEnergyCAP);
  }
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
  dying_ = true;
  runLater(10, whileAlive(this, [this] {
             bp::payKill(_maxlife);
             _customEvent_die();
           }),
           actor);
}

void Self::onRam(const ActorPtr& ship) {
  if (_DieonlyONCE) {
    // The ship flies into the wreck: the way inside the boss.
    if (Script::isTransitioning()) return;
    ga::set("BossAmbient", "final_boss");
    switchSceneWithFades(bp::EnterBossScene, 0.5, 0x000000, 2.0, 0x000000);
    return;
  }
  bp::PartContacts<Self>::ram(*this, ship);
}
void Self::onShot(const ActorPtr& shot) { bp::PartContacts<Self>::shot(*this, shot); }
void Self::onExplosion(const ActorPtr& blast) { bp::PartContacts<Self>::explosion(*this, blast); }
void Self::onSword(const ActorPtr& sword) { bp::PartContacts<Self>::sword(*this, sword); }
void Self::onShield(const ActorPtr& shield) { bp::PartContacts<Self>::shield(*this, shield); }

void Self::_customEvent_TakeDamageEffect() {
  _customEvent_update_status_effect();
  bp::hitSpark(actor->getX(), actor->getY(), actor->getWidth());
  if (_Somdecoliso) Script::playSoundOnChannel(_Somdecoliso, 20);
  runLater(coinToss(0.03, 0.04) * 1000, whileAlive(this, [this] { actor->setFilter(onlyFilter(Script::createBrightnessFilter(70))); }), actor);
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
  Script::playSoundOnChannel(Script::getSound(bp::ExplosionSound), static_cast<int>(coinToss(16, 17)));
  const double x = actor->getX(), y = actor->getY();
  if (actor->isAlive()) {
    Script::createRecycledActor(Script::getActorType(bp::BigExplosion), x, y, Script::FRONT);
    bp::debris(actor->getXCenter(), actor->getYCenter());
  }
  createOnLayer(bp::EngineBreachMark, x, y + 32, "front");
  actor->setAnimation("dam3");
  runLater(500, whileAlive(this, [this] { banner(); }), actor);
}

void Self::banner() {
  if (ActorPtr b = createOnLayer(bp::BannerLabel, Script::getScreenWidth() * 0.5 - 84, 96, "interface_front2"))
    b->setActorValue("text", std::string("/// GET INSIDE \\\\\\"));
}

RT_REGISTER {
  orlinth::ScriptClass<Self>()
      .eventSheet(Self::TYPE_ID, Self::NAME)
      .attr("Life", &Self::_Life, "number", 9.0)
      .attr("Pirate Energy", &Self::_PirateEnergy, "number", 9.0)
      .attr("Life TEXT", &Self::_LifeTEXT, "text", "")
      .attrAs("Damage State", "_DamageState2", &Self::_DamageState2, "map")
      .attr("Pirate Energy CAP", &Self::_PirateEnergyCAP, "number", 9.0)
      .attr("damage per turn", &Self::_damageperturn, "boolean", true)
      .attrAs("Have Shield?", "_HaveShield", &Self::_HaveShield, "boolean", false)
      .attr("only hit once", &Self::_onlyhitonce, "number", 0.0)
      .attr("only hit once Explosion", &Self::_onlyhitonceExplosion, "number", 0.0)
      .attrAs("ship_is_updating", "_shipisupdating", &Self::_shipisupdating, "boolean", false)
      .attrAs("Som de colisão", "_Somdecoliso", &Self::_Somdecoliso, "sound", bossparts::CollisionSound)
      .attr("max life", &Self::_maxlife, "number", 0.0)
      .attr("Die only ONCE", &Self::_DieonlyONCE, "boolean", false)
      .attr("only hit once Shield", &Self::_onlyhitonceShield, "number", 0.0)
      .attr("only hit once Ship", &Self::_onlyhitonceShip, "number", 0.0)
      .attr("only hit once sword", &Self::_onlyhitoncesword, "number", 0.0);
}

}  // namespace scripts
