// The combat board's landing: route entry and ambience, jump counts, the mothership stage, the ship, the roster,
// the lanes, the ambiences, the training pieces, the watchers and the enemy phase.
#include <algorithm>
#include <cmath>
#include <set>

#include "../support/CombatBoot.h"
#include "orlinth/models/Font.h"
#include "orlinth/models/GameModel.h"
#include "orlinth/models/actor/ActorType.h"
#include "runtime/Trace.h"
#include "scripts/combat/CombatIds.h"

using orlinth::Script;
using scripts::Design_67_67_SceneStuff;
namespace ids = scripts::ids;

namespace {

// A route whose entry 1 (read by the first landing of a run) is the given text.
CombatBoot::Attrs routeWith(const rt::Value& entry) {
  // The texts at 0 and 2 are fillers. The landing raises the jump count from 0 to 1 and reads the
  // entry of the new number, which is the one in the middle. A "CurrentJumpList" of 0 picks "Jump
  // Point List 0".
  return {{"CurrentJumpList", 0},
          {"Jump Point List 0", CombatBoot::list({"normal", entry, "normal"})},
          {"Amount of JUMPS", 0}};
}

// The left list is taken by value and extended, so neither argument of the caller changes. On a
// repeated name the right side wins, because land() sets the values in order: a later "Amount of
// JUMPS" replaces the 0 of routeWith().
CombatBoot::Attrs operator+(CombatBoot::Attrs a, const CombatBoot::Attrs& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

}  // namespace

// A known route text starts with the ambience and may go on with more, as in "stormSOS"; the
// ambience part is what counts here. The rows expect 4 turns in a nebula and 3 in the other
// ambiences.
TEST_F(CombatBoot, RouteEntrySetsTheAmbienceAndTheTurns) {
  struct Case {
    rt::Value entry;
    const char* before;
    const char* ambience;
    int turns;
  };
  const Case cases[] = {
      {"stormSOS", "normal", "storm", 3},
      {"nebulaUnidentifiedSignal", "normal", "nebula", 4},
      {"normalUpgradeWeapom", "storm", "normal", 3},
      {"wreckage", "normal", "wreckage", 3},
      // Not one of the texts: the board keeps the ambience it had, and its turns.
      {"Normal", "nebula", "nebula", 4},
      {"", "meteors", "meteors", 3},
      {rt::Value(7), "nebula", "nebula", 4},
  };
  // The rows land one after another on the same engine, so each sets the ambience it starts from
  // instead of relying on the row before.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry.toString());
    land(routeWith(c.entry) + CombatBoot::Attrs{{"Ambient_Type", c.before}, {"BossAmbient", "null"}});
    EXPECT_EQ(attr("Ambient_Type").toString(), c.ambience);
    EXPECT_EQ(attr("Turns Left").toInt(), c.turns);
    EXPECT_EQ(stuff()._TurnsLeftLocal, c.turns);
    ASSERT_TRUE(stuff()._JumpPointListLocal);
    // Compares the two list pointers, not the contents: with a shared list, a change made to the
    // attribute's list would reach the board's route.
    EXPECT_NE(stuff()._JumpPointListLocal, attr("Jump Point List 0").asList()) << "the landing keeps a copy";
  }
}

