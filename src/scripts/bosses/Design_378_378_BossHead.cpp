// "Boss Head": set-up, the frame's read-out, hover and sparks, the turn messages, damage by contact and the kill.
#include "scripts/bosses/Design_378_378_BossHead.h"

#include <cmath>

#include "orlinth/Engine.h"
#include "orlinth/behavior/Script.h"
#include "scripts/ActorFilter.h"
#include "scripts/GameAttributes.h"
#include "scripts/ScriptFunctions.h"
#include "scripts/bosses/BossParts.h"

namespace scripts {

using orlinth::ActorPtr;
using orlinth::Script;
using Self = Design_378_378_BossHead;
namespace bp = bossparts;

// ---- set-up ----

void Self::init() {
  put(_DamageState2, "_DamageState2", rt::newMap());
  put(_PirateEnergyCAP, "_PirateEnergyCAP", _PirateEnergy);
  actor->setActorValue("movable", false);
  const double cycles = ga::textIs("Boss Type", "a") || ga::textIs("Boss Type", "b") ? 15 : ga::textIs("Boss Type", "c") ? 5 : -1;
  if (cycles > 0) {
    put(_Cycles, "_Cycles", cycles);
    put(_CyclesMAX, "_CyclesMAX", _Cycles);
  }

  addWhenDrawingListener(actor, whileEnabled(this, [this](rt::Args a) { frame(a.empty() ? nullptr : a[0].as<orlinth::G>().get()); }));
  addMouseOverActorListener(actor, whileEnabled(this, [this](rt::Args a) {
                              if (a.empty() || a[0].toInt() != 1) return;
                              _customEvent_update_status_effect();
                              actor->setFilter(onlyFilter(Script::createBrightnessFilter(25)));
                            }));
  addMouseOverActorListener(actor, whileEnabled(this, [this](rt::Args a) {
                              if (!a.empty() && a[0].toInt() == -1) _customEvent_update_status_effect();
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
                         if (ActorPtr o = bp::otherOf(a); inGroup(o, bp::PlayerShotsGroup)) onShot(o);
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
  put(_LifeTEXT, "_LifeTEXT", _Life <= 0 ? std::string("0") : rt::Value(_Life).toString());
  if (!g) return;
  g->translateToScreen();
  Script::setDrawingLayer(1, "interface_front");
  if (!bp::readoutShown(*actor)) return;
  g->setFont(Script::getFont(bp::DamageFont));
  g->alpha = 0.5;
  const std::string text = "[" + _LifeTEXT + "h]";
  const double w = bp::widthIn(bp::DamageFont, text), h = bp::heightOf(bp::DamageFont);
  const double cx = actor->getXCenter(), cy = actor->getYCenter();
  g->fillRoundRect(cx - (w * 0.5 + 2), cy - (h * 0.5 + 3), w + 5, h, 7);
  g->alpha = 1;
  g->drawString(text, cx - (w * 0.5 - 1), cy - h);
}

void Self::rearmAfterStep(const rt::Value& updating) {
  const bool now = updating.isBool() && updating.boolValue();
  const bool ended = wasUpdating_ && !now;
  wasUpdating_ = now;
  // Only when the ship's step has just ended: a contact that lasts hits once per step, not once per frame.
  if (!ended || ga::isTrue("ship_is_updating")) return;
  if (_onlyhitonce >= 1) runLater(10, whileAlive(this, [this] { put(_onlyhitonce, "_onlyhitonce", 0.0); }), actor);
  if (_onlyhitonceExplosion >= 1)
    runLater(10, whileAlive(this, [this] { put(_onlyhitonceExplosion, "_onlyhitonceExplosion", 0.0); }), actor);
}

// ---- the turn ----

void Self::_customEvent_ActionPass() {
  if (_onlyhitonce >= 1) runLater(ga::stepMs(0.5), whileAlive(this, [this] { put(_onlyhitonce, "_onlyhitonce", 0.0); }), actor);
  if (_onlyhitonceExplosion >= 1)
    runLater(ga::stepMs(0.5), whileAlive(this, [this] { put(_onlyhitonceExplosion, "_onlyhitonceExplosion", 0.0); }), actor);
  if (!bp::has(_DamageState2, "emp") && _PirateEnergy >= 1) {
    put(_PirateEnergy, "_PirateEnergy", _PirateEnergy - 1);
    runLater(ga::stepMs(1), whileAlive(this, [this] { _customEvent_action(); }), actor);
  }
  _customEvent_update_status_effect();
}

void Self::_customEvent_UPDATE() {
  put(_damageperturn, "_damageperturn", true);
  if (bp::has(_DamageState2, "hazard")) {
    // A destroyed head takes no more toxic damage.
    if (!_DieonlyONCE && !dying_) {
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

void Self::_customEvent_update_status_effect() {
  runLater(coinToss(0.01, 0.02) * 1000, whileAlive(this, [this] { bp::statusTints(*actor, _DamageState2); }), actor);
}

// ---- damage ----

void Self::damage(const std::string& kind, const ActorPtr& source) {
  if (!intact()) return;
  const double d = bp::damageOf(source);
  if (kind == "hull" || kind == "pierce") {
    put(_Life, "_Life", _Life - d);
    _customEvent_TakeDamageEffect();
  } else if (kind == "emp") {
    put(_PirateEnergy, "_PirateEnergy", _PirateEnergy - d);
    _customEvent_TakeDamageEffect();
    bp::setStatus(_DamageState2, "emp", source->getActorValue("damage"));
  } else if (kind == "hazard") {
    put(_Life, "_Life", _Life - d);
    _customEvent_TakeDamageEffect();
    bp::setStatus(_DamageState2, "hazard", source->getActorValue("damage"));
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

void Self::onRam(const ActorPtr& ship) {
  const bool dash = ga::isTrue("Piercing Dash UP"), spiked = ga::isTrue("Spiked Hull");
  if (dash || spiked) {
    // Every contact of a ship that can hurt counts, so a ram that lasts hits once, whatever the gate says.
    put(_onlyhitonce, "_onlyhitonce", _onlyhitonce + 1);
    const std::string kind = bp::textOf(ship, "BulletType");
    if (_onlyhitonce <= 1 && intact()) {
      if (kind == "hull") {
        if (dash) {
          damage("hull", ship);
          ga::set("Piercing Dash UP", false);
        } else if (_damageperturn) {
          put(_damageperturn, "_damageperturn", false);
          damage("hull", ship);
        }
      } else if (kind == "emp" || kind == "hazard" || kind == "pierce") {
        damage(kind, ship);
        ga::set("Piercing Dash UP", false);
      }
    }
  }
  killCheck();
}

void Self::onShot(const ActorPtr& s) {
  put(_onlyhitonce, "_onlyhitonce", _onlyhitonce + 1);
  if (_onlyhitonce <= 1) damage(bp::textOf(s, "BulletType"), s);
  killCheck();
}

void Self::onExplosion(const ActorPtr& blast) {
  put(_onlyhitonceExplosion, "_onlyhitonceExplosion", _onlyhitonceExplosion + 1);
  if (_onlyhitonceExplosion <= 1) damage(bp::textOf(blast, "ExplosionType"), blast);
  killCheck();
}

void Self::onShield(const ActorPtr& shield) {
  if (!bp::offensiveShield(shield)) return;
  put(_onlyhitonce, "_onlyhitonce", _onlyhitonce + 1);
  if (_onlyhitonce <= 1 && _damageperturn && intact()) {
    put(_damageperturn, "_damageperturn", false);
    put(_Life, "_Life", _Life - bp::damageOf(shield));
    _customEvent_TakeDamageEffect();
  }
  killCheck();
}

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
}

RT_REGISTER {
  orlinth::ScriptClass<Self>()
      .behavior(Self::BEHAVIOR_ID, Self::NAME)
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
      .attr("Bullet X Position", &Self::_BulletXPosition, "number", 0.0)
      .attr("Bullet Y Position", &Self::_BulletYPosition, "number", 0.0)
      .attrAs("Dynamic Rotation", "_TurretScanRotation", &Self::_TurretScanRotation, "number", 0.0)
      .attrAs("Bullet TYPE", "_BulletTYPE2", &Self::_BulletTYPE2, "actortype", bossparts::PirateShotB)
      .attr("velocity", &Self::_velocity, "number", 1.0)
      .attr("Cycles", &Self::_Cycles, "number", 0.0)
      .attr("Cycles MAX", &Self::_CyclesMAX, "number", 0.0)
      .attr("Cycles Type", &Self::_CyclesType, "text", "even");
}

}  // namespace scripts
