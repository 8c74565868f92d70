/*
 * Runs an energy orb through listeners that init sets up once and through a magnet pull that the
 * ActionPass event starts. Scatter and pull both move the orb through tweenTo, so they share the
 * step time held in the game attribute Time. The two collision listeners can both end the orb, and
 * each tests that it is still alive before recycling it.
 */
#include "scripts/effects/Design_165_165_EnergyCoin.h"

#include "scripts/GameAttributes.h"
#include "scripts/effects/Design_333_333_ScrapParticleCoin.h"
#include "scripts/effects/EffectKit.h"

namespace scripts {

using orlinth::ActorPtr;
using orlinth::Script;
using Self = Design_165_165_EnergyCoin;

namespace {
void tweenTo(const ActorPtr& a, double x, double y) {
  if (ga::isNumber(ga::Time)) a->moveTo(x, y, ga::number(ga::Time), fx::tw::Expo::easeOut);
  else a->moveTo(x, y);
}
}  // namespace

void Self::init() {
  actor->moveToLayer(1, "front");
  // The creator writes "moveble" once the creation has returned: it is read a step later.
  fx::later(this, actor, 10, [this] {
    const rt::Value moveble = actor->getActorValue("moveble");
    // A value that is not a boolean counts as no, and the orb stays where it appeared.
    if (!moveble.isBool() || !moveble.toBool()) return;
    // The direction is stored before the width test, so an orb wider than 32 has one too but does
    // not move by it.
    put(_RandomMove, "_RandomMove", static_cast<double>(Script::randomInt(0, 8)));
    if (actor->getWidth() > 32) return;
    const fx::Step s = fx::scatterStep(static_cast<int>(_RandomMove));
    tweenTo(actor, actor->getX() + s.dx, actor->getY() + s.dy);
  });
  addWhenUpdatedListener(actor, whileEnabled(this, [this] {
                           if (actor->isAlive()) actor->killSelfAfterLeavingScreen();
                         }));
  addCollisionListener(actor, whileEnabled(this, [this](rt::Args a) {
                         if (fx::inGroup(fx::otherOf(a), fx::Players) && actor->isAlive()) Script::recycleActor(actor);
                       }));
  addCollisionListener(actor, whileEnabled(this, [this](rt::Args a) {
                         if (!fx::ofType(fx::otherOf(a), fx::KnightSword)) return;
                         // Touching the sword is not enough: the basic attack must be a number of
                         // at least 1.
                         if (ga::isNumber(ga::ShipBasicAttack) && ga::number(ga::ShipBasicAttack) >= 1 && actor->isAlive())
                           Script::recycleActor(actor);
                       }));
}

void Self::_customEvent_ActionPass() {
  if (!ga::isTrue(ga::EnergyMagnet)) return;
  fx::later(this, actor, 10, [this] {
    auto players = Script::getActorGroup(fx::Players);
    if (!players) return;
    for (size_t i = 0; i < players->list.size(); ++i) {
      const ActorPtr p = players->list[i];
      if (!p || p->isDead() || p->recycled) continue;
      const double px = p->getX(false), py = p->getY(false), x = actor->getX(false), y = actor->getY(false);
      // The range is a square, not a circle, and its border counts as inside. With the player at x
      // 100, an orb at x 164 is 64 away and still pulled, while one at 165 is left alone.
      if (px - x > 64 || py - y > 64 || x - px > 64 || y - py > 64) continue;
      put(_EMX, "_EMX", px);
      // The offset depends on the ship type, and for the knight on the stance at this moment. With
      // two players in range both start a move, and the fields keep the target of the later one.
      put(_EMY, "_EMY", py + fx::energyMagnetOffset());
      tweenTo(actor, _EMX, _EMY);
    }
  });
}

RT_REGISTER {
  orlinth::ScriptClass<Self>()
      .behavior(Self::BEHAVIOR_ID, Self::NAME)
      .attr("velocity", &Self::_velocity, "number", 1.0)
      .attr("Random Move", &Self::_RandomMove, "number", 0.0)
      .attr("EM X", &Self::_EMX, "number", 0.0)
      .attr("EM Y", &Self::_EMY, "number", 0.0);
}

}  // namespace scripts