TEST_F(CombatBoot, ARouteWithoutThisJumpKeepsThePreviousBoardsAmbience) {
  // A damaged route in a loaded save is replaced by the data's first route; a run then lands past its end. So does
  // a route number that names no route.
  const rt::Value fallback = orlinth::GameModel::instance->attributeDeclarations.find("Jump Point List 0")->initialCopy();
  ASSERT_TRUE(fallback.isList());
  struct Case {
    const char* what;
    Attrs attrs;
    const char* traced;
  };
  // The first row sets the count to size - 1, and the landing raises it to size: in a list of 10
  // entries, 0 to 9, that asks for entry 10. In the second row a list 2 does exist, yet the text
  // "2" must not find it.
  const Case cases[] = {
      {"past the end of the route",
       {{"CurrentJumpList", 0}, {"Jump Point List 0", fallback},
        {"Amount of JUMPS", static_cast<int>(fallback.asList()->items.size()) - 1}},
       "Jump Point List 0"},
      {"a route number held as text", {{"CurrentJumpList", "2"}, {"Jump Point List 2", list({"normal", "normal"})}},
       "CurrentJumpList"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Made before the landing, since the landing is what writes the trace.
    rt::TraceCapture traces;
    land(c.attrs + Attrs{{"Ambient_Type", "storm"}, {"BossAmbient", "null"}});
    EXPECT_EQ(attr("Ambient_Type").toString(), "storm");
    EXPECT_EQ(attr("Turns Left").toInt(), 3);
    EXPECT_GE(actorsOf(ids::StormCloudA).size() + actorsOf(ids::StormCloudB).size(), 3u) << "the storm goes on";
    EXPECT_TRUE(traces.contains(c.traced)) << "the trace names what is missing";
  }
}

TEST_F(CombatBoot, LandingCountsTheJumpAndResetsTheBoardFlags) {
  // The values start away from what is expected, so a landing that left them alone would fail:
  // "eject" must become "null" and the updating flag false.
  land(routeWith("normal") + Attrs{{"Total JUMPS", 5}, {"jumped", true}, {"Event Type", "eject"}, {"TUTORIAL", false},
                                   {"ship_is_updating", true}});
  EXPECT_EQ(attr("Amount of JUMPS").toInt(), 1);
  EXPECT_EQ(attr("Total JUMPS").toInt(), 6);
  EXPECT_EQ(attr("Event Type").toString(), "null");
  EXPECT_FALSE(attr("ship_is_updating").toBool());
  EXPECT_EQ(stuff()._StepSize, 10);
  ASSERT_TRUE(stuff()._FontHULL);
  EXPECT_EQ(stuff()._FontHULL->ID, ids::HullValueFont);
  EXPECT_EQ(engine->getLayer(1, "interface_0")->alpha(), 0) << "the landing hides interface_0";
}

TEST_F(CombatBoot, MothershipStageMovesForwardNearTheBoss) {
  struct Case {
    rt::Value distance;
    const char* before;
    const char* after;
    bool engines, finalBoss, rises;
  };
  // Distance 1 turns "null" into "boss" and 0 turns "boss" into "final_boss". At 3 the stage stays
  // as it was, yet a stage already at "boss" still builds its engines and raises the level. A
  // distance held as text moves nothing.
  const Case cases[] = {
      {1, "null", "boss", true, false, true},
      {0, "boss", "final_boss", false, true, true},
      {3, "boss", "boss", true, false, true},
      {3, "null", "null", false, false, false},
      {"1", "null", "null", false, false, false},  // not a number
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.before) + " at " + c.distance.toString());
    land(routeWith("normal") + Attrs{{"Distance To BOSS", c.distance}, {"BossAmbient", c.before},
                                     {"Dificulty Level", 2}, {"Boss Type", "a"}});
    EXPECT_EQ(attr("BossAmbient").toString(), c.after);
    // Engines and batteries do not appear together: four engines at "boss", two batteries at
    // "final_boss", neither at "null".
    EXPECT_EQ(actorsOf(ids::BossEngine).size(), c.engines ? 4u : 0u);
    EXPECT_EQ(actorsOf(ids::BossBattery).size(), c.finalBoss ? 2u : 0u);
    EXPECT_EQ(attr("Dificulty Level").toInt(), c.rises ? 3 : 2);
    if (c.rises) {
      EXPECT_EQ(stuff()._Leveldificulty, 3);
    }
  }
}

