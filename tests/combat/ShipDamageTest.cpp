// What hurts the ship by kind and source, what the shield, the stealth and the Energy Eater change, one hit per
// turn step, the death latch at the explosion threshold, the pickups and the storm's EMP.
#include <cmath>
#include <set>
#include <string>

#include "../support/ShipBoot.h"
#include "orlinth/graphics/SheetAnimation.h"
#include "scripts/combat/CombatIds.h"
#include "scripts/enemyshots/Design_183_183_piratebullet.h"
#include "scripts/pirates/Design_43_43_PiratesShips.h"

using orlinth::ActorPtr;
using orlinth::Script;
namespace ids = scripts::ids;
using Hit = ShipBoot::Props::Hit;

namespace {

// Actor groups as the engine numbers them. The group picks the attribute that carries the damage
// kind in Toucher, and the case tables below use the same numbers in plain digits.
constexpr int EnemyShotsGroup = 7, ExplosionsGroup = 8, HazardsGroup = 9;

// A touching actor of a group with its damage values, and the contact record the ship's handlers get.
struct Toucher {
  // Held here as well as in the record, so the actor lives as long as the Toucher does. Keep the
  // Toucher in scope until hitBy has returned.
  ActorPtr actor;
  orlinth::Collision record;
  // An explosion names its damage kind under another attribute than a shot or a ship, so the group
  // decides which one is written. The shape group stays -1 unless a case needs to say which shape
  // of the other actor was touched. Two Touchers of one group get the same actor ID.
  Toucher(const ActorPtr& ship, int group, const rt::Value& damage, const rt::Value& kind, int shapeGroup = -1) {
    actor = std::make_shared<orlinth::Actor>(90000 + group, -1, group);
    actor->setActorValue("damage", damage);
    actor->setActorValue(group == ExplosionsGroup ? "ExplosionType" : "BulletType", kind);
    actor->setActorValue("BulletName", "Raider");
    record.thisActor = record.actorA = ship;
    record.otherActor = record.actorB = actor;
    record.groupB = shapeGroup;
  }
};

}  // namespace

