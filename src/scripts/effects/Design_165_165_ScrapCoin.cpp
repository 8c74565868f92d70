/*
 * Turns contacts into flashes, spilled bits and lost life. Shots and explosions share the counter
 * _onlyhitonce, so a blast and a shot in the same round count as one hit; ActionPass opens the
 * next round by setting it back to 0. Hover and hit both use the actor's filters, so both go
 * through update_status_effect, which rebuilds the resting look from _MouseonActor.
 */
#include "scripts/effects/Design_165_165_ScrapCoin.h"

#include <cmath>

#include "scripts/ActorFilter.h"
#include "scripts/GameAttributes.h"
#include "scripts/effects/EffectKit.h"

namespace scripts {

using orlinth::ActorPtr;
using orlinth::Script;
using Self = Design_165_165_ScrapCoin;

void Self::init() {
  actor->setActorValue("self_scrap", "null");
  // The creator sets the container's size after the creation has returned: its life is read a step later.
  fx::later(this, actor, 10, [this] { put(_life, "_life", actor->getWidth() == 32 ? 3.0 : 4.0); });
  addMouseOverActorListener(actor, whileEnabled(this, [this](rt::Args a) {
                              const MouseState state = mouseStateOf(a);
                              // Other mouse states are dropped, so the filters are rebuilt only
                              // when the pointer enters or leaves.
                              if (state != MouseState::Entered && state != MouseState::Left) return;
                              put(_MouseonActor, "_MouseonActor", state == MouseState::Entered);
                              _customEvent_update_status_effect();
                            }));
  addCollisionListener(actor, whileEnabled(this, [this](rt::Args a) {
                         if (fx::inGroup(fx::otherOf(a), fx::Players)) _customEvent_die();
                       }));
  addCollisionListener(actor, whileEnabled(this, [this](rt::Args a) {
                         if (ActorPtr o = fx::otherOf(a); fx::inGroup(o, fx::Explosions)) explosionHit(o);
                       }));
  // The group is captured by value: each listener keeps its own after the loop variable has moved
  // on.
  for (int group : {fx::EnemyShots, fx::PlayerShots})
    addCollisionListener(actor, whileEnabled(this, [this, group](rt::Args a) {
                           if (ActorPtr o = fx::otherOf(a); fx::inGroup(o, group)) shotHit(o);
                         }));
}

void Self::spill(int lo, int hi, int valueLo, int valueHi) {
  const int n = Script::randomInt(lo, hi);
  for (int i = 0; i < n; ++i)
    if (ActorPtr bit = createOnLayer(fx::ScrapParticle, actor->getX(), actor->getY(), "middle"))
      bit->setActorValue("scrap", Script::randomInt(valueLo, valueHi));
}

void Self::shotHit(const ActorPtr& shot) {
  // Counting comes before the test: the first hit makes it 1 and passes, the second makes it 2 and
  // is refused.
  put(_onlyhitonce, "_onlyhitonce", _onlyhitonce + 1);
  if (_onlyhitonce > 1) return;
  _customEvent_TakeDamageEffect();
  const rt::Value type = shot->getActorValue("BulletType");
  // A shot of another type has flashed the container and used up the round by now, but costs no
  // life and spills nothing.
  if (!type.isText() || (type.text() != "hull" && type.text() != "hazard")) return;
  put(_life, "_life", _life - 1);
  const rt::Value damage = shot->getActorValue("damage");
  // Fractions are cut off before the spill: a damage of 2.7 becomes 2, which asks for 1 to 2 bits
  // worth 1 to 2 each.
  const int d = damage.isNumber() ? static_cast<int>(std::floor(damage.toFloat())) : 0;
  spill(1, d, 1, d);
  if (_life <= 0) _customEvent_die();
}

void Self::explosionHit(const ActorPtr& blast) {
  put(_onlyhitonce, "_onlyhitonce", _onlyhitonce + 1);
  if (_onlyhitonce > 1) return;
  const rt::Value type = blast->getActorValue("ExplosionType");
  // Unlike a shot, a blast of another type does not even flash the container, though it uses up
  // the round. A "hull" blast spills bits but takes no life.
  if (!type.isText() || type.text() != "hull") return;
  _customEvent_TakeDamageEffect();
  spill(2, 3, 2, 4);
}

void Self::_customEvent_TakeDamageEffect() {
  _customEvent_update_status_effect();
  actor->setFilter(onlyFilter(Script::createBrightnessFilter(50)));
  const double w = actor->getWidth(), x = actor->getX(), y = actor->getY();
  if (w == 32 || w == 64) {
    // A 64-pixel container shifts the spark by 16 on both axes and sizes it from 3 to 3.5; a
    // 32-pixel one uses no shift and 2 to 2.5. Other widths show no spark.
    const double at = w == 32 ? 0 : w / 4, first = w == 32 ? 2 : 3;
    if (ActorPtr spark = createOnLayer(fx::HitSpark, x + at, y + at, "front")) {
      spark->growTo(first, first, 0, fx::tw::Linear::easeNone);
      spark->growTo(first + 0.5, first + 0.5, 0.3, fx::tw::Expo::easeOut);
    }
  }
  // The look is rebuilt from the pointer state at that later time, so a pointer that came or left
  // during the flash is respected.
  fx::later(this, actor, 110, [this] { _customEvent_update_status_effect(); });
}

void Self::_customEvent_update_status_effect() {
  actor->clearFilters();
  if (_MouseonActor) actor->setFilter(onlyFilter(Script::createBrightnessFilter(25)));
}

void Self::_customEvent_ActionPass() {
  // Re-arming waits half a step, so a second hit early in the pass is still refused if the counter
  // was used.
  fx::later(this, actor, ga::stepMs(0.5), [this] { put(_onlyhitonce, "_onlyhitonce", 0.0); });
}

void Self::_customEvent_die() {
  // Player contact and the last shot both lead here, hence the test before recycling.
  if (actor->isAlive()) Script::recycleActor(actor);
}

RT_REGISTER {
  orlinth::ScriptClass<Self>()
      .behavior(Self::BEHAVIOR_ID, Self::NAME)
      .attr("velocity", &Self::_velocity, "number", 1.0)
      .attr("Damage State", &Self::_DamageState, "map")
      .attr("Mouse on Actor", &Self::_MouseonActor, "boolean", false)
      .attr("only hit once", &Self::_onlyhitonce, "number", 0.0)
      .attr("life", &Self::_life, "number", 2.0);
}

}  // namespace scripts