TEST_F(CombatBoot, ShipIsPlacedByTypeOrParkedForAnAdvancedLanding) {
  struct Case {
    const char* type;
    const char* knight;
    bool advanced;
    const char* ambience;
    int actorType;
    double x, y;
    bool jumped, drawn;
  };
  // An advanced landing parks the ship off the board at negative coordinates, not drawn and with
  // "jumped" still false. The staff row asks for one in a nebula and is placed at once all the
  // same. The knight waits at y -48 with the sword and at -64 with the shield. An actorType of -1
  // means that no ship is made, as for "cruiser" or a knight whose mode is "none".
  const Case cases[] = {
      {"dagger", "shield", false, "normal", ids::DaggerShip, 224, 272, true, true},
      {"balista", "shield", false, "normal", ids::BalistaShip, 224, 256, true, true},
      {"hammer", "shield", true, "meteors", ids::HammerShip, -64, -64, false, false},
      {"knight", "sword", true, "normal", ids::KnightShip, -64, -48, false, false},
      {"knight", "shield", true, "normal", ids::KnightShip, -64, -64, false, false},
      {"staff", "shield", true, "nebula", ids::StaffShip, 224, 272, true, true},
      {"knight", "none", false, "normal", -1, 0, 0, true, true},
      {"cruiser", "shield", false, "normal", -1, 0, 0, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.type) + (c.advanced ? " advanced" : ""));
    land(routeWith(c.ambience) + Attrs{{"ship_type", c.type}, {"knight mode", c.knight},
                                       {"Advanced Jump Landing", c.advanced}, {"FirstLastJump", false},
                                       {"Ship Energy Cap", 3}, {"ship energy", 0}, {"BossAmbient", "null"}});
    EXPECT_EQ(attr("jumped").toBool(), c.jumped);
    // The energy goes from 0 to the cap of 3 in each row, even where no ship is made.
    EXPECT_EQ(attr("ship energy").toInt(), 3);
    if (c.actorType < 0) {
      EXPECT_FALSE(stuff()._Ship);
      EXPECT_EQ(stuff()._Shipcolor, ids::shipColorOf(c.type));
      continue;
    }
    ASSERT_TRUE(stuff()._Ship);
    EXPECT_EQ(stuff()._Ship->typeID, c.actorType);
    EXPECT_EQ(stuff()._Ship->getX(), c.x);
    EXPECT_EQ(stuff()._Ship->getY(), c.y);
    EXPECT_EQ(stuff()._Ship->getLayerID(), layerOf("front"));
    EXPECT_EQ(stuff()._Ship->drawsImage(), c.drawn);
    EXPECT_EQ(stuff()._Shipcolor, ids::shipColorOf(c.type));
  }
}

TEST_F(CombatBoot, FirstLastJumpKeepsTheShipsEnergy) {
  // The counterpart of the refill in the test above: with "FirstLastJump" set, the energy stays at
  // 1 although the cap is 3.
  land(routeWith("normal") + Attrs{{"FirstLastJump", true}, {"Ship Energy Cap", 3}, {"ship energy", 1}});
  EXPECT_EQ(attr("ship energy").toInt(), 1);
}

