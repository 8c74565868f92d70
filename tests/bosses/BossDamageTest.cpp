// Damage to the boss parts by source (shots, explosions, the offensive shield, the ramming ship, the sword) with
// their hit counters, the kill rewards of the worked figures, and what each destruction leads to: a battery's
// supply drops to 0 and both at 0 end the run in peace; an engine's wreck takes the ship inside the boss.
#include "../support/BossBoard.h"
#include "platform/tween/Easing.h"
#include "runtime/Trace.h"
#include "scripts/combat/CombatIds.h"
#include "scripts/combat/Design_46_46_gridinterface.h"
#include "scripts/combat/Design_67_67_SceneStuff.h"
#include "scripts/shots/Design_284_284_WeapomShot.h"
#include "scripts/shots/Design_294_294_shipshield.h"

namespace {

using orlinth::ActorPtr;

struct PartBoard : BossBoard {
  static constexpr int kShieldBubble = 514;

  ActorPtr shield(bool offensive, double damage) {
    ActorPtr s = source(kShieldBubble, damage, "hull");
    s->setValue(scripts::Design_294_294_shipshield::NAME, "_OffensiveShield", offensive);
    return s;
  }
};

// One contact by a kind of source and what it leaves on a part.
struct Intake {
  const char* what;
  int sourceType;      // the actor type of the source
  const char* key;     // "BulletType" or "ExplosionType"
  const char* kind;
  double damage;
  int contacts;        // reports of the same contact before any re-arm
  double life, energy; // the part's hull and energy after them (from 9 and 9)
  const char* status;  // the status key set, or none
};

const Intake kIntake[] = {
    {"hull shot", 199, "BulletType", "hull", 2, 1, 7, 9, nullptr},
    {"second report of the shot", 199, "BulletType", "hull", 2, 3, 7, 9, nullptr},
    {"emp shot", 199, "BulletType", "emp", 2, 1, 7, 9, "emp"},
    {"hazard shot", 199, "BulletType", "hazard", 1, 1, 8, 9, "hazard"},
    {"pierce shot", 199, "BulletType", "pierce", 3, 2, 6, 9, nullptr},
    {"unknown kind", 199, "BulletType", "plasma", 4, 1, 9, 9, nullptr},
    {"explosion", 746, "ExplosionType", "hull", 3, 4, 6, 9, nullptr},
};

template <class Part>
void runIntake(PartBoard& b, Part& part, const Intake& c, bool headRules) {
  part._Life = 9, part._PirateEnergy = 9, part._onlyhitonce = 0, part._onlyhitonceExplosion = 0;
  part._DamageState2 = rt::newMap();
  ActorPtr s = b.source(c.sourceType, c.damage, c.kind, c.key);
  for (int i = 0; i < c.contacts; ++i) {
    if (c.sourceType == 746) part.onExplosion(s);
    else part.onShot(s);
  }
  // The head's EMP takes energy; the battery's and engine's take hull.
  const bool emp = std::string(c.kind) == "emp";
  EXPECT_EQ(part._Life, headRules && emp ? 9 : c.life);
  EXPECT_EQ(part._PirateEnergy, headRules && emp ? 7 : c.energy);
  EXPECT_EQ(c.sourceType == 746 ? part._onlyhitonceExplosion : part._onlyhitonce, c.contacts);
  if (c.status) {
    EXPECT_EQ(part._DamageState2->get(rt::Value(c.status)).toFloat(), c.damage);
  } else {
    EXPECT_EQ(part._DamageState2->size(), 0u);
  }
  Script::recycleActor(s);
}

TEST_F(PartBoard, IntakeTable) {
  for (const Intake& c : kIntake) {
    SCOPED_TRACE(c.what);
    landOn("final_boss", "a", {{"Stealth System UP", true}});
    runIntake(*this, batteryOf(actorsOf(kBattery)[0]), c, false);
    runIntake(*this, headOf(actorsOf(kCoreA)[0]), c, true);
    landOn("boss", "a");
    runIntake(*this, engineOf(actorsOf(kEngine)[0]), c, false);
  }
}

TEST_F(PartBoard, ShieldAndRamsByTheirGates) {
  landOn("boss", "a");
  Engine708& e = engineOf(actorsOf(kEngine)[0]);
  // A shield that is not offensive does nothing, not even count.
  e.onShield(shield(false, 2));
  EXPECT_EQ(e._Life, 9);
  EXPECT_EQ(e._onlyhitonceShield, 0);
  // An offensive one hits once and closes the once-per-phase gate.
  ActorPtr s = shield(true, 2);
  e.onShield(s);
  EXPECT_EQ(e._Life, 7);
  EXPECT_FALSE(e._damageperturn);
  e._onlyhitonceShield = 0;
  e.onShield(s);
  EXPECT_EQ(e._Life, 7) << "the gate stays closed until the next enemy phase";
  e._customEvent_UPDATE();
  e._onlyhitonceShield = 0;
  e.onShield(s);
  EXPECT_EQ(e._Life, 5);

  // A ram without the dash or the Spiked Hull: nothing, and the counter is left alone.
  ActorPtr ship = this->ship();
  ASSERT_TRUE(ship);
  e._Life = 9;
  e.onRam(ship);
  EXPECT_EQ(e._Life, 9);
  EXPECT_EQ(e._onlyhitonceShip, 0);
  // A piercing dash: 5 hull once per contact window, and the dash ends.
  Script::setGameAttribute("Piercing Dash UP", true);
  ship->setActorValue("BulletType", std::string("pierce"));
  ship->setActorValue("damage", 5);
  e.onRam(ship);
  e.onRam(ship);
  EXPECT_EQ(e._Life, 4);
  EXPECT_FALSE(attr("Piercing Dash UP").toBool());
  // The Spiked Hull with a closed gate: every report counts, so a lasting ram of any kind hits at most once.
  Script::setGameAttribute("Spiked Hull", true);
  e._onlyhitonceShip = 0;
  e._damageperturn = false;
  ship->setActorValue("BulletType", std::string("hull"));
  ship->setActorValue("damage", 1);
  e.onRam(ship);
  e.onRam(ship);
  EXPECT_EQ(e._Life, 4) << "the hull ram waits for the gate";
  EXPECT_EQ(e._onlyhitonceShip, 2);
  e._onlyhitonceShip = 0;
  ship->setActorValue("BulletType", std::string("emp"));
  e.onRam(ship);
  e.onRam(ship);
  EXPECT_EQ(e._Life, 3) << "an emp ram passes the closed gate, once per contact window";
  EXPECT_EQ(e._onlyhitonceShip, 2);

  // The knight's sword: through its own counter and the once-per-phase gate.
  e._customEvent_UPDATE();
  ActorPtr sword = source(kSword, 1, "hull");
  e.onSword(sword);
  e.onSword(sword);
  EXPECT_EQ(e._Life, 2);
  EXPECT_EQ(e._onlyhitoncesword, 2);
  e._onlyhitoncesword = 0;
  e.onSword(sword);
  EXPECT_EQ(e._Life, 2) << "one sword hit per enemy phase";
}

TEST_F(PartBoard, ALastingContactHitsOncePerTurnStepNotOncePerFrame) {
  landOn("final_boss", "a", {{"Stealth System UP", true}});
  const ActorPtr b = actorsOf(kBattery)[0];
  Battery& battery = batteryOf(b);
  ActorPtr shot = source(199, 1, "hull", "BulletType", b->getX() - 40, b->getY() + 16);
  shot->disableBehavior(scripts::Design_284_284_WeapomShot::NAME);
  // A shot crossing the battery slowly: about 70 frames of contact outside the ship's step.
  shot->moveTo(b->getX() + 100, b->getY() + 16, 1.0, platform::tween::Linear::easeNone);
  steps(110);
  EXPECT_EQ(battery._Life, 8);
  EXPECT_GT(battery._onlyhitonce, 10) << "every report was counted";
  // The ship's step ends: the counters re-arm once, and a shot crossing it again hits once more.
  Script::setGameAttribute("ship_is_updating", true);
  steps(3);
  Script::setGameAttribute("ship_is_updating", false);
  steps(3);
  EXPECT_EQ(battery._onlyhitonce, 0);
  shot = source(199, 1, "hull", "BulletType", b->getX() + 100, b->getY() + 16);
  shot->disableBehavior(scripts::Design_284_284_WeapomShot::NAME);
  shot->moveTo(b->getX() - 40, b->getY() + 16, 1.0, platform::tween::Linear::easeNone);
  steps(110);
  EXPECT_EQ(battery._Life, 7);
}

TEST_F(PartBoard, KillRewardsOfTheWorkedFiguresArePaidOnce) {
  enum class Of { Head, Battery, Engine };
  struct Row {
    Of part;
    double combo, reputation, comboAfter, reputationAfter;
  };
  // Three sources touch the dying part in the 10 ms before its reward runs; then it is a wreck.
  const auto killed = [&](auto& part, const Row& r) {
    part._maxlife = 9;
    part._Life = 1;
    part.onShot(source(199, 2, "hull"));
    part.onExplosion(source(746, 2, "hull", "ExplosionType"));
    part.onShot(source(199, 2, "hull"));
    EXPECT_EQ(part._Life, -3) << "the dying part still takes the explosion; the shot's second report only counts";
    steps(3);
    EXPECT_EQ(num("COMBO"), r.comboAfter);
    EXPECT_EQ(num("Reputation"), r.reputationAfter);
    EXPECT_TRUE(part._DieonlyONCE);
    part.onShot(source(199, 2, "hull"));
    steps(3);
    EXPECT_EQ(num("COMBO"), r.comboAfter) << "a dead part pays nothing more";
  };
  for (const Row& r : {Row{Of::Head, 0, 100, 1, 109}, Row{Of::Head, 2, 100, 3, 127}, Row{Of::Battery, 0, 100, 1, 109},
                       Row{Of::Battery, 2, 100, 3, 127}, Row{Of::Engine, 0, 100, 1, 109},
                       Row{Of::Engine, 2, 100, 3, 127}}) {
    const Attrs start = {{"Stealth System UP", true}, {"COMBO", r.combo}, {"Reputation", r.reputation}};
    if (r.part == Of::Head) {
      SCOPED_TRACE(testing::Message() << "head, combo " << r.combo);
      landOn("final_boss", "b", start);
      killed(headOf(actorsOf(kCoreB)[0]), r);
    } else if (r.part == Of::Battery) {
      SCOPED_TRACE(testing::Message() << "battery, combo " << r.combo);
      landOn("final_boss", "a", start);
      killed(batteryOf(actorsOf(kBattery)[0]), r);
    } else {
      SCOPED_TRACE(testing::Message() << "engine, combo " << r.combo);
      landOn("boss", "a", start);
      killed(engineOf(actorsOf(kEngine)[0]), r);
    }
  }
}

TEST_F(PartBoard, BatteryDestroyedDropsItsSupplyAndBothEndTheRunInPeace) {
  landOn("final_boss", "a", {{"Stealth System UP", true}, {"Event Type", "null"}});
  const auto batteries = actorsOf(kBattery);
  ASSERT_EQ(batteries.size(), 2u);
  EXPECT_EQ(num("BossBattery1"), 9);
  EXPECT_EQ(num("BossBattery2"), 9);
  Battery& one = batteryOf(batteries[0]);
  one.onShot(source(199, 5, "hull"));
  steps(2);
  EXPECT_EQ(num("BossBattery1"), 4) << "the supply follows the hull every frame";
  EXPECT_EQ(batteries[0]->getAnimation(), "dmg2");
  one._onlyhitonce = 0;
  one.onShot(source(199, 5, "hull"));
  EXPECT_EQ(one._Life, -1);
  steps(3);
  EXPECT_TRUE(one._DieonlyONCE);
  EXPECT_EQ(one._Life, 0);
  EXPECT_EQ(num("BossBattery1"), 0);
  EXPECT_EQ(batteries[0]->getAnimation(), "die");
  EXPECT_EQ(count(251), 1) << "the battery's blast";
  EXPECT_EQ(num("COMBO"), 1);
  EXPECT_EQ(num("Reputation"), 9);
  steps(5);
  EXPECT_EQ(num("BossBattery1"), 0) << "a wreck supplies nothing";
  // A wreck ignores shots, and the sword pays no second reward.
  one.onShot(source(199, 5, "hull"));
  one.onSword(source(kSword, 1, "hull"));
  steps(3);
  EXPECT_EQ(num("COMBO"), 1);

  // One battery left: the turn pass goes on; the second destroyed: the peace ending.
  stuff()._customEvent_TurnPass();
  EXPECT_FALSE(stuff()._STARTEND);
  Battery& two = batteryOf(batteries[1]);
  two.onShot(source(199, 9, "hull"));
  steps(3);
  EXPECT_EQ(num("BossBattery2"), 0);
  stuff()._customEvent_TurnPass();
  EXPECT_TRUE(stuff()._STARTEND);
  EXPECT_EQ(attr("Ending Type").toString(), "peace");
}

TEST_F(PartBoard, APilotFoundDeadKeepsTheDeathWhenTheLastBatteryFallsAfter) {
  // The turn pass finds the ship dead; the second battery falls before the death report: the ending stays a death
  // inside the mothership, not a peace.
  landOn("final_boss", "a", {{"Stealth System UP", true}, {"Event Type", "null"}});
  const auto batteries = actorsOf(kBattery);
  ASSERT_EQ(batteries.size(), 2u);
  batteryOf(batteries[0]).onShot(source(199, 9, "hull"));
  steps(3);
  ASSERT_EQ(num("BossBattery1"), 0);
  Script::setGameAttribute("ship hull", rt::Value(-1));  // below the scene's minimum hull, 0
  stuff()._customEvent_TurnPass();
  EXPECT_TRUE(stuff()._STARTEND);
  batteryOf(batteries[1]).onShot(source(199, 9, "hull"));
  steps(3);
  EXPECT_EQ(num("BossBattery2"), 0);
  EXPECT_NE(attr("Ending Type").toString(), "peace");
  steps(200);  // the death is called after a second and a half
  EXPECT_EQ(attr("Ending Type").toString(), "death_boss");
  EXPECT_TRUE(attr("SHIP IS DEAD").toBool());
}

TEST_F(PartBoard, BatteryBandsAndReadoutByHull) {
  landOn("final_boss", "c", {{"Stealth System UP", true}});
  const ActorPtr a = actorsOf(kBattery)[0];
  Battery& b = batteryOf(a);
  struct Row {
    double life;
    const char* band;
    const char* text;
  };
  // "At or below" bands: a fractional hull still shows the band it has fallen into.
  for (const Row& r : {Row{16, "dmg0", "[BATTERY HULL = 16h]"}, Row{8.5, "dmg0", "[BATTERY HULL = 8.5h]"},
                       Row{6, "dmg1", "[BATTERY HULL = 6h]"}, Row{5.5, "dmg1", "[BATTERY HULL = 5.5h]"},
                       Row{2.5, "dmg2", "[BATTERY HULL = 2.5h]"}, Row{1, "dmg3", "[BATTERY HULL = 1h]"},
                       Row{0.5, "dmg3", "[BATTERY HULL = 0.5h]"}}) {
    SCOPED_TRACE(r.life);
    b._Life = r.life;
    steps(2);
    EXPECT_EQ(a->getAnimation(), r.band);
    EXPECT_EQ(b._LifeTEXT, r.text);
  }
  b._Life = 0;
  steps(2);
  EXPECT_EQ(b._LifeTEXT, "[BATTERY DESTROYED]");
}

TEST_F(PartBoard, BatteryEmpStopsThePulseAndHardBatteriesStartAt16) {
  landOn("final_boss", "a", {{"Stealth System UP", true}, {"Dificulty MODE", "hard"}});
  const ActorPtr a = actorsOf(kBattery)[0];
  Battery& b = batteryOf(a);
  EXPECT_EQ(b._Life, 16);
  EXPECT_EQ(b._maxlife, 16);
  EXPECT_EQ(num("BossBattery1"), 16);
  const int pulses = count(748);
  b._DamageState2->set(rt::Value("emp"), rt::Value(1));
  b._customEvent_UPDATE();
  b._customEvent_UPDATE();
  EXPECT_EQ(b._PirateEnergy, 0);
  EXPECT_EQ(count(748), pulses);
  b._customEvent_UPDATE();
  EXPECT_EQ(b._PirateEnergy, 9);
  EXPECT_EQ(count(748), pulses + 1);
}

TEST_F(PartBoard, EngineWreckOpensTheWayInsideTheBoss) {
  landOn("boss", "a", {{"Stealth System UP", true}});
  const auto engines = actorsOf(kEngine);
  ASSERT_EQ(engines.size(), 4u);
  EXPECT_EQ(count(kSprite), 1);
  EXPECT_EQ(actorsOf(kSprite)[0]->getAnimation(), "boss_a");
  const ActorPtr a = engines[1];
  Engine708& e = engineOf(a);
  steps(2);
  EXPECT_EQ(a->getAnimation(), "dam0");
  e.onShot(source(199, 5, "hull"));
  steps(2);
  EXPECT_EQ(a->getAnimation(), "dam1");
  EXPECT_EQ(e._LifeTEXT, "[ENGINE HULL = 4h]");
  e._onlyhitonce = 0;
  e.onShot(source(199, 5, "hull"));
  steps(3);
  EXPECT_TRUE(e._DieonlyONCE);
  EXPECT_EQ(a->getAnimation(), "dam3");
  EXPECT_EQ(e._LifeTEXT, "[HULL BREACH]");
  ASSERT_EQ(count(kMark), 1);
  EXPECT_EQ(actorsOf(kMark)[0]->getY(), a->getY() + 32);
  EXPECT_EQ(count(kBlast), 1);
  const int banners = count(kBanner);
  steps(50);
  ASSERT_EQ(count(kBanner), banners + 1);
  EXPECT_EQ(actorsOf(kBanner).back()->getActorValue("text").toString(), "/// GET INSIDE \\\\\\");

  // The ship flies into the wreck: "BossAmbient" is "final_boss" and "Enter BOSS" follows.
  e.onRam(ship());
  EXPECT_EQ(attr("BossAmbient").toString(), "final_boss");
  for (int i = 0; i < 400 && !(engine->scene && engine->scene->ID == 8); ++i) steps(1);
  ASSERT_TRUE(engine->scene);
  EXPECT_EQ(engine->scene->ID, 8);
}

TEST_F(PartBoard, HazardKillsWithoutRewardAndTheWreckTakesTheRemainingToxicTicks) {
  landOn("boss", "b", {{"Stealth System UP", true}});
  Engine708& e = engineOf(actorsOf(kEngine)[0]);
  e._maxlife = 9;
  e._Life = 1;
  e._DamageState2->set(rt::Value("hazard"), rt::Value(2));
  e._customEvent_UPDATE();
  EXPECT_TRUE(e._DieonlyONCE);
  EXPECT_EQ(e._Life, 0);
  e._customEvent_UPDATE();
  EXPECT_EQ(e._Life, -1) << "a wreck still takes the toxic tick";
  e._customEvent_UPDATE();
  EXPECT_EQ(e._Life, -2);
  EXPECT_FALSE(e._DamageState2->has(rt::Value("hazard"))) << "a count of 2 acts in three phases";
  e._customEvent_UPDATE();
  EXPECT_EQ(e._Life, -2);
  steps(3);
  EXPECT_EQ(num("COMBO"), 0);
  EXPECT_EQ(num("Reputation"), 0);
}

}  // namespace

