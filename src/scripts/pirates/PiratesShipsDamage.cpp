// "Pirates Ships": the damage it takes by contact, the hit feedback, the shield break, the storm's EMP, the kill
// reward and the last act and explosion of a dying ship.
#include <cmath>

#include "app/ScaleUtils.h"
#include "orlinth/behavior/Script.h"
#include "platform/tween/Easing.h"
#include "scripts/ActorFilter.h"
#include "scripts/GameAttributes.h"
#include "scripts/ScriptFunctions.h"
#include "scripts/combat/Design_67_67_SceneStuff.h"
#include "scripts/pirates/Design_43_43_PiratesShips.h"
#include "scripts/pirates/PirateIds.h"
#include "scripts/achievements/Design_536_536_achievements.h"
#include "scripts/effects/Design_35_35_HyperJumpEffect.h"
#include "scripts/effects/EffectKit.h"
#include "scripts/shots/Design_294_294_shipshield.h"

namespace scripts {

using orlinth::ActorPtr;
using orlinth::Script;
using Self = Design_43_43_PiratesShips;
namespace tw = platform::tween;

namespace {

// An actor value as a number, 0 when it is missing or no number.
double numberValue(const ActorPtr& a, const char* key) {
  // A null actor is accepted here and reads as a missing value, so the contact handlers can ask
  // for "damage" without testing the actor or the key first.
  const rt::Value v = a ? a->getActorValue(key) : rt::Value();
  return v.isNull() ? 0 : ga::finite(Script::asNumber(v));
}

std::string textValue(const ActorPtr& a, const char* key) {
  const rt::Value v = a ? a->getActorValue(key) : rt::Value();
  return v.isNull() ? std::string() : v.toString();
}

}  // namespace

// ---- hits ----

void Self::hit(const std::string& kind, double amount) {
  // The kind picks the pool: "hull", "pierce" and "hazard" lower _Life, "emp" lowers
  // _PirateEnergy, and any other text changes nothing. No death is decided here, so a handler must
  // call killCheck afterwards.
  if (kind == "hull" || kind == "pierce") {
    put(_Life, "_Life", _Life - amount);
    _customEvent_TakeDamageEffect();
  } else if (kind == "emp" || kind == "hazard") {
    if (kind == "emp") put(_PirateEnergy, "_PirateEnergy", _PirateEnergy - amount);
    else put(_Life, "_Life", _Life - amount);
    _customEvent_TakeDamageEffect();
    // The state map is made on first use. It is then changed in place, which leaves the field
    // itself untouched, hence the explicit propertyChanged.
    if (!_DamageState2) _DamageState2 = rt::newMap();
    _DamageState2->set(rt::Value(kind), rt::Value(amount));
    propertyChanged("_DamageState2", rt::Value(_DamageState2));
  }
}

// Contact handlers call this even when their gate let no damage through, so life lost in another
// way is still noticed at the next contact. The reward runs 10 ms later, if the ship is still
// alive then.
void Self::killCheck(KillForm form, const ActorPtr& source) {
  if (!(_Life <= 0) || killPending_) return;
  // One reward per death, however many contacts report the kill before it runs.
  killPending_ = true;
  // The weak pointer keeps the pending call from holding the shot or blast in memory; killReward
  // has to cope with a source that has gone by then.
  std::weak_ptr<orlinth::Actor> weak = source;
  runLater(10, whileAlive(this, [this, form, weak] { killReward(form, weak); }), actor);
}

void Self::onRam(const ActorPtr& ship) {
  const bool dash = ga::isTrue(ga::PiercingDashUP), spiked = ga::isTrue(ga::SpikedHull);
  if (dash || spiked) {
    // Every contact that can hurt counts, so one that stays hits once per re-arm, never once per step.
    put(_onlyhitonceShip, "_onlyhitonceShip", _onlyhitonceShip + 1);
    if (_onlyhitonceShip <= 1) {
      const std::string kind = textValue(ship, "BulletType");
      const double d = numberValue(ship, "damage");
      // A hull ram under the dash ignores _damageperturn and uses up the dash; with spikes alone
      // it needs that flag and clears it. The other three kinds ignore the flag and end the dash.
      // An unlisted BulletType uses up the contact but does no damage and leaves the dash on.
      if (kind == "hull") {
        if (dash) {
          hit("hull", d);
          ga::set(ga::PiercingDashUP, false);
        } else if (_damageperturn) {
          put(_damageperturn, "_damageperturn", false);
          hit("hull", d);
        }
      } else if (kind == "emp" || kind == "hazard" || kind == "pierce") {
        hit(kind, d);
        ga::set(ga::PiercingDashUP, false);
      }
    }
  }
  killCheck(KillForm::Contact, ship);
}

void Self::onShot(const ActorPtr& s) {
  // The return comes before the counter, so a sword or beam contact does not use up the hit of an
  // ordinary shot. Those two are counted separately in onGatedHull.
  if (s->typeID == ids::KnightSword || s->typeID == ids::EnergyBeam) return;
  put(_onlyhitonce, "_onlyhitonce", _onlyhitonce + 1);
  if (_onlyhitonce <= 1) {
    const std::string kind = textValue(s, "BulletType");
    const double d = numberValue(s, "damage");
    if (kind == "emp") {
      // The orb must be made before hit lowers _PirateEnergy. A numeric damage gives it the
      // smaller of damage and energy left: with 3 energy and 5 damage it carries 3, with 5 energy
      // and 2 damage it carries 2. Below 1 energy no orb appears.
      if (_PirateEnergy >= 1) {
        if (ActorPtr orb = createOnLayer(ids::EnergyOrb, actor->getX(), actor->getY(), "front")) {
          const bool numeric = s->getActorValue("damage").isNumber();
          orb->setActorValue("energy", numeric && _PirateEnergy >= d ? d : _PirateEnergy);
          orb->setActorValue("moveble", true);
        }
      }
      hit("emp", d);
    } else {
      hit(kind, d);
    }
  }
  killCheck(KillForm::Contact, s);
}

void Self::onExplosion(const ActorPtr& blast) {
  // firstTouch is asked only when the counter has just reached 1; later contacts stop at the first
  // test. The blast names its kind under "ExplosionType", not "BulletType" as shots do.
  put(_onlyhitonceExplosion, "_onlyhitonceExplosion", _onlyhitonceExplosion + 1);
  if (_onlyhitonceExplosion <= 1 && fx::firstTouch(blast, actor)) hit(textValue(blast, "ExplosionType"), numberValue(blast, "damage"));
  killCheck(KillForm::Explosion, blast);
}

// The sword and the beam: a hull hit through the once-per-phase gate.
void Self::onGatedHull(double& counter, const ActorPtr& source) {
  // The counter arrives as a reference to one of two fields, and comparing addresses recovers the
  // property name that put needs. A third counter passed in would be reported under the beam's
  // name.
  const char* name = &counter == &_onlyhitoncesword ? "_onlyhitoncesword" : "_onlyhitonceBEAM";
  put(counter, name, counter + 1);
  // Two gates apply: the weapon's own counter and _damageperturn, which is shared with spiked rams
  // and offensive shields. Once one of them has landed a hull hit, the others do nothing until the
  // flag is set again.
  if (counter <= 1 && _damageperturn) {
    put(_damageperturn, "_damageperturn", false);
    hit("hull", numberValue(source, "damage"));
  }
  killCheck(KillForm::Plain, source);
}

void Self::onShield(const ActorPtr& shield) {
  // The typed field is read only after the actor is known to carry the "ship shield" behaviour. A
  // shield that is not offensive returns before the counter and the kill check.
  const rt::Value offensive = shield->hasBehavior("ship shield")
                                  ? shield->getValue(orlinth::field<&Design_294_294_shipshield::_OffensiveShield>)
                                  : rt::Value();
  if (!Script::asBoolean(offensive)) return;
  put(_onlyhitonceShield, "_onlyhitonceShield", _onlyhitonceShield + 1);
  if (_onlyhitonceShield <= 1 && _damageperturn) {
    put(_damageperturn, "_damageperturn", false);
    hit("hull", numberValue(shield, "damage"));
  }
  killCheck(KillForm::Plain, shield);
}

void Self::onStrike() {
  // The counter is the one onShot uses, so a shot that counted first blocks the strike until the
  // counter is reset, and the other way round. The strike itself takes no life here; it sends the
  // ship the hyper jump message.
  put(_onlyhitonce, "_onlyhitonce", _onlyhitonce + 1);
  if (_onlyhitonce <= 1) actor->say(Design_35_35_HyperJumpEffect::NAME, Design_35_35_HyperJumpEffect::HyperJump, {});
}

// ---- hit feedback, shield, storm ----

void Self::_customEvent_TakeDamageEffect() {
  // The feedback runs in time order: status refresh, spark and sound at once, a brightness flash
  // after roughly 30 to 40 ms, and a second status refresh after roughly 150 to 180 ms. Both
  // delayed steps are dropped if the ship is gone.
  _customEvent_update_status_effect();
  const double x = actor->getX(), y = actor->getY(), w = actor->getWidth();
  double first = 0;
  double sx = x + w / 4, sy = y + w / 4;
  // Spark size follows ship width: 2 for 32, 3 for 64, 4 from 65 up. Any other width leaves first
  // at 0 and gets no spark, though sound and flash still run.
  if (w == 32) first = 2, sx = x, sy = y;
  else if (w == 64) first = 3;
  else if (w >= 65) first = 4;
  if (first > 0)
    if (ActorPtr spark = createOnLayer(ids::HitSpark, sx, sy, "front")) {
      // A growTo of zero duration sets the starting size, and the second one swells it by half a
      // unit, for example from 3 to 3.5 for a ship 64 wide.
      spark->growTo(first, first, 0, tw::Linear::easeNone);
      spark->growTo(first + 0.5, first + 0.5, 0.3, tw::Expo::easeOut);
    }
  if (_Somdecoliso) Script::playSoundOnChannel(_Somdecoliso, 20);
  runLater(coinToss(0.03, 0.04) * 1000, whileAlive(this, [this] { actor->setFilter(onlyFilter(Script::createBrightnessFilter(70))); }), actor);
  runLater(coinToss(0.15, 0.18) * 1000, whileAlive(this, [this] { _customEvent_update_status_effect(); }), actor);
}

void Self::_customEvent_Broke_Shield() {
  // The flag makes this a no-op after the first break, so both explosion paths can call it without
  // checking for a shield.
  if (!_HaveShield) return;
  Script::removeImage(_ShieldInstance);
  put(_HaveShield, "_HaveShield", false);
  const double x = actor->getX(), y = actor->getY(), w = actor->getWidth(), h = actor->getHeight();
  const auto shatter = [](double sx, double sy) { return createOnLayer(ids::ShieldShatter, sx, sy, "front"); };
  if (w == 32) {
    ActorPtr fx = shatter(x, y);
    // A ship 32 wide but not 32 high gets a stretched shatter: it starts at 1 by 2 and ends at 1.5
    // by 2.5, because the two fields hold percentages that are divided by 100 below.
    if (fx && h != 32) fx->growTo(1.0, 2.0, 0, tw::Linear::easeNone);
    put(_ShieldBrokeW, "_ShieldBrokeW", 150.0);
    put(_ShieldBrokeH, "_ShieldBrokeH", h != 32 ? 250.0 : 150.0);
    Script::playSound(Script::getSound(ids::ShieldDownSound));
    if (fx) {
      fx->setAnimation("animation32");
      fx->growTo(_ShieldBrokeW / 100, _ShieldBrokeH / 100, 0.7, tw::Expo::easeOut);
    }
  } else if (w == 64) {
    ActorPtr fx = shatter(x + 16, y + 16);
    Script::playSound(Script::getSound(ids::ShieldDownSound));
    if (fx) {
      fx->setAnimation("animation64");
      fx->growTo(1.5, 1.5, 0.7, tw::Expo::easeOut);
    }
  } else if (w >= 65) {
    ActorPtr fx = shatter(x + w / 4, y + w / 4);
    Script::playSound(Script::getSound(ids::ShieldDownSound));
    if (fx) {
      fx->setAnimation("animation64");
      fx->growTo(2, 2, 0, tw::Linear::easeNone);
      fx->growTo(2.5, 2.5, 0.7, tw::Expo::easeOut);
    }
  }
  _customEvent_update_status_effect();
}

void Self::_customEvent_Take_AMBIENT_EMP_damage() {
  // A draw of 1 skips the tick. Otherwise one energy is lost and recorded as an "emp" of 1, just
  // as hit would do; life is untouched, so no kill check follows.
  if (Script::randomInt(0, 1) == 1) return;
  put(_PirateEnergy, "_PirateEnergy", _PirateEnergy - 1);
  _customEvent_TakeDamageEffect();
  if (!_DamageState2) _DamageState2 = rt::newMap();
  _DamageState2->set(rt::Value("emp"), rt::Value(1));
  propertyChanged("_DamageState2", rt::Value(_DamageState2));
}

// ---- death ----

void Self::killReward(KillForm form, const std::weak_ptr<orlinth::Actor>& weakSource) {
  const rt::Value combo = ga::get(ga::COMBO);
  // The first kill of a chain pays _maxlife; later ones pay the raised combo times _maxlife. With
  // a _maxlife of 4 the first three kills pay 4, 8 and 12. The achievement checks sit in the other
  // branch, so this first kill counts towards none of them.
  if (combo.isNumber() && combo.toFloat() == 0) {
    ga::setNumber(ga::Reputation, ga::number(ga::Reputation) + _maxlife);
    ga::add(ga::COMBO, 1);
  } else {
    // The combo must rise before the reputation is worked out, or the second kill of a chain would
    // pay no more than the first.
    ga::add(ga::COMBO, 1);
    ga::setNumber(ga::Reputation, ga::number(ga::Reputation) + ga::number(ga::COMBO) * _maxlife);
    if (!ga::isTrue(ga::TUTORIAL)) {
      if (ga::isNumber(ga::COMBO) && ga::number(ga::COMBO) >= 30) Script::shoutToScene(Design_536_536_achievements::ach_combo_spree);
      if (form == KillForm::Explosion) {
        ga::add(ga::AchMultEnemiesExplosionNum, 1);
        ga::add(ga::AchMultEnemiesExplNumber, 1);
        if (ga::number(ga::AchMultEnemiesExplosionNum) >= 2) Script::shoutToScene(Design_536_536_achievements::ach_mult_enemies_explosion);
        if (ga::number(ga::AchMultEnemiesExplNumber) >= 9) Script::shoutToScene(Design_536_536_achievements::ach_mult_enemies_exp_nine);
      }
      if (form != KillForm::Plain) {
        // The source may have gone during the 10 ms wait. The kind is then empty and the hazard
        // achievement is not counted, while the reward and the death go on.
        const ActorPtr source = weakSource.lock();
        const rt::Value kind = source ? source->getActorValue(form == KillForm::Explosion ? "ExplosionType" : "BulletType") : rt::Value();
        if (kind.isText() && kind.text() == "hazard") {
          ga::add(ga::AchPurpleDeathNum, 1);
          if (ga::number(ga::AchPurpleDeathNum) >= 9) Script::shoutToScene(Design_536_536_achievements::ach_purple_death);
        }
      }
    }
  }
  _customEvent_BeforeDie();
}

void Self::_customEvent_BeforeDie() {
  // Resetting the count to 0 keeps a second call from removing the two images again.
  if (_ForEachEnemies >= 3) {
    put(_ForEachEnemies, "_ForEachEnemies", 0.0);
    Script::removeImage(_EnemieInstance1);
    Script::removeImage(_EnemieInstance2);
  }
  if (_IsBOSS && !_IsaTurret) {
    // Only an EventType of "null" or "eject" yields an ending. With any other text the boss dies
    // without starting the end scene, and a boss turret skips this block altogether.
    const char* ending = ga::textIs(ga::EventType, "null") ? "destroy" : ga::textIs(ga::EventType, "eject") ? "destroy_eject" : nullptr;
    if (ending) {
      ga::set(ga::EndingType, ending);
      Script::shoutToScene(Design_67_67_SceneStuff::start_end);
    }
  }
  lastAct(_BeforeDie);
}

void Self::lastAct(const std::string& act) {
  // This act removes the ship itself, so it returns before the common explosion at the end.
  if (act == ExplodeDamage.name()) return _customEvent_ExplodeDamage();
  // "die" and any other text: the explosion alone; "spawnRand" ends with the explosion itself.
  const bool known = isLastAct(act) && (act == DIE || runAction(act));
  if (!known) traceUnknown("last act", act);
  if (act != SPAWN_RAND) _customEvent_Explode();
}

void Self::_customEvent_Explode() {
  // Recycling at the end makes the ship no longer alive, so a repeated call stops here and gives
  // no second burst of debris.
  if (!actor || !actor->isAlive()) return;
  Script::playSoundOnChannel(Script::getSound(ids::ExplosionSound), static_cast<int>(coinToss(16, 17)));
  Script::startShakingScreen(0.01, ga::stepTime() * 0.5);
  // This gives 6 to 8 pieces.
  const int n = Script::randomInt(1, 3) + 5;
  for (int i = 0; i < n; ++i) {
    ActorPtr debris = Script::createRecycledActor(Script::getActorType(ids::ExplosionDebris), actor->getXCenter() - 8,
                                                  actor->getYCenter() - 8, Script::FRONT);
    if (debris && actor->getWidth() > 63) app::ScaleUtils::scale("size", 200, *debris);
  }
  // The shield has to break before the ship is recycled, because the shatter effect is placed and
  // sized from the ship's own position and width.
  _customEvent_Broke_Shield();
  Script::recycleActor(actor);
}

void Self::_customEvent_ExplodeDamage() {
  // _Exploded limits the blast to one, while the alive test below guards the removal on its own.
  // The blast comes first because it takes its position from the ship.
  if (!_Exploded) {
    put(_Exploded, "_Exploded", true);
    // The blast is placed on the dying ship; a missing type makes none and moves no other actor.
    if (_ExplosiveSprite)
      if (ActorPtr blast = Script::createRecycledActor(_ExplosiveSprite, actor->getX() - 16, actor->getY() - 16, Script::FRONT))
        blast->moveToLayer(1, "front");
  }
  if (actor->isAlive()) {
    _customEvent_Broke_Shield();
    Script::recycleActor(actor);
  }
}

}  // namespace scripts