TEST_F(CombatBoot, RosterByLevelFillsTheLanes) {
  struct Case {
    int level;
    double a, b, c, d;  // lane counts; -1: any of the level's counts
  };
  // Levels 1, 2 and 4 have fixed counts, such as 0, 4, 0, 4 at level 1. At levels 8 and 15 the -1
  // leaves lanes A and B unchecked, while C and D must be 3 and 4.
  const Case cases[] = {{1, 0, 4, 0, 4}, {2, 2, 3, 3, 0}, {4, 3, 2, 0, 4}, {8, -1, -1, 3, 4}, {15, -1, -1, 3, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    land(routeWith("normal") + Attrs{{"BossAmbient", "null"}, {"Dificulty Level", c.level}, {"Dificulty SubLevel", 0}});
    const auto& s = stuff();
    if (c.a >= 0) {
      EXPECT_EQ(s._RandomEnemiesA, c.a);
    }
    if (c.b >= 0) {
      EXPECT_EQ(s._RandomEnemiesB, c.b);
    }
    EXPECT_EQ(s._RandomEnemiesC, c.c);
    EXPECT_EQ(s._RandomEnemiesD, c.d);
    if (c.level == 1) {
      EXPECT_EQ(s._EnemiesB->ID, ids::PirateDrone);
      EXPECT_TRUE(s._EnemieBShield);
    }
    if (c.level >= 8) {
      EXPECT_TRUE(s._EnemieAShield && s._EnemieBShield && s._EnemieCShield && s._EnemieDShield);
    }
    // Every ship of the roster is on the board, on layer "back".
    const double total = s._RandomEnemiesA + s._RandomEnemiesB + s._RandomEnemiesC + s._RandomEnemiesD;
    // Ties the lane counts to the ships really made: at level 1 the lanes add up to 8, so 8 must
    // have been counted as created.
    EXPECT_EQ(s._EnemiesCreated, total);
  }
}

TEST_F(CombatBoot, LanesPutTheirShipsAtTheirColumns) {
  land(routeWith("normal") + Attrs{{"BossAmbient", "null"}, {"Dificulty Level", 1}, {"Dificulty SubLevel", 0}});
  // The order of creation does not matter here, and two ships on one spot must count twice, so a
  // multiset holds the places.
  std::multiset<std::pair<double, double>> at;
  for (int type : {ids::PirateDrone})
    for (const auto& a : actorsOf(type)) {
      at.insert({a->getX(), a->getY()});
      EXPECT_EQ(a->getLayerID(), layerOf("back"));
      const rt::Value step = a->getValue("Pirates Ships", "_CountTurnSteps");
      EXPECT_TRUE(step.toFloat() == 1 || step.toFloat() == 2) << "a starting step from 1 to Step Turns";
    }
  // Level 1 has 4 ships in lane B and 4 in lane D, which gives the two rows of four, at y 128 and
  // 192.
  const std::multiset<std::pair<double, double>> want = {{64, 128}, {160, 128}, {288, 128}, {384, 128},
                                                         {64, 192}, {192, 192}, {256, 192}, {384, 192}};
  EXPECT_EQ(at, want);
}

TEST_F(CombatBoot, LanePositionRoutinesByCountAndIndex) {
  land(routeWith("normal"));
  auto& s = stuff();
  struct Case {
    char lane;
    double count, index;
    const char* stage;
    std::set<double> want;  // empty: unchanged
  };
  // The column depends on lane, count and index. Two values in want mean a random choice between
  // them. A count of 2.5 matches none and leaves the column alone, and so does an index past the
  // count, such as index 1 of 1. At "final_boss" a count of 9 still gives columns, though lane A
  // has none for index 2.
  const Case cases[] = {
      {'A', 1, 0, "null", {192, 224}}, {'A', 1, 1, "null", {}},         {'A', 3, 1, "null", {192, 224}},
      {'A', 4, 3, "null", {352}},      {'A', 9, 2, "final_boss", {}},   {'A', 9, 1, "final_boss", {320}},
      {'B', 3, 1, "null", {224}},      {'B', 2.5, 0, "null", {}},       {'B', 9, 0, "final_boss", {64}},
      {'C', 1, 0, "null", {224}},      {'C', 4, 2, "null", {320}},      {'C', 4, 3, "null", {416}},
      {'C', 9, 1, "final_boss", {352}}, {'D', 2, 0, "null", {192}},     {'D', 4, 1, "final_boss", {192}},
      {'D', 1, 0, "null", {192, 256}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(1, c.lane) + " count " + std::to_string(c.count) + " index " + std::to_string(c.index));
    Script::setGameAttribute("BossAmbient", c.stage);
    // The four lanes get the same count, and _CurrentLoopA is the index for all of them, so the
    // switch alone decides which routine is tried.
    s._RandomEnemiesA = s._RandomEnemiesB = s._RandomEnemiesC = s._RandomEnemiesD = c.count;
    s._CurrentLoopA = c.index;
    std::set<double> seen;
    // 64 tries give a random pair of columns ample chance to show both.
    for (int i = 0; i < 64; ++i) {
      // No row expects -1, so finding it afterwards means that the routine wrote nothing.
      s._Xposition = -1;
      switch (c.lane) {
        case 'A': s._customEvent_SetLoopX_A(); break;
        case 'B': s._customEvent_SetLoopX_B(); break;
        case 'C': s._customEvent_SetLoopX_C(); break;
        default: s._customEvent_SetLoopX_D(); break;
      }
      if (s._Xposition != -1) seen.insert(s._Xposition);
    }
    EXPECT_EQ(seen, c.want);
  }
}

TEST_F(CombatBoot, AmbiencesCreateTheirPieces) {
  land(routeWith("meteors") + Attrs{{"BossAmbient", "null"}, {"Dificulty SubLevel", 0}});
  EXPECT_GE(actorsOf(ids::MeteorBackdropA).size(), 1u);
  EXPECT_GE(actorsOf(ids::MeteorBackdropB).size(), 6u);
  EXPECT_GE(actorsOf(ids::MeteorBackdropC).size(), 9u);
  EXPECT_LE(actorsOf(ids::MeteorHazardA).size() + actorsOf(ids::MeteorHazardB).size(), 6u);

  land(routeWith("wreckage") + Attrs{{"BossAmbient", "null"}});
  for (const auto& w : actorsOf(ids::ScrapWreck)) {
    const int scrap = w->getActorValue("scrap").toInt();
    EXPECT_TRUE(scrap >= 32 && scrap <= 84) << scrap;
    EXPECT_EQ(w->getLayerID(), layerOf("middle"));
  }
  for (const auto& bit : actorsOf(ids::ScrapParticle)) {
    const int scrap = bit->getActorValue("scrap").toInt();
    EXPECT_TRUE(scrap >= 4 && scrap <= 8) << scrap;
  }

  land(routeWith("storm") + Attrs{{"BossAmbient", "null"}});
  const size_t clouds = actorsOf(ids::StormCloudA).size() + actorsOf(ids::StormCloudB).size();
  EXPECT_GE(clouds, 3u);
  EXPECT_LE(clouds, 6u);

  // Starts at "boss" with distance 0, so this same landing moves on to "final_boss", and the
  // meteor ambience must then leave its hazards out.
  land(routeWith("meteors") + Attrs{{"BossAmbient", "boss"}, {"Distance To BOSS", 0}, {"Boss Type", "b"}});
  EXPECT_EQ(attr("BossAmbient").toString(), "final_boss");
  EXPECT_EQ(actorsOf(ids::MeteorHazardA).size() + actorsOf(ids::MeteorHazardB).size(), 0u)
      << "the final-boss board gets the backdrop only";
  EXPECT_GE(actorsOf(ids::MeteorBackdropA).size(), 1u);
}

TEST_F(CombatBoot, TrainingBoardPlacesItsPieces) {
  land(routeWith("normal") + Attrs{{"TUTORIAL", true}, {"TutorialPart", "part4"}, {"Total JUMPS", 5},
                                   {"Dificulty Level", 6}});
  // A training landing counts the jump of this run but not the total: 5 stays 5 while the other
  // goes from 0 to 1.
  EXPECT_EQ(attr("Total JUMPS").toInt(), 5);
  EXPECT_EQ(attr("Amount of JUMPS").toInt(), 1);
  EXPECT_EQ(stuff()._Leveldificulty, 1);
  EXPECT_EQ(actorsOf(ids::ResetTrainingButton).size(), 1u);
  EXPECT_EQ(actorsOf(ids::TrainingEnemy).size(), 4u);
  EXPECT_EQ(actorsOf(ids::EnergyOrb).size(), 5u);
  const auto wrecks = actorsOf(ids::ScrapWreck);
  ASSERT_EQ(wrecks.size(), 3u);
  for (const auto& w : wrecks) {
    const int scrap = w->getActorValue("scrap").toInt();
    EXPECT_TRUE(scrap >= 24 && scrap <= 32) << scrap;
  }
  for (const auto& o : actorsOf(ids::EnergyOrb)) EXPECT_EQ(o->getActorValue("energy").toInt(), 2);
  EXPECT_TRUE(actorsOf(ids::PirateDrone).empty()) << "no roster waves on a training part";
}

TEST_F(CombatBoot, LowHullWarnsOnceASecondLater) {
  land(routeWith("normal") + Attrs{{"ship hull", 1}, {"ship hull MAX", 5}});
  // The alarm flag is up as soon as the landing is done, but the label comes a second later, so
  // 101 steps, 1010 ms, are needed to see it.
  EXPECT_TRUE(stuff()._HullAlarm);
  EXPECT_TRUE(actorsOf(ids::HullNoticeLabel).empty());
  steps(101);
  const auto labels = actorsOf(ids::HullNoticeLabel);
  ASSERT_EQ(labels.size(), 1u);
  EXPECT_EQ(labels[0]->getActorValue("text").toString(), "[HULL LOW]");
  stuff()._customEvent_low_hull();
  steps(101);
  EXPECT_EQ(actorsOf(ids::HullNoticeLabel).size(), 1u) << "one warning per board";

  struct Case {
    rt::Value hull, max;
    bool warns;
  };
  // 1 of 2 and 0 of 1 are low, a full hull is not. There is no warning for a hull of -1, a maximum
  // of 0 or 1.5, or a hull held as text.
  const Case cases[] = {{1, 2, true}, {2, 2, false}, {0, 1, true}, {1, 1, false}, {-1, 5, false}, {0, 1.5, false},
                        {0, 0, false}, {"1", 5, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hull.toString() + " of " + c.max.toString());
    land(routeWith("normal") + Attrs{{"ship hull", c.hull}, {"ship hull MAX", c.max}});
    EXPECT_EQ(stuff()._HullAlarm, c.warns);
  }
}

TEST_F(CombatBoot, EnemyPhaseRunsOnItsClockAndPassesTheTurnOnce) {
  // "time" 0.3: the phase at 600 ms, updating from 610 ms, the turn pass at 1210 ms. Checks keep 40 ms away from
  // those moments, since a frame of the headless clock may run one step more or less.
  land(routeWith("normal") + Attrs{{"time", 0.3}, {"SHIP IS DEAD", false}, {"ship hull", 3}, {"ship hull MAX", 3},
                                   {"Turns Left", 9}});
  steps(5);
  // Set again after the landing, because the landing writes its own number of turns over the one
  // passed in.
  Script::setGameAttribute("Turns Left", 9);
  auto& s = stuff();
  // The timings count from this call: 2 x 0.3 s puts the phase at 600 ms.
  s._customEvent_UPDATE_ALL();
  steps(30);
  s._customEvent_UPDATE_ALL();  // comes due at 900 ms, while the first phase runs: skipped
  // Brings the clock to 300 + 260 = 560 ms, still 40 ms short of the phase.
  steps(26);
  EXPECT_FALSE(s._IsUpdating);
  // At 650 ms the phase runs. The 51 steps after it reach 1160 ms, before the turn pass, and 9
  // more reach 1250 ms, after it.
  steps(9);
  EXPECT_TRUE(s._IsUpdating);
  steps(51);
  EXPECT_EQ(attr("Turns Left").toInt(), 9);
  EXPECT_TRUE(s._IsUpdating);
  steps(9);
  EXPECT_FALSE(s._IsUpdating);
  EXPECT_EQ(attr("Turns Left").toInt(), 8);
  steps(200);
  EXPECT_EQ(attr("Turns Left").toInt(), 8) << "the second phase came due while the first ran";

  // Two phases due in the same step run once.
  s._customEvent_UPDATE_ALL();
  s._customEvent_UPDATE_ALL();
  steps(200);
  EXPECT_EQ(attr("Turns Left").toInt(), 7);

  Script::setGameAttribute("SHIP IS DEAD", true);
  s._customEvent_UPDATE_ALL();
  steps(200);
  EXPECT_EQ(attr("Turns Left").toInt(), 7);
}

TEST_F(CombatBoot, TurnsWatcherFollowsTheGameAttributes) {
  land(routeWith("normal"));
  Script::setGameAttribute("Turns Left", 2);
  Script::setGameAttribute("ship_is_updating", true);
  steps(1);
  EXPECT_EQ(stuff()._TurnsLeftLocal, 2);
  EXPECT_TRUE(stuff()._ShipisUpdating);
  Script::disableBehaviorForScene(Design_67_67_SceneStuff::NAME);
  Script::setGameAttribute("Turns Left", 1);
  steps(1);
  EXPECT_EQ(stuff()._TurnsLeftLocal, 2) << "a disabled behaviour stops following";
  Script::enableBehaviorForScene(Design_67_67_SceneStuff::NAME);

  // Both batteries at 0 on the final board with an eject asked: one step later the ending is
  // "peace_eject" and _STARTEND is up, with no event called by the test.
  Script::setGameAttribute("BossAmbient", "final_boss");
  Script::setGameAttribute("BossBattery1", 0);
  Script::setGameAttribute("BossBattery2", 0);
  Script::setGameAttribute("Event Type", "eject");
  steps(1);
  EXPECT_EQ(attr("Ending Type").toString(), "peace_eject");
  EXPECT_TRUE(stuff()._STARTEND);
}

TEST_F(CombatBoot, BoardGridAndMissingValuesNeverBecomeNaN) {
  // A text and a missing value both count as 0, so each attribute becomes 1 when the jump is
  // added.
  land(routeWith("normal") + Attrs{{"Amount of JUMPS", "many"}, {"Total JUMPS", rt::Value()}});
  steps(2);
  EXPECT_EQ(actorsOf(ids::BoardTile).size(), 17u * 10u);
  EXPECT_EQ(attr("Amount of JUMPS").toFloat(), 1);
  EXPECT_EQ(attr("Total JUMPS").toFloat(), 1);
  for (const char* name : {"Amount of JUMPS", "Total JUMPS", "Turns Left", "Dificulty Level"})
    EXPECT_FALSE(std::isnan(attr(name).toFloat())) << name;
}

// A player turn through the board: a tile press moves the ship, takes the energy, runs the ship's turn step, hands
// the turn to the enemies and passes it; the last turn jumps out to the station.
TEST_F(CombatBoot, TilePressMovesTheShipAndTheTurnPasses) {
  // "time" of 0.25 is the T of the timings below, so 2T is 500 ms. With energy and cap both 1 the
  // ship can pay for one tile, and "COMBO" 0 with "JumpNumber" 1 fixes the bonus checked at the
  // end.
  land(routeWith("normal") + Attrs{{"time", 0.25}, {"ship_type", "balista"}, {"Advanced Jump Landing", false},
                                   {"Ship Energy Cap", 1}, {"ship energy", 1}, {"Ship_Engines", 1},
                                   {"ship hull", 3}, {"ship hull MAX", 3}, {"JumpNumber", 1}, {"COMBO", 0},
                                   {"Reputation", 10}, {"Amount of JUMPS", 0}});
  steps(160);  // the grid is built and the tiles take presses after 1.5 s
  // Returns null when no tile stands exactly there, so each result is asserted before it is
  // pressed.
  const auto tileAt = [this](double x, double y) -> orlinth::ActorPtr {
    for (const auto& t : actorsOf(ids::BoardTile))
      if (t->getX() == x && t->getY() == y) return t;
    return nullptr;
  };
  const auto press = [](const orlinth::ActorPtr& tile) {
    tile->say("gridinterface", rt::Name("_customEvent_PressTile"), {});
  };
  auto ship = stuff()._Ship;
  ASSERT_TRUE(ship);
  const int turns = attr("Turns Left").toInt();

  // Two tiles away costs 2: refused with the notice, no energy taken.
  auto far = tileAt(288, 256);
  // The balista stands at x 224, so 288 is 64 pixels off, two tiles of 32, while the energy is 1.
  ASSERT_TRUE(far);
  steps(1);
  press(far);
  EXPECT_EQ(attr("ship energy").toInt(), 1);
  EXPECT_EQ(actorsOf(ids::EnergyNoticeLabel).size(), 1u);

  // One tile away: the ship moves over "time", the energy is spent and the turn goes to the enemies.
  auto near = tileAt(256, 256);
  ASSERT_TRUE(near);
  press(near);
  EXPECT_EQ(attr("ship energy").toInt(), 0);
  press(near);  // a second press during the step starts nothing
  steps(40);
  EXPECT_EQ(ship->getX(), 256);
  steps(150);  // the enemy phase after 2T, the turn pass 2T + 10 ms later
  EXPECT_EQ(attr("Turns Left").toInt(), turns - 1);
  EXPECT_EQ(attr("ship energy").toInt(), 1) << "the energy is refilled after the step";

  // The last turn: the jump-out at the end of the route pays the combo bonus and leaves for the station.
  Script::setGameAttribute("Turns Left", 1);
  stuff()._customEvent_TurnPass();
  steps(2);
  EXPECT_TRUE(stuff()._JumpTime);
  EXPECT_EQ(attr("Reputation").toInt(), 11) << "COMBO 0 counts as 1 times one jump";
  EXPECT_EQ(attr("COMBO").toInt(), 0);
  EXPECT_TRUE(attr("JUMPING OUT").toBool());
  // Ends as soon as the station is up, after at most 3.2 s of clock, so a jump-out that does not
  // leave fails the test instead of hanging it.
  for (int i = 0; i < 200 && engine->scene->ID != ids::StationScene; ++i) platform::Lib::advance(16);
  EXPECT_EQ(engine->scene->ID, ids::StationScene);
}

TEST_F(CombatBoot, DeathWaitsForAPressThenShowsTheReport) {
  land(routeWith("normal") + Attrs{{"ship hull", 3}, {"ship hull MAX", 3}, {"Game MODE", "original"}});
  auto& s = stuff();
  // Set after the landing, so that the turn pass is what finds the hull at -1 and starts the end.
  Script::setGameAttribute("ship hull", -1);
  s._customEvent_TurnPass();
  EXPECT_TRUE(s._STARTEND);
  steps(160);  // the death 1500 ms later
  EXPECT_TRUE(attr("SHIP IS DEAD").toBool());
  EXPECT_EQ(attr("Ending Type").toString(), "death");
  // A press counts once _DIEDCONTINUE is up, which is checked 2 s further on; this one comes about
  // 100 ms after the death and must leave the scene as it is.
  s.clickOrKey();  // too early: nothing
  steps(5);
  EXPECT_EQ(engine->scene->ID, 0);
  steps(200);
  EXPECT_TRUE(s._DIEDCONTINUE);
  s.clickOrKey();
  for (int i = 0; i < 300 && engine->scene->ID != ids::DiedScene; ++i) platform::Lib::advance(16);
  EXPECT_EQ(engine->scene->ID, ids::DiedScene);
}
