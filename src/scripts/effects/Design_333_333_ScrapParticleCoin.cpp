/*
 * Drives a loose scrap bit and supplies the magnet offsets, of which the energy orb uses one.
 * Whether the bit can be collected is kept in the actor value "self_scrap": player contact
 * recycles it only once that holds the text "null", which init writes one step time after the
 * start. ActionPass fixes the magnet target at once but measures the distance 10 ms later, from
 * where the bit is by then.
 */
#include "scripts/effects/Design_333_333_ScrapParticleCoin.h"

#include "scripts/GameAttributes.h"
#include "scripts/effects/EffectKit.h"

namespace scripts {

using orlinth::ActorPtr;
using orlinth::Script;
using Self = Design_333_333_ScrapParticleCoin;

namespace fx {

double scrapMagnetOffset() {
  // These three types share one offset; a type that is neither listed here nor "knight" falls
  // through to 0.
  for (const char* t : {"dagger", "staff", "sword"})
    if (ga::textIs(ga::ShipType, t)) return 16;
  if (ga::textIs(ga::ShipType, "knight")) return ga::textIs(ga::KnightMode, "sword") ? 16 : 0;
  return 0;
}

double energyMagnetOffset() {
  for (const char* t : {"dagger", "staff", "sword"})
    if (ga::textIs(ga::ShipType, t)) return 16;
  // The test is the reverse of the scrap one: here only "shield" gives 0, there only "sword" gives
  // 16. A mode that is neither therefore gets 16 for energy and 0 for scrap.
  if (ga::textIs(ga::ShipType, "knight")) return ga::textIs(ga::KnightMode, "shield") ? 0 : 16;
  return 0;
}

}  // namespace fx

namespace {
// Tweens by the one-tile step of the drawn direction over the step time.
void scatter(const ActorPtr& a, int v) {
  const fx::Step s = fx::scatterStep(v);
  if (ga::isNumber(ga::Time)) a->moveBy(s.dx, s.dy, ga::number(ga::Time), fx::tw::Expo::easeOut);
  else a->moveBy(s.dx, s.dy);
}
}  // namespace

void Self::init() {
  actor->moveToLayer(1, "front");
  actor->setAnimation("Animation " + std::to_string(Script::randomInt(0, 9)));
  // The draw is in degrees and is converted for the call: 24 becomes about 0.42 radians.
  actor->setAngularVelocity(Script::randomInt(24, 42) * fx::kDegToRad);
  put(_RandomMove, "_RandomMove", static_cast<double>(Script::randomInt(0, 8)));
  scatter(actor, static_cast<int>(_RandomMove));
  fx::later(this, actor, ga::stepMs(1), [this] { actor->setActorValue("self_scrap", "null"); });
  addWhenUpdatedListener(actor, whileEnabled(this, [this] {
                           if (actor->isAlive()) actor->killSelfAfterLeavingScreen();
                         }));
  addCollisionListener(actor, whileEnabled(this, [this](rt::Args a) {
                         if (!fx::inGroup(fx::otherOf(a), fx::Players) || !actor->isAlive()) return;
                         const rt::Value self = actor->getActorValue("self_scrap");
                         if (self.isText() && self.text() == "null") Script::recycleActor(actor);
                       }));
  addCollisionListener(actor, whileEnabled(this, [this](rt::Args a) {
                         // The "self_scrap" gate does not apply here: an enemy shot can destroy
                         // the bit before it can be collected.
                         if (fx::inGroup(fx::otherOf(a), fx::EnemyShots) && actor->isAlive()) Script::recycleActor(actor);
                       }));
}

void Self::_customEvent_ActionPass() {
  if (!ga::isTrue(ga::ScrapMagnet)) return;
  // A ship at (100, 200) with an offset of 16 gives the target (104, 216). It is kept in fields
  // because the delayed step below reads it from there.
  put(_ShipMagnetPositonX, "_ShipMagnetPositonX", ga::number(ga::ShipX) + 4);
  put(_ShipMagnetPositonY, "_ShipMagnetPositonY", ga::number(ga::ShipY) + fx::scrapMagnetOffset());
  fx::later(this, actor, 10, [this] {
    const double x = actor->getX(false), y = actor->getY(false), tx = _ShipMagnetPositonX, ty = _ShipMagnetPositonY;
    // Both axes are tested separately and exactly 64 still counts: with the target at x 104 a bit
    // at 168 is pulled and one at 169 is not.
    if (tx - x > 64 || ty - y > 64 || x - tx > 64 || y - ty > 64) return;
    if (ga::isNumber(ga::Time)) actor->moveTo(tx, ty, ga::number(ga::Time), fx::tw::Expo::easeOut);
    else actor->moveTo(tx, ty);
  });
}

RT_REGISTER {
  orlinth::ScriptClass<Self>()
      .behavior(Self::BEHAVIOR_ID, Self::NAME)
      .attr("Random Move", &Self::_RandomMove, "number", 0.0)
      .attr("Ship Magnet Positon X", &Self::_ShipMagnetPositonX, "number", 0.0)
      .attr("Ship Magnet Positon Y", &Self::_ShipMagnetPositonY, "number", 0.0);
}

}  // namespace scripts
