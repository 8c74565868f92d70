/*
 * Gives a main-weapon shot its kind, damage and ending, all taken from one row of kRows. init()
 * picks the row by ship type and knight stance, then the column by weapon level, and starts the
 * row's timed ending. The staff's shot also moves on each ship update and ends in burst(), which
 * replaces it with energy balls. A shot marked _IsSword follows the ship and hands energy orbs to
 * pickup(), which changes energy and reputation. The ship's state is read from the game attributes
 * when it is needed, so a level change can affect a shot already in flight.
 */
#include "scripts/ActorFilter.h"
#include "scripts/shots/Design_138_138.h"

#include <cmath>

#include "platform/tween/Easing.h"
#include "scripts/GameAttributes.h"
#include "scripts/ScriptFunctions.h"
#include "scripts/effects/EffectKit.h"
#include "scripts/shots/ShotRules.h"

namespace scripts {

using orlinth::ActorPtr;
using orlinth::Script;
using Self = Design_138_138;

namespace {

struct Hit {
  const char* kind;
  double damage;
};
// One ship's shot: levels is indexed by weapon level 0 to 2, and an empty stance means the stance
// is not checked.
struct Row {
  const char* ship;
  const char* stance;
  Hit levels[3];
  int tint;        // 0: none; at level 2 only
  enum Task { Recycle, RecycleIfAlive, Burst, ClearFilters } task;
};
// A dagger at level 2, for example, fires "emp" for 4 damage with the 0x0099FF tint, and its shot
// is recycled after 400 ms.
const Row kRows[] = {
    {"balista", "", {{"hull", 1}, {"hull", 2}, {"pierce", 3}}, 0xFFCC00, Row::Recycle},
    {"dagger", "", {{"hull", 2}, {"hull", 3}, {"emp", 4}}, 0x0099FF, Row::Recycle},
    {"hammer", "", {{"hull", 1}, {"hull", 2}, {"hull", 3}}, 0, Row::Recycle},
    {"staff", "", {{"hull", 2}, {"hull", 3}, {"hazard", 4}}, 0xCC00FF, Row::Burst},
    {"knight", "shield", {{"hull", 1}, {"hull", 1}, {"hull", 1}}, 0, Row::RecycleIfAlive},
    {"knight", "sword", {{"hull", 2}, {"hull", 2}, {"hull", 3}}, 0, Row::ClearFilters},
    {"shield", "", {{"hull", 1}, {"hull", 1}, {"hull", 1}}, 0, Row::RecycleIfAlive},
    {"sword", "", {{"hull", 2}, {"hull", 2}, {"hull", 3}}, 0, Row::ClearFilters},
};

// Returns a pointer into the static table, or null when the ship type has no row; init() then sets
// no figures and no ending.
const Row* rowFor() {
  const std::string ship = ga::text(ga::ShipType);
  for (const Row& r : kRows) {
    if (ship != r.ship) continue;
    if (*r.stance) {
      // The knight's rows follow its stance; any other stance picks nothing.
      if (ga::textIs(ga::KnightMode, r.stance)) return &r;
      continue;
    }
    return &r;
  }
  return nullptr;
}

// The main-weapon level when it is 0, 1 or 2; -1 otherwise.
int level() {
  const rt::Value v = ga::get(ga::ShipBasicAttack);
  if (!v.isNumber()) return -1;
  const double l = v.toFloat();
  return l == 0 ? 0 : l == 1 ? 1 : l == 2 ? 2 : -1;
}

bool isStaff() { return ga::textIs(ga::ShipType, "staff"); }
// Turns degrees into radians: 90 becomes about 1.571.
constexpr double kDeg = 3.141592653589793 / 180;

}  // namespace

void Self::init() {
  if (!actor) return;
  if (const Row* row = rowFor()) {
    // Starts the row's ending; the work itself happens in a timer, 150 to 400 ms later.
    const auto task = [this, row] {
      ActorPtr a = actor;
      switch (row->task) {
        case Row::Recycle:
          runLater(400, whileAlive(this, [a] { Script::recycleActor(a); }), a);
          break;
        case Row::RecycleIfAlive:
          runLater(400, whileAlive(this, [a] {
                     if (a->isAlive()) Script::recycleActor(a);
                   }),
                   a);
          break;
        case Row::Burst:
          runLater(150, whileAlive(this, [this] { burst(); }), a);
          break;
        case Row::ClearFilters:
          runLater(300, whileAlive(this, [a] { a->clearFilters(); }), a);
          break;
      }
    };
    // The ClearFilters rows start their timer before the figures are written and the others after;
    // either way the figures are in place when the timer fires.
    if (row->task == Row::ClearFilters) task();
    // An invalid level leaves damage and kind unset here, but the shot still gets its timed
    // ending.
    if (const int l = level(); l >= 0) {
      actor->setActorValue("BulletType", row->levels[l].kind);
      actor->setActorValue("damage", row->levels[l].damage);
      _damage = row->levels[l].damage;
      propertyChanged("_damage", _damage);
      // The staff's shot takes its first step at once; later steps come with UPDATE_SHIP.
      if (row->task == Row::Burst) _customEvent_move();
      if (l == 2 && row->tint) actor->setFilter(onlyFilter(Script::createTintFilter(row->tint, 0.8)));
    }
    if (row->task != Row::ClearFilters) task();
  }
  addWhenUpdatedListener(actor, whileEnabled(this, [this] {
                           if (isStaff()) actor->killSelfAfterLeavingScreen();
                           // These follow different conditions: leaving the screen depends on the
                           // ship type, riding on the ship on the shot's own _IsSword attribute.
                           if (_IsSword) {
                             actor->setX(ga::number(ga::ShipX));
                             actor->setY(ga::number(ga::ShipY));
                           }
                         }));
  shot::onContact(*this, actor, shot::EnemyShips, [this](const ActorPtr&) {
    // Touching an enemy ends the staff's shot early; for other ships this contact does nothing
    // here.
    if (isStaff()) shot::dieSoon(*this, actor);
  });
  shot::onContact(*this, actor, shot::EnergyPickups, [this](const ActorPtr& orb) {
    // firstPayment stands last so that an orb is asked for its payment only when the sword can
    // really collect it.
    if (_IsSword && ga::isNumber(ga::ShipBasicAttack) && ga::number(ga::ShipBasicAttack) >= 1 && fx::firstPayment(orb))
      pickup(orb);
  });
}

void Self::burst() {
  if (!actor) return;
  actor->setAnimation("idle");
  // A shot that has already died releases no balls.
  if (!actor->isAlive()) return;
  const int l = level();
  struct Ball {
    double angle;
    bool set;
  };
  // The list stays empty for an invalid level, so the shot then ends without balls.
  std::vector<Ball> balls;
  // Level 0 sends two balls, level 1 adds a third that keeps the angle it was created with, and
  // level 2 sends four, 45 degrees apart from 0 to 135.
  if (l == 0) balls = {{270, true}, {90, true}};
  else if (l == 1) balls = {{270, true}, {0, false}, {90, true}};
  else if (l == 2) balls = {{0, true}, {45, true}, {90, true}, {135, true}};
  for (const Ball& b : balls) {
    ActorPtr ball = createOnLayer(shot::EnergyBallShot, actor->getX(false), actor->getY(false), "middle");
    if (!ball) continue;
    ball->setActorValue("BulletType", l == 2 ? "hazard" : "hull");
    if (b.set) ball->setAngle(b.angle * kDeg);
    if (l == 2) ball->setFilter(onlyFilter(Script::createTintFilter(0xCC00FF, 0.8)));
  }
  ActorPtr a = actor;
  runLater(10, whileAlive(this, [a] {
             if (a->isAlive()) Script::recycleActor(a);
           }),
           a);
}

void Self::_customEvent_UPDATE_SHIP() {
  if (gamePaused()) return;
  if (isStaff()) _customEvent_move();
}

void Self::_customEvent_move() {
  // One step is 64 pixels up; with an invalid level the shot stays where it is.
  if (isStaff() && level() >= 0 && actor) shot::tileMove(*actor, 0, -64);
}

void Self::pickup(const ActorPtr& orb) {
  if (!ga::isNumber(ga::ShipBasicAttack) || ga::number(ga::ShipBasicAttack) < 1) return;
  Script::startShakingScreen(0.002, ga::stepTime() * 0.5);
  const rt::Value e = orb->getActorValue("energy");
  // With a cap of 4 and an energy of 3 the room is 1: an orb of 1 is added and shows "+1", while
  // an orb of 2 sets the energy to the cap and shows "FULL".
  const double room = ga::number(ga::ShipEnergyCap) - ga::number(ga::ShipEnergy);
  std::string text = "FULL";
  if (e.isNumber() && e.toFloat() <= room) {
    Script::playSoundOnChannel(Script::getSound(shot::EnergySound), 13);
    ga::add(ga::ShipEnergy, e.toFloat());
    text = "+" + e.toString();
  } else {
    Script::playSoundOnChannel(Script::getSound(shot::EnergySound), 13);
    ga::copy(ga::ShipEnergy, ga::ShipEnergyCap);
  }
  // The reputation gain counts the whole pickup; one without a number gives nothing, so "Reputation" stays a number.
  const double gain = e.isNumber() ? ga::finite(e.toFloat()) : 0;
  // A combo of 0 counts as no multiplier, so the gain is not lost: a gain of 2 gives 2 at combo 0
  // and 6 at combo 3.
  if (ga::number(ga::COMBO) == 0 && !ga::get(ga::COMBO).isNull()) ga::add(ga::Reputation, gain);
  else ga::add(ga::Reputation, gain * ga::number(ga::COMBO));
  shot::floatText(actor->getX(false), actor->getY(false), text);
}

RT_REGISTER {
  orlinth::ScriptClass<Self>()
      .behavior(Self::BEHAVIOR_ID, Self::NAME)
      .attr("damage", &Self::_damage, "number", 1.0)
      .attrAs("Is Sword?", "_IsSword", &Self::_IsSword, "boolean", false)
      .attr("bullet velocity", &Self::_bulletvelocity, "number", 3.0)
      .attr("bullet count down", &Self::_bulletcountdown, "number", 0.0)
      .attr("Kill sword", &Self::_Killsword, "boolean", false);
}

}  // namespace scripts
