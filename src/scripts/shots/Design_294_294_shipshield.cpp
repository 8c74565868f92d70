/*
 * Raises a bubble over the ship, sized by ship type and stance, and moves it with the ship on
 * every update. Four collision listeners lead either to hit, which lowers _life and calls
 * shieldDOWN when it is spent, or, for an EmergencyCallStrike actor, straight to a delayed ending.
 * Both endings wait 510 ms, clear ShieldUP and recycle the shield. counted_ links hit and follow:
 * hit adds the actors it has charged, and follow drops those that left play.
 */
#include "scripts/shots/Design_294_294_shipshield.h"


#include "orlinth/behavior/ScriptShapes.h"
#include "orlinth/models/collision/Collision.h"
#include "platform/tween/Easing.h"
#include "scripts/GameAttributes.h"
#include "scripts/ResourceIds.h"
#include "scripts/ScriptFunctions.h"
#include "scripts/shots/ShotRules.h"

namespace scripts {

using orlinth::ActorPtr;
using orlinth::Script;
using Self = Design_294_294_shipshield;
namespace tw = platform::tween;

namespace {
constexpr int EmergencyCallStrike = res::actor::EmergencyCallStrike, ShieldBreak = res::actor::ShieldBreakEffect,
              ShieldDownSound = res::sound::ShieldDownSound;

Self::Fit low(double x, double y, double w, double h) { return {true, x, y, w, h, true, false}; }
Self::Fit raised(double x, double y, double w, double h) { return {true, x, y, w, h, true, true}; }
}  // namespace

// Only "knight" depends on the stance, and its two stances use the same boxes as the "shield" and
// "sword" ships. An unknown ship or stance yields an empty Fit: no box and no position limits.
Self::Fit Self::fitOf(const std::string& ship, const std::string& mode) {
  if (ship == "balista") return low(12, 3, 8, 16);
  if (ship == "dagger") return raised(12, 28, 8, 8);
  if (ship == "hammer") return low(2, 3, 28, 12);
  if (ship == "staff") return raised(10, 29, 12, 12);
  if (ship == "knight") {
    if (mode == "shield") return low(3, 5, 26, 10);
    if (mode == "sword") return raised(11, 31, 10, 12);
    return {};
  }
  if (ship == "shield") return low(3, 5, 26, 10);
  if (ship == "sword") return raised(11, 31, 10, 12);
  return {};
}

void Self::shapeAs(const Fit& fit) {
  if (fit.box) actor->addRectangularShape(fit.x, fit.y, fit.w, fit.h);
  if (actor->physicsMode == 0) orlinth::shapes::setFixturesGroup(*actor, shot::ShipShields, true);
}

void Self::init() {
  if (!actor) return;
  shapeAs(fitOf(ga::text(ga::ShipType), ga::text(ga::KnightMode)));
  actor->makeAlwaysSimulate();
  actor->setActorValue("life", _life);
  actor->growTo(0.25, 0.25, 0, tw::Linear::easeNone);
  actor->growTo(1.4, 1.4, 0.15, tw::Expo::easeOut);
  actor->setActorValue("damage", _OffensiveShield ? 1 : 0);
  addWhenDrawingListener(actor, whileEnabled(this, [this] {
                           actor->moveToLayer(1, "front");
                           actor->moveToTop();
                         }));
  addWhenUpdatedListener(actor, whileEnabled(this, [this] { follow(); }));
  shot::onContact(*this, actor, shot::EnemyShots, [this](const ActorPtr& o) { hit(o, "BulletType"); });
  addCollisionListener(actor, whileEnabled(this, [this](rt::Args a) {
                         auto c = a.empty() ? nullptr : a[0].as<orlinth::Collision>();
                         // An enemy ship's own group is EnemyShips, so the listener above misses
                         // shapes on it that belong to EnemyShots. This one looks at the group of
                         // the touched shape and charges those as shots.
                         if (!c || !c->otherActor || c->otherActor->getGroupID() != shot::EnemyShips) return;
                         auto g = internalGetGroup(c->otherActor, c->otherShape, c.get());
                         if (g && g->ID == shot::EnemyShots) hit(c->otherActor, "BulletType");
                       }));
  shot::onContact(*this, actor, shot::Explosions, [this](const ActorPtr& o) { hit(o, "ExplosionType"); });
  addCollisionListener(actor, whileEnabled(this, [this](rt::Args a) {
                         auto c = a.empty() ? nullptr : a[0].as<orlinth::Collision>();
                         if (!c || !c->otherActor || c->otherActor->typeID != EmergencyCallStrike) return;
                         if (!actor->isAlive()) return;
                         ActorPtr self = actor;
                         // The shield's "Shield UP" ends with the shield, so another one can be raised.
                         runLater(510, whileAlive(this, [self] {
                                    ga::set(ga::ShieldUP, false);
                                    if (self->isAlive()) Script::recycleActor(self);
                                  }),
                                  actor);
                       }));
}

void Self::follow() {
  // A counted actor that left play may come back from its pool as a new one.
  std::erase_if(counted_, [](const std::weak_ptr<orlinth::Actor>& w) {
    ActorPtr a = w.lock();
    return !a || a->recycled || a->isDead();
  });
  actor->setX(ga::number(ga::ShipX));
  actor->setY(ga::number(ga::ShipY));
  const Fit fit = fitOf(ga::text(ga::ShipType), ga::text(ga::KnightMode));
  if (!fit.limits) return;
  const double W = Script::getSceneWidth(), H = Script::getSceneHeight();
  // In a 640 by 480 scene a raised fit keeps x in -16 to 608 and y in -16 to 432; a low one keeps
  // x in 0 to 608 and y in 0 to 448.
  const double xLow = fit.raised ? -16 : 0, yLow = fit.raised ? -16 : 0;
  const double xHigh = W - 32, yHigh = fit.raised ? H - 48 : H - 32;
  if (actor->getX(false) <= xLow) actor->setX(xLow);
  if (actor->getX(false) >= xHigh) actor->setX(xHigh);
  if (actor->getY(false) <= yLow) actor->setY(yLow);
  if (actor->getY(false) >= yHigh) actor->setY(yHigh);
}

void Self::hit(const ActorPtr& other, const char* kindKey) {
  // An EMP contact returns before it is recorded, so it costs nothing and leaves no entry.
  if (other->getActorValue(kindKey).toString() == "emp") return;
  for (const auto& w : counted_)
    if (w.lock() == other) return;
  // Recorded by actor, not by shape or listener: an enemy ship touching with two shot shapes pays
  // once until follow drops it.
  counted_.push_back(other);
  // With the registered life of 1, damage 1 gives 0 and damage 2 gives -1; both break the shield.
  _life -= ga::finite(other->getActorValue("damage").toFloat());
  propertyChanged("_life", _life);
  if (0 >= _life) _customEvent_shieldDOWN();
}

void Self::_customEvent_shieldDOWN() {
  if (ActorPtr fx = createOnLayer(ShieldBreak, actor->getX(false), actor->getY(false), "front"))
    fx->growTo(1.5, 2.0, 0.5, tw::Expo::easeOut);
  Script::playSoundOnChannel(Script::getSound(ShieldDownSound), 12);
  actor->fadeTo(0, 0.5, tw::Expo::easeOut);
  ga::setNumber(ga::COMBO, 0);
  // The effects above run in any case, but only a living shield gets the timer. Its 510 ms let the
  // 0.5 s fade finish before the actor is recycled.
  if (!actor->isAlive()) return;
  ActorPtr self = actor;
  runLater(510, whileAlive(this, [self] {
             ga::set(ga::ShieldUP, false);
             if (self->isAlive()) Script::recycleActor(self);
           }),
           actor);
}

void Self::_customEvent_update_collisions() {
  if (!actor || !actor->isAlive()) return;
  // The old fixtures go first, or the box of the previous stance would remain beside the new one.
  if (actor->physicsMode == 0) actor->destroyFixtures();
  Fit fit;
  // The choice goes by the stance alone; a value other than these two leaves fit empty, and no box
  // is added.
  if (ga::textIs(ga::KnightMode, "shield")) fit = low(3, 5, 26, 10);
  else if (ga::textIs(ga::KnightMode, "sword")) fit = raised(11, 31, 10, 12);
  shapeAs(fit);
}

RT_REGISTER {
  orlinth::ScriptClass<Self>()
      .behavior(Self::BEHAVIOR_ID, Self::NAME)
      .attr("life", &Self::_life, "number", 1.0)
      .attr("damage", &Self::_damage, "number", 0.0)
      .attrAs("Offensive Shield?", "_OffensiveShield", &Self::_OffensiveShield, "boolean", false);
}

}  // namespace scripts
