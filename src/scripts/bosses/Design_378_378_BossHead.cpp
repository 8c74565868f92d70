// "Boss Head": set-up, the frame's read-out, hover and sparks, the turn messages, damage by contact and the kill.
#include "scripts/bosses/Design_378_378_BossHead.h"

#include <cmath>

#include "orlinth/Engine.h"
#include "orlinth/behavior/Script.h"
#include "scripts/ActorFilter.h"
#include "scripts/GameAttributes.h"
#include "scripts/ScriptFunctions.h"
#include "scripts/bosses/BossPartAttributes.h"
#include "scripts/bosses/BossParts.h"

namespace scripts {

using orlinth::ActorPtr;
using orlinth::Script;
using Self = Design_378_378_BossHead;
namespace bp = bossparts;
using Part = bp::Part<Self>;

// The table in all() starts with this counter, so any change to it reaches the shots, the ram and
// the shield together.
const bp::Counter<Self> Self::Counters::ram{&Self::_onlyhitonce, "_onlyhitonce"};
// Copied from ram, so it has to stay defined below it: statics of one source file are initialised
// in the order they are defined.
const bp::Counter<Self> Self::Counters::shield = ram;

std::span<const bp::Counter<Self>> Self::Counters::all() {
  // A function-local static, because the returned span only points at the array. The shield has no
  // entry of its own since it is the same counter as ram and would otherwise be listed twice.
  static const bp::Counter<Self> counters[] = {ram, {&Self::_onlyhitonceExplosion, "_onlyhitonceExplosion"}};
  return counters;
}

// ---- set-up ----

void Self::init() {
  put(_DamageState2, "_DamageState2", rt::newMap());
  // The cap is the energy the head starts with; the UPDATE message refills to exactly this value.
  put(_PirateEnergyCAP, "_PirateEnergyCAP", _PirateEnergy);
  actor->setActorValue("movable", false);
  // Kinds "a" and "b" get 15, "c" gets 5; with -1 the attribute values stay as they were set.
  const double cycles = ga::textIs(ga::BossType, "a") || ga::textIs(ga::BossType, "b") ? 15 : ga::textIs(ga::BossType, "c") ? 5 : -1;
  if (cycles > 0) {
    // The counter starts at its maximum, so the first action wraps it to 0, an even count, instead
    // of moving on to 16.
    put(_Cycles, "_Cycles", cycles);
    put(_CyclesMAX, "_CyclesMAX", _Cycles);
  }

  Part::listen(*this);
}

// ---- every frame ----

void Self::frame(orlinth::G* g) {
  put(_shipisupdating, "_shipisupdating", ga::isTrue(ga::ShipIsUpdating));
  // Damage can push the hull below zero; the read-out then shows "0", not a negative number.
  put(_LifeTEXT, "_LifeTEXT", _Life <= 0 ? std::string("0") : rt::Value(_Life).toString());
  // The two values above are refreshed even when there is nothing to draw on.
  if (!g) return;
  g->translateToScreen();
  Script::setDrawingLayer(1, "interface_front");
  if (!bp::readoutShown(*actor)) return;
  g->setFont(Script::getFont(bp::DamageFont));
  g->alpha = 0.5;
  const std::string text = "[" + _LifeTEXT + "h]";
  const double w = bp::widthIn(bp::DamageFont, text), h = bp::heightOf(bp::DamageFont);
  const double cx = actor->getXCenter(), cy = actor->getYCenter();
  // The box reaches from 2 left to 3 right of the text's width: with w = 40 it spans cx - 22 to cx
  // + 23, and the text starts at cx - 19. Half alpha applies to the box only, so it is set back to
  // 1 before the text.
  g->fillRoundRect(cx - (w * 0.5 + 2), cy - (h * 0.5 + 3), w + 5, h, 7);
  g->alpha = 1;
  g->drawString(text, cx - (w * 0.5 - 1), cy - h);
}

std::pair<double, double> Self::effectCorner() const { return {actor->getX(), actor->getY()}; }

// ---- the turn ----

void Self::_customEvent_ActionPass() {
  Part::rearmAfterPass(*this);
  // Acting costs one energy, paid now, while the action itself runs a step later. An "emp" status
  // or less than 1 energy skips the action for this pass.
  if (!bp::has(_DamageState2, "emp") && _PirateEnergy >= 1) {
    put(_PirateEnergy, "_PirateEnergy", _PirateEnergy - 1);
    runLater(ga::stepMs(1), whileAlive(this, [this] { _customEvent_action(); }), actor);
  }
  // Refreshed last, so the "emp" test above sees the status before this call can change it.
  _customEvent_update_status_effect();
}

void Self::_customEvent_UPDATE() {
  // Energy jumps straight to the cap, but only when the status step reports false; otherwise it
  // stays as it is.
  if (!Part::statusStep(*this)) put(_PirateEnergy, "_PirateEnergy", _PirateEnergyCAP);
}

void Self::_customEvent_update_status_effect() { Part::refreshStatus(*this); }

// ---- damage ----

// A destroyed head takes its hits as before.
void Self::damageStep(const std::string& kind, const ActorPtr& source) {
  const double d = bp::damageOf(source);
  if (kind == "hull" || kind == "pierce") {
    put(_Life, "_Life", _Life - d);
    _customEvent_TakeDamageEffect();
  } else if (kind == "emp") {
    // An "emp" hit drains energy and leaves the hull alone. The result may go negative, 2 - 3 = -1
    // for instance, which fails the "at least 1" test of the next pass.
    put(_PirateEnergy, "_PirateEnergy", _PirateEnergy - d);
    _customEvent_TakeDamageEffect();
    // The status stores the source's own "damage" value, not the amount d that was subtracted
    // above. A kind not named in this chain changes nothing and gives no feedback.
    bp::setStatus(_DamageState2, "emp", source->getActorValue("damage"));
  } else if (kind == "hazard") {
    put(_Life, "_Life", _Life - d);
    _customEvent_TakeDamageEffect();
    bp::setStatus(_DamageState2, "hazard", source->getActorValue("damage"));
  }
}

void Self::onRam(const ActorPtr& ship) { Part::ram(*this, ship); }
void Self::onShot(const ActorPtr& shot) { Part::shot(*this, shot); }
void Self::onExplosion(const ActorPtr& blast) { Part::explosion(*this, blast); }
void Self::onShield(const ActorPtr& shield) { Part::shield(*this, shield); }

void Self::_customEvent_TakeDamageEffect() { Part::feedback(*this); }

void Self::_customEvent_Take_AMBIENT_EMP_damage() { Part::ambientEmp(*this); }

void Self::_customEvent_die() {
  // Repeated calls stop here, so the explosion sound plays once per head, on channel 16 or 17.
  if (_DieonlyONCE) return;
  put(_DieonlyONCE, "_DieonlyONCE", true);
  Script::playSoundOnChannel(Script::getSound(bp::ExplosionSound), static_cast<int>(coinToss(16, 17)));
}

RT_REGISTER {
  orlinth::ScriptClass<Self> c;
  c.behavior(Self::BEHAVIOR_ID, Self::NAME);
  bossparts::declareState(c)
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
