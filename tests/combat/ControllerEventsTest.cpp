// The combat controller's own events and listeners: the difficulty rating, the ejection answers, the boss
// ambiences and the wind, the kill handler with its loot, the run clock and the blink.
#include <algorithm>
#include <cmath>

#include "../support/CombatBoot.h"
#include "scripts/ScriptFunctions.h"
#include "app/ScaleUtils.h"
#include "scripts/combat/CombatIds.h"

namespace ids = scripts::ids;
using orlinth::Script;

namespace {

struct Controller : CombatBoot {
  void landNormal(const Attrs& more = {}) {
    Attrs a = {{"ship_type", "balista"}, {"Advanced Jump Landing", false}, {"Shaders on_off", false},
               {"Ambient_Type", "normal"}, {"BossAmbient", "null"},       {"Dificulty Level", 1},
               {"Reputation", 0}};
    // land() writes the list in order, so an attribute in more overrides the default of the same
    // name: a "BossAmbient" of "final_boss" replaces "null".
    a.insert(a.end(), more.begin(), more.end());
    land(a);
    steps(3);
  }
  static void set(const Attrs& attrs) {
    for (const auto& [k, v] : attrs) Script::setGameAttribute(k, v);
  }
};

// The rows pin the raise target, "Current Reptutation" times the multiplier, rounded: 100 x 3
// gives 300, so 299 adds a step (8 to 9) and 300 raises the level (2 to 3). Steps already at 9
// raise it too, even far below the target. In the "bets" rows the steps end at 2 for the early run
// and at 3 after the raise, not at 0.
TEST_F(Controller, DifficultyRatingKeepsRaisesOrStepsTheLevel) {
  struct Case {
    const char* what;
    Attrs attrs;
    double level, sub;                   // the board's, at once
    rt::Value committedLevel, committedSub, rankUp, multiplier;  // a second later
  } cases[] = {
      {"early run", {{"Reputation", 196}, {"Dificulty Level", 2}, {"Dificulty SubLevel", 5}}, 2, 0, 2, 0, rt::Value(), 3},
      {"early run in bets", {{"Reputation", 196}, {"Dificulty Level", 2}, {"Game MODE", "bets"}}, 2, 2, 2, 2, rt::Value(), 3},
      {"below the target steps",
       {{"Reputation", 299}, {"Current Reptutation", 100}, {"RepMultiplier", 3}, {"Dificulty Level", 2},
        {"Dificulty SubLevel", 8}},
       2, 9, 2, 9, rt::Value(), 3},
      {"the target raises",
       {{"Reputation", 300}, {"Current Reptutation", 100}, {"RepMultiplier", 3}, {"Dificulty Level", 2},
        {"Dificulty SubLevel", 4}, {"Rank", 2}},
       3, 0, 3, 0, true, 2},
      {"half rounds up: 133 x 1.5 gives 200",
       {{"Reputation", 200}, {"Current Reptutation", 133}, {"RepMultiplier", 1.5}, {"Dificulty Level", 4},
        {"Dificulty SubLevel", 1}, {"Rank", 5}},
       5, 0, 5, 0, rt::Value(), 1.5},
      {"used-up steps raise",
       {{"Reputation", 200}, {"Current Reptutation", 1000}, {"RepMultiplier", 2}, {"Dificulty Level", 1},
        {"Dificulty SubLevel", 9}, {"Game MODE", "bets"}, {"Rank", 3}},
       2, 3, 2, 3, true, 2},
      {"missing reputation steps", {{"Reputation", rt::Value()}, {"Dificulty Level", 3}, {"Dificulty SubLevel", 0}},
       3, 1, 3, 1, rt::Value(), 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    landNormal();
    // Fetched inside the loop, because the engine that holds the controller is torn down at the
    // end of each row.
    auto& s = stuff();
    set({{"Game MODE", "normal"}, {"Rank Up", rt::Value()}, {"RepMultiplier", 3}, {"Dificulty SubLevel", 0}});
    set(c.attrs);
    s._customEvent_SetDificulty();
    // The controller's own fields change within the call; the game attributes follow about a
    // second later, so they are read after 110 steps, 1.1 s.
    EXPECT_EQ(s._Leveldificulty, c.level);
    EXPECT_EQ(s._SubDificulty, c.sub);
    steps(110);
    EXPECT_EQ(attr("Dificulty Level").toFloat(), c.committedLevel.toFloat());
    EXPECT_EQ(attr("Dificulty SubLevel").toFloat(), c.committedSub.toFloat());
    EXPECT_EQ(attr("Sub_Dificulty").toFloat(), c.committedSub.toFloat());
    EXPECT_EQ(attr("Rank Up").toString(), c.rankUp.toString());
    // Both rows that end at level 3 expect the multiplier to drop from 3 to 2; in the others it
    // stays as it was set.
    EXPECT_EQ(attr("RepMultiplier").toFloat(), c.multiplier.toFloat());
    // A teardown and set-up by hand gives the next row a new engine and the same seed. The row
    // must end with SetUp(), since the framework calls TearDown() once more after the test.
    TearDown();
    SetUp();
  }
}

TEST_F(Controller, SubDifficultyChoiceByStep) {
  landNormal();
  auto& s = stuff();
  // The threshold itself still counts as within: with 2, steps 0, 1 and 2 give the first text, 3
  // and 4 the second.
  for (double step : {0.0, 1.0, 2.0, 3.0, 4.0}) {
    s._SubDificulty = step;
    EXPECT_EQ(s._customBlock_Sub_Dificulty(2, "a", "b").toString(), step <= 2 ? "a" : "b") << step;
  }
  s._SubDificulty = 0;
  // Now called by name through the scene, with an empty first argument. The step was put back to 0
  // because a step of 1 would already be past a threshold read as 0.
  auto args = rt::newList();
  for (const rt::Value& v : {rt::Value(), rt::Value("a"), rt::Value("b")}) args->items.push_back(v);
  EXPECT_EQ(Script::sayToScene("Scene Stuff", "_customBlock_Sub_Dificulty", args).toString(), "a")
      << "a missing threshold counts 0";
}

TEST_F(Controller, EjectionAnswers) {
  landNormal();
  auto& s = stuff();
  auto panel = scripts::createOnLayer(ids::EventsBoxPanel, 100, 100, "interface_front");
  ASSERT_TRUE(panel);
  // A confirmation with no ejection asked does nothing.
  set({{"Event Type", "null"}});
  s._customEvent_eject_A_zero();
  // 300 ms, longer than the 200 ms delay of a real countdown, so finding none here means none is
  // coming.
  steps(30);
  EXPECT_TRUE(actorsOf(ids::EjectCountdown).empty());

  // The confirmation starts the countdown 200 ms later; "Event Type" stays "eject".
  set({{"Event Type", "eject"}});
  s._customEvent_eject_A_zero();
  // 180 ms after the call there is nothing yet; the 4 steps below make it 220 ms, past the 200 ms
  // mark.
  steps(18);
  EXPECT_TRUE(actorsOf(ids::EjectCountdown).empty());
  steps(4);
  ASSERT_EQ(actorsOf(ids::EjectCountdown).size(), 1u);
  EXPECT_EQ(actorsOf(ids::EjectCountdown)[0]->getX(), 136);
  EXPECT_EQ(actorsOf(ids::EjectCountdown)[0]->getY(), 27);
  EXPECT_EQ(actorsOf(ids::EjectCountdown)[0]->layerID, layerOf("interface_front2"));
  EXPECT_EQ(attr("Event Type").toString(), "eject");

  // The cancel clears the event (the eject button's own cancel may clear it sooner).
  set({{"Event Name", "eject"}});
  s._customEvent_eject_A_one();
  steps(22);
  EXPECT_EQ(attr("Event Type").toString(), "null");
  EXPECT_EQ(attr("Event Name").toString(), "null");

  // The jump-out's reset leaves the piercing dash alone.
  set({{"Shield UP", true}, {"Dash UP", true}, {"Stealth System UP", true}, {"Teleport UP", true},
       {"Piercing Dash UP", true}});
  s._customEvent_Reset_Accessorie_Atributes();
  for (const char* k : {"Shield UP", "Dash UP", "Stealth System UP", "Teleport UP"}) EXPECT_FALSE(attr(k).toBool()) << k;
  EXPECT_TRUE(attr("Piercing Dash UP").toBool());
}

TEST_F(Controller, FinalBossPartsByBossType) {
  struct Case {
    const char* type;
    int turret, core;
    double coreX, coreY;
  } cases[] = {{"a", 728, 720, 192, 32}, {"b", 732, 724, 208, 96}, {"c", 730, 722, 208, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    landNormal({{"BossAmbient", "final_boss"}, {"Boss Type", c.type}});
    const auto cores = actorsOf(c.core);
    ASSERT_EQ(cores.size(), 1u);
    EXPECT_EQ(cores[0]->getX(), c.coreX);
    EXPECT_EQ(cores[0]->getY(), c.coreY);
    const auto turrets = actorsOf(c.turret);
    ASSERT_EQ(turrets.size(), 2u);
    // actorsOf() gives creation order, so the first turret is number 1, turned to 270 degrees, and
    // the second stands at x 400, turned to 90.
    EXPECT_EQ(turrets[0]->getActorValue("TurretNumber").toFloat(), 1);
    EXPECT_NEAR(turrets[0]->getAngle(), 3 * M_PI / 2, 1e-6);
    EXPECT_EQ(turrets[1]->getX(), 400);
    EXPECT_NEAR(turrets[1]->getAngle(), M_PI / 2, 1e-6);
    const auto batteries = actorsOf(ids::BossBattery);
    ASSERT_EQ(batteries.size(), 2u);
    EXPECT_EQ(batteries[1]->getActorValue("BatteryNumber").toFloat(), 2);
    TearDown();
    SetUp();
  }
}

TEST_F(Controller, WindPushesTheShipAndMovableEnemies) {
  landNormal();
  auto& s = stuff();
  auto ship = s._Ship;
  ASSERT_TRUE(ship);
  // Two actors of the same type on the same layer: apart from their place they differ in "movable"
  // alone, so that flag must decide who is pushed.
  auto movable = scripts::createOnLayer(12, 64, 64, "back");
  auto fixed = scripts::createOnLayer(12, 128, 64, "back");
  movable->setActorValue("movable", true);
  fixed->setActorValue("movable", false);
  const double shipX = ship->getX();
  s._customEvent_wind_2();
  // 400 ms lets the push finish: the ship and the movable enemy end 32 pixels further right, the
  // enemy going from 64 to 96, and the other stays at 128.
  steps(40);
  EXPECT_EQ(ship->getX(), shipX + 32);
  EXPECT_EQ(movable->getX(), 96);
  EXPECT_EQ(fixed->getX(), 128);
  set({{"BossAmbient", "final_boss"}});
  s._customEvent_wind_1();
  steps(40);
  EXPECT_EQ(ship->getY(), 256) << "no wind at the final boss";
}

// Size decides the loot: 32, 64 and 96 leave a wreck, 48 leaves nothing, and 64 x 32 drops like
// 64. The numbers of orbs and pieces vary, so a row holds a minimum and a maximum for each.
TEST_F(Controller, KillsCountAndLeaveLootBySize) {
  struct Case {
    const char* what;
    double w, h, alpha;
    bool training;
    int wrecks;
    const char* suffix;
    int minOrbs, maxOrbs, minPieces, maxPieces;
    double wreckScale;
  } cases[] = {
      {"32", 32, 32, 1, false, 1, "32", 1, 5, 0, 4, 1},
      {"48 drops nothing", 48, 48, 1, false, 0, "", 0, 0, 0, 0, 1},
      {"64 x 32 drops as a 64", 64, 32, 1, false, 1, "64", 1, 7, 0, 6, 1},
      {"96", 96, 96, 1, false, 1, "64", 2, 3, 6, 8, 3},
      {"invisible", 32, 32, 0, false, 0, "", 0, 0, 0, 0, 1},
      {"training", 32, 32, 1, true, 1, "32", 1, 5, 0, 4, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    landNormal({{"TUTORIAL", false}});
    auto& s = stuff();
    // Clears loot that the landing may have put down, so that the counts below come from this
    // kill. actorsOf() returns a list of its own, so the deaths do not disturb the loop.
    for (int type : {ids::ScrapWreck, ids::EnergyOrb, ids::ScrapParticle})
      for (const auto& a : actorsOf(type)) a->die();
    set({{"TUTORIAL", c.training}, {"Enemies Killed", 0}, {"Enemies Killed TOTAL", 0}});
    auto enemy = scripts::createOnLayer(12, 160, 96, "back");
    ASSERT_TRUE(enemy);
    enemy->cacheWidth = c.w;
    enemy->cacheHeight = c.h;
    enemy->setAlpha(c.alpha);
    enemy->setValue("Pirates Ships", "_maxlife", 3);
    // The roster did not make this enemy, so it is added to the count by hand; its death must take
    // it off again.
    const double created = s._EnemiesCreated + 1, killed = s._EnemiesKilled;
    s._EnemiesCreated = created;
    const double saying = s._achknowthesayingnumber;
    enemy->die();
    // Checked with no step in between: the handler has to do its work during die().
    EXPECT_EQ(s._EnemiesCreated, created - 1);
    // The controller's counter goes up in every row, even for the invisible enemy; the "Enemies
    // Killed" attribute leaves out alpha 0, and the total leaves out the training kill as well.
    EXPECT_EQ(s._EnemiesKilled, killed + 1);
    EXPECT_EQ(s._achknowthesayingnumber, c.training ? saying : saying + 1);
    EXPECT_EQ(attr("Enemies Killed").toFloat(), c.alpha > 0 ? 1 : 0);
    EXPECT_EQ(attr("Enemies Killed TOTAL").toFloat(), c.alpha > 0 && !c.training ? 1 : 0);
    const auto wrecks = actorsOf(ids::ScrapWreck);
    ASSERT_EQ(wrecks.size(), static_cast<size_t>(c.wrecks));
    const auto orbs = actorsOf(ids::EnergyOrb);
    const auto pieces = actorsOf(ids::ScrapParticle);
    EXPECT_GE(orbs.size(), static_cast<size_t>(c.minOrbs));
    EXPECT_LE(orbs.size(), static_cast<size_t>(c.maxOrbs));
    EXPECT_GE(pieces.size(), static_cast<size_t>(c.minPieces));
    EXPECT_LE(pieces.size(), static_cast<size_t>(c.maxPieces));
    if (c.wrecks) {
      // Pieces fall at the enemy's corner; a large enemy's wreck is made 16 pixels in and its 64-pixel look,
      // centred where the 32-pixel one was, lines it up with the same corner.
      if (!pieces.empty()) {
        EXPECT_EQ(wrecks[0]->getX(), pieces[0]->getX());
      }
      // The name is nine letters, one character that is not checked, then the size: the wreck of a
      // 64 x 32 enemy must end in 64.
      const std::string anim = wrecks[0]->getAnimation();
      EXPECT_EQ(anim.substr(0, 9), "Animation");
      EXPECT_EQ(anim.substr(10), c.suffix) << anim;
      if (c.w == 96) {
        EXPECT_DOUBLE_EQ(wrecks[0]->getWidth() * wrecks[0]->realScaleX, 96) << "stretched to the enemy's size";
      }
      EXPECT_TRUE(std::any_of(orbs.begin(), orbs.end(),
                              [](const auto& o) { return o->getActorValue("energy").toFloat() == 6; }))
          << "the first orb holds twice the enemy's full life";
    }
    TearDown();
    SetUp();
  }
}

TEST_F(Controller, RunClockAndBlink) {
  landNormal({{"game clock sec", 59}, {"game clock min", 3}, {"MenuType", "null"}, {"TUTORIAL", false}});
  auto& s = stuff();
  // The tick is called directly, so no second has to pass: 3:59 becomes 4:00.
  s.runClockTick();
  EXPECT_EQ(attr("game clock sec").toFloat(), 0);
  EXPECT_EQ(attr("game clock min").toFloat(), 4);
  set({{"MenuType", "options"}});
  s.runClockTick();
  EXPECT_EQ(attr("game clock sec").toFloat(), 0) << "no clock while the options are open";

  // A blinking hull value flashes its font back to the hud font 250 ms after each 500 ms tick.
  set({{"ship hull MAX", 5}, {"ship hull", 1}, {"ship energy", 3}, {"Ship Energy Cap", 4}});
  // 600 ms carries the blink past its first 500 ms tick. The loop then looks at another 600 ms in
  // 10 ms steps, more than one whole period, so both fonts must turn up.
  steps(60);
  bool sawHud = false, sawValue = false;
  for (int i = 0; i < 60; ++i) {
    steps(1);
    sawHud |= s._FontHULL && s._FontHULL->ID == ids::HudFont;
    sawValue |= s._FontHULL && s._FontHULL->ID == ids::HullValueFont;
    // Energy 3 of 4 is not low, so this font must hold in every step while the hull, 1 of 5,
    // blinks.
    EXPECT_EQ(s._FontEMP->ID, ids::EnergyValueFont) << "the energy is not low";
  }
  EXPECT_TRUE(sawHud && sawValue);
}

}  // namespace