// Each row is one hit on the same landed ship, with the attributes, marks and hit counter put back
// before it. A new row therefore states only its own inputs and the full state expected
// afterwards.
TEST_F(ShipBoot, HitsByKindAndSource) {
  landShip();
  struct Case {
    const char* name;
    Hit from;
    int group, shapeGroup;
    rt::Value damage, kind;
    bool shield, stealth, eater;
    double hull, energy, reputation, combo;
    const char* marks;  // the status marks after the hit
    int hullNumbers, energyNumbers;
  };
  // Read the rows against the start values: hull 3, energy 3 (1 with the Energy Eater), reputation
  // 10, combo 2. A hazard shot of 2 gives hull 1, reputation 8, combo 0. The Energy Eater turns an
  // EMP shot into gain, with two reputation per point: 5 damage lifts reputation from 10 to 20,
  // while energy stops at the cap of 3. An EMP from a ship is not eaten, so energy falls from 1 to
  // 0. A touch through a shot shape shows a number and ends the combo even with damage 0.
  const Case cases[] = {
      {"shot hull", Hit::EnemyShot, 7, -1, 1, "hull", false, false, false, 2, 3, 9, 0, "", 1, 0},
      {"shot hazard", Hit::EnemyShot, 7, -1, 2, "hazard", false, false, false, 1, 3, 8, 0, "hazard", 1, 0},
      {"shot pierce", Hit::EnemyShot, 7, -1, 1, "pierce", false, false, false, 2, 3, 9, 0, "pierce", 1, 0},
      {"shot emp", Hit::EnemyShot, 7, -1, 2, "emp", false, false, false, 3, 1, 8, 0, "emp", 0, 1},
      {"shot of damage 0", Hit::EnemyShot, 7, -1, 0, "hull", false, false, false, 3, 3, 10, 2, "", 0, 0},
      {"shot of unknown kind", Hit::EnemyShot, 7, -1, 2, "plasma", false, false, false, 3, 3, 10, 2, "", 0, 0},
      {"ship through a shot shape", Hit::EnemyShip, 5, 7, 0, "hull", false, false, false, 3, 3, 10, 0, "", 1, 0},
      {"ship through its own shape", Hit::EnemyShip, 5, 5, 2, "hull", false, false, false, 3, 3, 10, 2, "", 0, 0},
      {"ship with a text damage", Hit::EnemyShip, 5, 7, "x", "hull", false, false, false, 3, 3, 10, 0, "", 1, 0},
      {"explosion hull keeps the combo", Hit::Explosion, 8, -1, 1, "hull", false, false, false, 2, 3, 9, 2, "", 1, 0},
      {"explosion pierce is not handled", Hit::Explosion, 8, -1, 1, "pierce", false, false, false, 3, 3, 10, 2, "", 0, 0},
      {"hazard deals nothing", Hit::Hazard, 9, -1, 2, "hull", false, false, false, 3, 3, 10, 2, "", 0, 0},
      {"shield", Hit::EnemyShot, 7, -1, 2, "hull", true, false, false, 3, 3, 10, 2, "", 0, 0},
      {"stealth", Hit::EnemyShot, 7, -1, 2, "hull", false, true, false, 3, 3, 10, 2, "", 0, 0},
      {"eater under the shield", Hit::EnemyShot, 7, -1, 1, "emp", true, false, true, 3, 2, 12, 2, "", 0, 1},
      {"eater without the shield", Hit::EnemyShot, 7, -1, 5, "emp", false, false, true, 3, 3, 20, 2, "", 0, 1},
      {"ship emp with the eater", Hit::EnemyShip, 5, 7, 1, "emp", false, false, true, 3, 0, 9, 0, "emp", 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto& p = props();
    // Without this the landing guard, and later the previous row's hit, would swallow the hit
    // under test.
    p._onlyhitonce = 0;
    p._DamageState = rt::newMap();
    for (const auto& [name, value] : Attrs{{"ship hull", 3}, {"Reputation", 10}, {"COMBO", 2},
                                           {"Scrap", 0}, {"Shield UP", c.shield}, {"Stealth System UP", c.stealth},
                                           {"Energy Eater", c.eater}, {"ship_is_updating", true}})
      set(name, value);
    set("ship energy", c.eater ? 1 : 3);  // the Energy Eater needs room below the cap
    // Labels of earlier rows may still be on the board, so only the growth in their number is
    // compared.
    const size_t hullNumbers = actorsOf(177).size(), energyNumbers = actorsOf(71).size();
    const size_t scrap = actorsOf(ids::ScrapParticle).size();
    Toucher t(ship(), c.group, c.damage, c.kind, c.shapeGroup);
    p.hitBy(c.from, t.record);
    EXPECT_EQ(num("ship hull"), c.hull);
    EXPECT_EQ(num("ship energy"), c.energy);
    EXPECT_EQ(num("Reputation"), c.reputation);
    EXPECT_EQ(num("COMBO"), c.combo);
    // The keys are joined in the fixed order emp, hazard, pierce, so a row that expected two marks
    // would have to spell them in that order.
    std::string marks;
    for (const char* key : {"emp", "hazard", "pierce"})
      if (p._DamageState->has(key)) marks += key;
    EXPECT_EQ(marks, c.marks);
    EXPECT_EQ(actorsOf(177).size() - hullNumbers, static_cast<size_t>(c.hullNumbers));
    EXPECT_EQ(actorsOf(71).size() - energyNumbers, static_cast<size_t>(c.energyNumbers));
    // The row with the text damage "x" is the reason for this check: a NaN taken into an attribute
    // would carry on into later sums.
    for (const char* name : {"ship hull", "ship energy", "Reputation"}) EXPECT_FALSE(std::isnan(num(name))) << name;
    // A piercing hit on the hull also knocks scrap out of the ship. Scrap starts at 0 in each row,
    // so any loss shows as a negative count.
    if (std::string(c.kind.toString()) == "pierce" && c.hullNumbers) {
      const size_t spilled = actorsOf(ids::ScrapParticle).size() - scrap;
      EXPECT_TRUE(spilled >= 3 && spilled <= 6) << spilled;
      EXPECT_LT(num("Scrap"), 0) << "the lost scrap has no lower bound";
      // The mark "yes" is what keeps the ship from collecting its own spilled scrap; the pickup
      // test below covers that side.
      EXPECT_EQ(actorsOf(ids::ScrapParticle).back()->getActorValue("self_scrap").toString(), "yes");
    }
    // The killer's name follows the hull number and not the loss of hull: it is also noted for the
    // ship touch with damage 0, where the hull stays at 3.
    if (c.hullNumbers) {
      EXPECT_EQ(p._KillerActorNameLocal, "Raider");
    }
  }
}

// Follows the hit counter through two turn steps: closed on landing, open after a step, closed
// again by the first hit that counts.
TEST_F(ShipBoot, OneHitPerTurnStep) {
  landShip();
  auto& p = props();
  Toucher shot(ship(), EnemyShotsGroup, 1, "hull");
  p.hitBy(Hit::EnemyShot, shot.record);
  EXPECT_EQ(num("ship hull"), 3) << "the landing guard holds until the first step";
  say("_customEvent_ship_is_updating");
  // One step is 10 ms, so this waits 450 ms, long enough for the turn step to end and set the
  // counter back to 0.
  steps(45);
  EXPECT_EQ(p._onlyhitonce, 0);
  for (int i = 0; i < 5; ++i) p.hitBy(Hit::EnemyShot, shot.record);
  // Its damage of 2 would bring the hull to 0 if it got through, so the expected 2 shows that just
  // one of the six hits counted.
  Toucher other(ship(), EnemyShotsGroup, 2, "hull");
  p.hitBy(Hit::EnemyShot, other.record);
  EXPECT_EQ(num("ship hull"), 2) << "a lasting touch and a second shot before the reset deal nothing";
  say("_customEvent_ship_is_updating");
  steps(45);
  // The same shot that was refused before the reset now counts, taking the hull from 2 to 0.
  p.hitBy(Hit::EnemyShot, other.record);
  EXPECT_EQ(num("ship hull"), 0);
}

// The first fall to 0 hull does not kill at once. It sets a latch that lets a later hit take the
// hull down to the explosion threshold.
TEST_F(ShipBoot, DeathLatchAtTheThreshold) {
  struct Case {
    double threshold;
    std::vector<double> hits;  // damage of hits, each after a counter reset
    std::vector<double> hulls;
    int diesAt;  // index of the killing hit, -1: lives
  };
  // In the last row 5 damage on hull 1 would give -4, but the first fall is held at 0 and the ship
  // lives.
  const Case cases[] = {
      {-1, {1, 1, 1}, {0, 0, -1}, 2},  // hull 1: 0, then saved at 0, then -1 kills
      {0, {1, 0}, {0, 0}, 1},                // the next check after the latch kills, even without damage
      {-1, {5}, {0}, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("threshold " + std::to_string(c.threshold));
    landShip({{"ship hull", 1}});
    auto& p = props();
    p._DeathHullExplode = c.threshold;
    for (size_t i = 0; i < c.hits.size(); ++i) {
      // The counter is opened by hand because no turn step runs between the hits.
      p._onlyhitonce = 0;
      Toucher t(ship(), ExplosionsGroup, 1, "hull");  // a new blast each time: one blast harms the ship once
      t.actor->setActorValue("damage", c.hits[i]);
      p.hitBy(Hit::Explosion, t.record);
      steps(11);  // the latch is set 100 ms after the first fall
      EXPECT_EQ(num("ship hull"), c.hulls[i]) << "hit " << i;
      // A ship that no longer draws its image counts as dead. The check runs after each hit, so
      // dying too early fails as well as not dying.
      EXPECT_EQ(!ship()->drawsImage(), c.diesAt >= 0 && static_cast<int>(i) >= c.diesAt) << "hit " << i;
    }
    if (c.diesAt >= 0) {
      EXPECT_EQ(attr("KillerActorName").toString(), "Raider");
      EXPECT_EQ(actorsOf(ids::BigExplosion).size(), 1u);
      // A later hit never holds the dead ship at 0 again, nor blows it up twice.
      p._onlyhitonce = 0;
      // The hull must drop below 0 here, which shows that the hold at 0 belongs to the living ship
      // only.
      Toucher t(ship(), ExplosionsGroup, 1, "hull");
      p.hitBy(Hit::Explosion, t.record);
      EXPECT_LT(num("ship hull"), 0);
      EXPECT_EQ(actorsOf(ids::BigExplosion).size(), 1u);
      steps(160);
      EXPECT_TRUE(actorsOf(ids::BigExplosion).empty()) << "the blast burns out, it does not stay on the board";
    }
  }
}

// Goes through the ship's registered collision listeners instead of calling hitBy, so it also
// covers how a real contact record is told apart as an explosion.
TEST_F(ShipBoot, ExplosionEmpRunsATurnStepThroughTheCollisionListener) {
  landShip();
  props()._onlyhitonce = 0;
  ActorPtr blast = Script::createRecycledActorOnLayer(Script::getActorType(ids::BigExplosion), 0, 0, 1, "front");
  blast->setActorValue("damage", 1);
  blast->setActorValue("ExplosionType", "emp");
  auto c = std::make_shared<orlinth::Collision>();
  c->thisActor = c->actorA = ship();
  c->otherActor = c->actorB = blast;
  const rt::Value arg(std::static_pointer_cast<rt::Object>(c));
  // Taken by value, so a handler that adds or removes a listener cannot upset the loop.
  const auto listeners = ship()->collisionListeners->items;
  for (const rt::Value& f : listeners) f.asFunction()->call(rt::Args(&arg, 1));
  EXPECT_EQ(num("ship energy"), 2);
  EXPECT_EQ(num("COMBO"), 0) << "unchanged by an explosion";
  // The flag goes up 10 ms after the turn step is asked for, so it cannot be read straight after
  // the call.
  steps(2);
  EXPECT_TRUE(attr("ship_is_updating").toBool()) << "the EMP blast ran the ship's turn step";
}

TEST_F(ShipBoot, PickupsAddEnergyScrapAndReputation) {
  landShip({{"COMBO", 2}, {"TUTORIAL", false}, {"ach_movement_combos_numb", 0}});
  auto& p = props();
  struct Case {
    rt::Value value;
    double energyBefore, energyAfter, reputation;
  };
  // Reputation grows by two per point of energy offered, even past the cap: 5 gives 10 + 10 = 20
  // while energy stops at 3. A value that is not a number fills the energy and leaves reputation
  // alone.
  const Case energy[] = {{1, 1, 2, 12}, {5, 1, 3, 20}, {"x", 1, 3, 10}};
  for (const Case& c : energy) {
    SCOPED_TRACE("energy " + c.value.toString());
    set("ship energy", c.energyBefore);
    set("Reputation", 10);
    ActorPtr orb = std::make_shared<orlinth::Actor>(91000, ids::EnergyOrb, 10);
    orb->setActorValue("energy", c.value);
    p.energyPickup(orb);
    EXPECT_EQ(num("ship energy"), c.energyAfter);
    EXPECT_EQ(num("Reputation"), c.reputation);
  }
  // All three pickups count, the one with the text value too.
  EXPECT_EQ(p._achmovementcomboscount, 3);
  ActorPtr orb = std::make_shared<orlinth::Actor>(91001, ids::EnergyOrb, 10);
  orb->setActorValue("energy", 0);
  // An orb worth 0 still counts. These are the fourth and fifth pickups; the fifth raises the
  // achievement number and leaves the counter at 1, not 0.
  p.energyPickup(orb);
  p.energyPickup(orb);
  EXPECT_EQ(num("ach_movement_combos_numb"), 1) << "the fifth pickup of a turn";
  EXPECT_EQ(p._achmovementcomboscount, 1);

  // Only the text "null" marks scrap as free to take. An empty value is refused just like "yes",
  // so whoever creates scrap must set the attribute.
  const struct {
    rt::Value self;
    bool collected;
  } scraps[] = {{"null", true}, {"yes", false}, {rt::Value(), false}};
  for (const auto& s : scraps) {
    set("Scrap", 5);
    set("Stealth System UP", true);
    set("JUMPING OUT", true);
    ActorPtr bit = std::make_shared<orlinth::Actor>(91002, ids::ScrapParticle, 12);
    bit->setActorValue("scrap", 4);
    bit->setActorValue("self_scrap", s.self);
    p.scrapPickup(bit);
    EXPECT_EQ(num("Scrap"), s.collected ? 9 : 5);
    EXPECT_EQ(attr("ach_not_cheating_bool").toBool(), s.collected);
    set("ach_not_cheating_bool", false);
    // The stealth ends after a delay, within these 520 ms, and does so for refused scrap too.
    steps(52);
    EXPECT_FALSE(attr("Stealth System UP").toBool()) << "touching scrap ends the stealth";
  }
}

TEST_F(ShipBoot, StormEmpIsAHalfChanceOfOneEnergy) {
  landShip();
  int hits = 0;
  // Energy starts at 0 in each round, so a hit shows as -1: the storm's loss does not stop at
  // zero.
  for (int i = 0; i < 40; ++i) {
    set("ship energy", 0);
    props()._DamageState = rt::newMap();
    say("_customEvent_Take_AMBIENT_EMP_damage");
    const double e = num("ship energy");
    EXPECT_TRUE(e == 0 || e == -1) << e;
    EXPECT_EQ(props()._DamageState->has("emp"), e == -1);
    hits += e == -1;
  }
  // The draws are random, so the bounds are wide. For 40 even chances the mean is 20 and the
  // deviation about 3.2, which puts both limits more than four deviations away.
  EXPECT_GT(hits, 5);
  EXPECT_LT(hits, 35);
}

TEST_F(ShipBoot, DeathDuringTheEjectMakesTheEjectExplosionAndPassesTheTurn) {
  landShip({{"Event Type", "null"}});
  set("Event Type", "eject");
  // Read before the explosion, because a dying ship is moved off the board.
  const double x = ship()->getX(), y = ship()->getY();
  say("_customEvent_Explode");
  ASSERT_EQ(actorsOf(629).size(), 1u);
  EXPECT_EQ(actorsOf(629)[0]->getX(), x - 16);
  EXPECT_EQ(actorsOf(629)[0]->getY(), y);
  // The eject explosion takes the place of the usual big one; the two must not both appear.
  EXPECT_EQ(actorsOf(ids::BigExplosion).size(), 0u);
  steps(3);
  const auto debris = actorsOf(73).size();
  EXPECT_TRUE(debris >= 7 && debris <= 9) << debris;
  for (const char* state : {"Shield UP", "Dash UP", "Piercing Dash UP", "Stealth System UP", "Teleport UP"})
    EXPECT_FALSE(attr(state).toBool()) << state;
}

// The status look reaches the ship's frames: a toxic or EMP tint, and the white flash of a hit.
TEST_F(ShipBoot, StatusMarksAndHitsChangeTheShipsLook) {
  landShip();
  struct Case {
    const char* what;
    std::vector<const char*> marks;
    bool tinted;
    double red, green;
  } cases[] = {
      {"clean", {}, false, 0, 0},
      {"emp", {"emp"}, true, 0.4, 1.0},
      {"toxic", {"hazard"}, true, 1.0, 0.6},
  };
  Props& p = props();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh map for each case, otherwise the mark of the case before would still colour the
    // ship.
    p._DamageState = rt::newMap();
    for (const char* k : c.marks) p._DamageState->set(k, rt::Value(1));
    p._customEvent_update_status_effect();
    steps(2);
    ASSERT_TRUE(ship()->currAnimation);
    EXPECT_EQ(ship()->currAnimation->tint, c.tinted);
    // The colour values of the untinted row are fillers and are not compared.
    if (c.tinted) {
      EXPECT_NEAR(ship()->currAnimation->redValue, c.red, 0.01);
      EXPECT_NEAR(ship()->currAnimation->greenValue, c.green, 0.01);
    }
  }
  // A hit brightens the frames for a moment; the plain frames come back with the status look.
  p._DamageState = rt::newMap();
  p._customEvent_update_status_effect();
  ASSERT_TRUE(ship()->currAnimation && ship()->currAnimation->tilesheet);
  // A copy, so that the comparison holds even if the flash paints into the same image.
  const auto plain = ship()->currAnimation->tilesheet->image()->clone();
  p._customEvent_TakeDamageEffect();
  const auto& flashed = *ship()->currAnimation->tilesheet->image();
  // The mask drops the alpha byte and the rest is compared as one packed number. A single higher
  // pixel is enough, and the loops stop there.
  bool brighter = false;
  for (int y = 0; y < flashed.height() && !brighter; ++y)
    for (int x = 0; x < flashed.width() && !brighter; ++x)
      brighter = (flashed.getPixel32(x, y) & 0xFFFFFF) > (plain->getPixel32(x, y) & 0xFFFFFF);
  EXPECT_TRUE(brighter);
}

// A real pirate shot, fired by a pirate's programme step and carried tile by tile by the board's action passes,
// hits a ship that began the board at 0 hull (so on its last hit): the ship ends, and the run goes to the report.
TEST_F(ShipBoot, APirateShotAtAShipOnItsLastHitEndsTheRun) {
  landShip({{"ship hull", 0}, {"ship hull MAX", 2}, {"Game MODE", "original"}});
  // The board's own enemies stay but take no actions.
  for (const auto& a : engine->tables.allActors->values())
    if (a && a->isAlive() && a->getGroupID() == ids::EnemyShips) {
      // With no turns and no energy the other pirates cannot fire, so the death below can come
      // only from the shot of the pirate made here.
      a->setValue("Pirates Ships", "_StepTurns", 0);
      a->setValue("Pirates Ships", "_PirateEnergyCAP", 0);
      a->setValue("Pirates Ships", "_PirateEnergy", 0);
    }
  say("_customEvent_ship_is_updating");  // past the landing guard
  steps(45);
  const ActorPtr s = ship();
  ASSERT_TRUE(s->drawsImage());
  const ActorPtr pirate = Script::createRecycledActorOnLayer(Script::getActorType(ids::PirateDrone), s->getX(),
                                                             s->getY() - 64, 1, "front");
  ASSERT_TRUE(pirate);
  steps(2);
  auto b = pirate->behaviors->find("Pirates Ships");
  ASSERT_TRUE(b && b->script);
  auto& p = static_cast<scripts::Design_43_43_PiratesShips&>(*b->script);
  // One point is enough: the hull goes from 0 to -1, which is the explosion threshold.
  p._PirateDamage = 1;
  // The IDs alive before the shot let the new shots be told from those already on the board.
  std::set<int> before;
  for (const auto& a : engine->tables.allActors->values())
    if (a && a->isAlive()) before.insert(a->ID);
  ASSERT_TRUE(p.runAction("shoot_b"));
  std::vector<ActorPtr> shots;
  for (const auto& a : engine->tables.allActors->values())
    if (a && a->isAlive() && !before.count(a->ID) && a->getGroupID() == EnemyShotsGroup) shots.push_back(a);
  ASSERT_FALSE(shots.empty()) << "the programme step fired nothing";
  // Up to three passes carry the shot over the 64 pixels, and the loop ends as soon as the ship is
  // gone. A shot may be used up on the way, hence the check that it is alive before each pass.
  for (int pass = 0; pass < 3 && s->drawsImage(); ++pass) {
    for (const ActorPtr& shot : shots)
      if (shot->isAlive()) shot->say(scripts::Design_183_183_piratebullet::NAME, rt::Name("_customEvent_ActionPass"), {});
    steps(35);
  }
  EXPECT_FALSE(s->drawsImage()) << "the ship took the hit and lived";
  EXPECT_LT(num("ship hull"), 0);
  EXPECT_EQ(actorsOf(ids::BigExplosion).size(), 1u);
  // The death alone does not close the run here; the turn pass and the 1.6 seconds after it lead
  // to the ending.
  stuff()._customEvent_TurnPass();
  steps(160);
  EXPECT_TRUE(attr("SHIP IS DEAD").toBool());
  EXPECT_EQ(attr("Ending Type").toString(), "death");
}
