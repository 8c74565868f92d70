// The combat turn played with real mouse input through SDL's queue: a tile's price and refusal, the ship's move,
// the end of the action, the enemy phase on its clock, the turn pass and the jump-out, the endings; and a long
// run of waiting turns that always reaches a jump-out or an ending.
#include <cmath>

#include "../support/InputDriver.h"
#include "../support/CombatBoot.h"
#include "scripts/ScriptFunctions.h"
#include "../support/DrawRecorder.h"
#include "scripts/behaviours/Design_111_111_Label.h"
#include "scripts/combat/CombatIds.h"

namespace ids = scripts::ids;
using orlinth::Script;

namespace {

struct BoardInput : CombatBoot {
  std::unique_ptr<InputDriver> input;
  void SetUp() override {
    CombatBoot::SetUp();
    input = std::make_unique<InputDriver>();
  }
  void TearDown() override {
    input.reset();
    CombatBoot::TearDown();
  }
  // A balista at (224, 256) with one energy and engines 1, "time" 0.25, three turns on a route of one jump.
  void landBalista(const Attrs& more = {}) {
    Attrs a = {{"time", 0.25},         {"ship_type", "balista"}, {"Advanced Jump Landing", false},
               {"Ship Energy Cap", 1}, {"ship energy", 1},       {"Ship_Engines", 1},
               {"ship hull", 3},       {"ship hull MAX", 3},     {"JumpNumber", 1},
               {"Shaders on_off", false}, {"Ambient_Type", "normal"}, {"BossAmbient", "null"}};
    a.insert(a.end(), more.begin(), more.end());
    land(a);
    input->frames(160);  // the grid is built and its tiles take presses 1.5 s after
  }
  // A click at the middle of the tile, as a player makes it: move there, press, release.
  void clickTile(double x, double y) {
    input->moveTo(x + 16, y + 16);
    input->frame();
    input->mouseDown(x + 16, y + 16);
    input->frame();
    input->mouseUp(x + 16, y + 16);
    input->frame();
  }
  // Runs 10 ms steps until the condition holds; the number of steps it took, or -1 after `limit`.
  int stepsUntil(const std::function<bool()>& done, int limit) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return i;
      input->frame();
    }
    return done() ? limit : -1;
  }
  int sceneID() const { return engine->scene ? engine->scene->ID : -1; }
  // The board's controller while the combat scene is up.
  scripts::Design_67_67_SceneStuff* board() const {
    if (sceneID() != ids::CombatScene || !engine->tables.behaviors) return nullptr;
    auto b = engine->tables.behaviors->find(scripts::Design_67_67_SceneStuff::NAME);
    return b ? static_cast<scripts::Design_67_67_SceneStuff*>(b->script.get()) : nullptr;
  }
  static std::string labelText(const orlinth::ActorPtr& a) {
    auto b = a && a->behaviors ? a->behaviors->find(scripts::Design_111_111_Label::NAME) : nullptr;
    return b ? static_cast<scripts::Design_111_111_Label*>(b->script.get())->_Text : std::string("<no label>");
  }
};

TEST_F(BoardInput, AShortMoveIsRefusedAndAnAffordableOneEndsTheTurn) {
  landBalista();
  auto ship = stuff()._Ship;
  ASSERT_TRUE(ship);
  ASSERT_EQ(ship->getX(), 224);
  const double turns = attr("Turns Left").toFloat();

  // Two tiles away: priced 2, shown in the tool-tip font, refused with the low-energy notice.
  auto rec = std::make_shared<DrawRecorder>();
  engine->g = rec;
  input->moveTo(288 + 16, 256 + 16);
  input->frames(3);
  ASSERT_TRUE(rec->text("[MOVE-2]"));
  EXPECT_EQ(rec->text("[MOVE-2]")->font, ids::TooltipFont);
  clickTile(288, 256);
  EXPECT_EQ(attr("ship energy").toFloat(), 1);
  ASSERT_EQ(actorsOf(ids::EnergyNoticeLabel).size(), 1u);
  EXPECT_EQ(labelText(actorsOf(ids::EnergyNoticeLabel)[0]), "[LOW ENERGY]");
  EXPECT_EQ(ship->getX(), 224);

  // One tile away: the ship moves there over "time" and the energy is spent.
  clickTile(256, 256);
  EXPECT_EQ(attr("ship energy").toFloat(), 0);
  input->frames(10);
  EXPECT_GT(ship->getX(), 224);
  EXPECT_LT(ship->getX(), 256) << "still on its way a tenth of a second in";
  // The action ends in the ship's turn step, which hands the turn to the enemies at once.
  const int toPhase = stepsUntil([this] { return stuff()._IsUpdating; }, 200);
  EXPECT_EQ(ship->getX(), 256);
  ASSERT_GE(toPhase, 0) << "the enemy phase never began";
  // The phase ends 2T + 10 ms after it began, with the turn pass.
  const int toPass = stepsUntil([&] { return attr("Turns Left").toFloat() < turns; }, 200);
  EXPECT_NEAR(toPass, 50, 2) << "steps from the phase to the turn pass";
  EXPECT_EQ(attr("Turns Left").toFloat(), turns - 1);
}