// A move of the player's ship re-arms the once-per-phase gate of every boss part and enemy ship on the board,
// each through the behaviour it carries: the engines and batteries of the enemy group have no "Pirates Ships"
// and are not asked for it, neither by the first turn step, the re-arm, the scanner nor their kill's loot.
TEST_F(PartBoard, AMoveRearmsEveryGateThroughTheBehaviourItsActorCarries) {
  namespace ids = scripts::ids;
  const char* pirate = "Pirates Ships";
  for (const char* ambience : {"boss", "final_boss"}) {
    SCOPED_TRACE(ambience);
    rt::TraceCapture traces;
    landOn(ambience, "a");
    std::vector<ActorPtr> parts, ships;
    scripts::forLiveMembers(ids::EnemyShips, [&](const ActorPtr& a) {
      (a->hasBehavior(pirate) ? ships : parts).push_back(a);
    });
    ASSERT_FALSE(parts.empty()) << "the group holds boss parts without the enemy ship behaviour";
    const auto gate = [](const ActorPtr& a) -> bool& {
      if (a->typeID == kEngine) return engineOf(a)._damageperturn;
      return batteryOf(a)._damageperturn;
    };
    for (const ActorPtr& a : parts) gate(a) = false;
    for (const ActorPtr& a : ships) a->setValue(pirate, "_damageperturn", false);
    const std::vector<ActorPtr> tiles = actorsOf(ids::BoardTile);
    ASSERT_FALSE(tiles.empty());
    auto tile = tiles.front()->behaviors->find("gridinterface");
    ASSERT_TRUE(tile && tile->script);
    std::static_pointer_cast<scripts::Design_46_46_gridinterface>(tile->script)->_customEvent_EndTurn();
    steps(4);  // the re-arm comes 30 ms after the move
    for (const ActorPtr& a : parts) EXPECT_TRUE(gate(a)) << "part of type " << a->typeID;
    for (const ActorPtr& a : ships) EXPECT_TRUE(a->getValue(pirate, "_damageperturn").toBool()) << a->typeID;
    // The scanner lists a part under the pointer as an enemy (it is no mine); a part's kill drops its loot.
    for (const auto& [k, v] : Attrs{{"Scanner", true}, {"Scanner Mode", "on"}, {"NoToolTip", false}})
      Script::setGameAttribute(k, v);
    const ActorPtr part = parts.front();
    pointAt(part->getX() + part->getWidth() / 2, part->getY() + part->getHeight() / 2);
    steps(1);
    stuff()._customEvent_get_info_on_tile();
    EXPECT_GE(stuff()._EnemiesonTILE, 1);
    const double killed = stuff()._EnemiesKilled;
    Script::recycleActor(part);
    steps(1);
    EXPECT_EQ(stuff()._EnemiesKilled, killed + 1);
    EXPECT_FALSE(traces.contains("Behavior does not exist")) << ::testing::PrintToString(traces.messages());
  }
}