TEST_F(BoardInput, TheLastTurnJumpsOutAndEachEndingGoesToItsScene) {
  struct Case {
    const char* what;
    Attrs attrs;
    rt::Value hull;  // at the turn pass
    const char* ending;
    int scene;
    bool pressToContinue;
  } cases[] = {
      {"last turn, end of the route", {}, 3, nullptr, ids::StationScene, false},
      {"death", {}, -1, "death", ids::DiedScene, true},
      {"death at the mothership", {{"BossAmbient", "boss"}}, -1, "death_engine", ids::DiedScene, true},
      {"death at the final boss", {{"BossAmbient", "final_boss"}, {"Boss Type", "a"}}, -1, "death_boss",
       ids::DiedScene, true},
      {"death after the ejection in bets", {{"Game MODE", "bets"}}, -1, "death_bets", ids::DiedScene, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    landBalista(c.attrs);
    if (std::string(c.what).find("bets") != std::string::npos) Script::setGameAttribute("Event Type", "eject");
    Script::setGameAttribute("Turns Left", 1);
    Script::setGameAttribute("ship hull", c.hull);
    stuff()._customEvent_TurnPass();
    if (c.pressToContinue) {
      ASSERT_GE(stepsUntil([this] { return stuff()._DIEDCONTINUE; }, 500), 0);
      EXPECT_EQ(sceneID(), ids::CombatScene) << "the report waits for a press";
      input->click(100, 100);
      input->frame();
    }
    ASSERT_GE(stepsUntil([&] { return sceneID() == c.scene; }, 800), 0) << "never reached scene " << c.scene;
    if (c.ending) {
      EXPECT_EQ(attr("Ending Type").toString(), c.ending);
    }
    TearDown();
    SetUp();
  }
}

// A run of 200 turns in which the ship only waits: every turn passes, and every board ends in a jump-out to the
// next board or in an ending, after which the run lands on a new board.
TEST_F(BoardInput, TwoHundredWaitingTurnsNeverStall) {
  const Attrs run = {{"time", 0.1},          {"ship_type", "hammer"}, {"Advanced Jump Landing", false},
                     {"Ship Energy Cap", 2}, {"Ship_Engines", 1},     {"ship hull", 5},
                     {"ship hull MAX", 5},   {"JumpNumber", 1000},    {"Shaders on_off", false},
                     {"Ambient_Type", "normal"}, {"BossAmbient", "null"}, {"Dificulty Level", 1},
                     {"Distance To BOSS", 100000},  // boss boards lock the turn count
                     {"SHIP IS DEAD", false}};      // a lost board's new run starts with a live ship
  land(run);
  int turns = 0, jumps = 0, endings = 0;
  const auto wait = [] {
    scripts::forLiveMembers(ids::PlayerGroup, [](const orlinth::ActorPtr& s) {
      s->say("ship properties", rt::Name("_customEvent_ship_is_updating"), {});
    });
    Script::shoutToScene("_customEvent_UPDATE_ALL");
  };
  while (turns < 200) {
    // The ship may act: it has landed, no step or phase runs, and the board is not leaving. A death report
    // that waits for a press gets one.
    const int ready = stepsUntil(
        [this] {
          auto* s = board();
          if (s && s->_DIEDCONTINUE && !engine->leave) input->click(100, 100);
          return s && !engine->leave && attr("jumped").toBool() && !attr("ship_is_updating").toBool() &&
                 !s->_IsUpdating && !s->_JumpTime && !s->_STARTEND && !attr("SHIP IS DEAD").toBool();
        },
        1500);
    if (ready < 0 && sceneID() != ids::CombatScene && !engine->leave) {
      ++endings;  // the station or a result scene: the run lands on a new board
      ASSERT_TRUE(switchTo(0));
      for (const auto& [k, v] : run) Script::setGameAttribute(k, v);
      continue;
    }
    ASSERT_GE(ready, 0) << "turn " << turns << ": the board never gave the turn back";
    auto* before = board();
    const double turnsLeft = attr("Turns Left").toFloat();
    wait();
    // The turn moves on: the count drops, or the board jumps out, or an ending begins.
    const int passed = stepsUntil(
        [&] {
          auto* s = board();
          if (s != before || engine->leave) return true;
          return s->_JumpTime || s->_STARTEND || attr("SHIP IS DEAD").toBool() ||
                 attr("Turns Left").toFloat() < turnsLeft;
        },
        1000);
    ASSERT_GE(passed, 0) << "turn " << turns << " stalled with " << turnsLeft << " turns left";
    ++turns;
    auto* now = board();
    if (now != before || engine->leave || (now && now->_JumpTime)) ++jumps;
  }
  EXPECT_GE(jumps, 200 / 4) << "three turns a board";
  EXPECT_TRUE(attr("ship energy").isNumber());
  std::printf("200 waiting turns: %d jump-outs, %d endings\n", jumps, endings);
}

}  // namespace
