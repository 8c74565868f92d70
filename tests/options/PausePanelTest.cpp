// The in-run pause and ship-status panel: opened by the station's ship-and-options button, its tabs and the
// option buttons standing aside on the ship page, the ship and pilot sheet from fixture attributes, the close that
// saves, and in the battle the pause of the board's timers and the run clock, resumed where they were.
#include "../support/DrawRecorder.h"
#include "../support/OptionsBoot.h"

#include "orlinth/Engine.h"
#include "runtime/Function.h"

using orlinth::Script;

namespace {
// The numbers are actor type ids, as click, live and one take them. ShipOptions opens the panel in
// the station and ShipProperties in the battle, so a test has to pick the opener that fits its
// scene.
constexpr int Panel = 734, TabShip = 742, TabOptions = 744, ShipOptions = 842, ShipProperties = 75,
              FullscreenButton = 832, CloseButton = 840, QuitToStart = 836;
}  // namespace

struct PausePanel : OptionsBoot {
  void station(const Attrs& more = {}) { enterStation(more); }
  // The press alone is not enough: the buttons come some steps later, so this waits for the close
  // button before a test clicks on. A failed ASSERT leaves only this helper, not the test that
  // called it.
  void openWith(int opener) {
    ASSERT_TRUE(click(opener)) << "no opener " << opener;
    ASSERT_TRUE(player->waitFor(CloseButton)) << "the panel made no buttons";
  }
};

TEST_F(PausePanel, TheStationButtonOpensItOnTheOptionsPageWithItsTabsAndButtons) {
  station();
  ASSERT_TRUE(click(ShipOptions));
  EXPECT_EQ(attr("MenuType").toString(), "options");
  EXPECT_TRUE(attr("ship_stats").toBool());
  ASSERT_TRUE(live(Panel));
  // State 2 is the options page and 1 the ship page; the panel's animation name ends in the same
  // digit.
  EXPECT_DOUBLE_EQ(attr("OptionsMenuState").toFloat(), 2);
  EXPECT_EQ(live(TabShip)->getX(true), 154);
  EXPECT_EQ(live(TabOptions)->getX(true), 240);
  // The rows are measured only after 500 ms, at 10 ms a step, because the buttons slide into
  // place.
  steps(50);
  auto panel = one(Panel);
  EXPECT_EQ(panel->getX(true), 154);
  EXPECT_EQ(panel->getY(true), 20);
  struct Row {
    int type;
    double y;
  };
  for (const Row& r : {Row{824, 64}, Row{826, 78}, Row{828, 92}, Row{830, 108}, Row{FullscreenButton, 124},
                       Row{QuitToStart, 223}, Row{838, 237}, Row{CloseButton, 260}}) {
    auto b = one(r.type);
    EXPECT_NEAR(b->getX(), 210, 0.5) << r.type;
    EXPECT_NEAR(b->getY(), r.y, 0.5) << r.type;
  }
  EXPECT_EQ(panel->getAnimation(), "balista2");
}

TEST_F(PausePanel, TabsSwitchThePageAndTheOptionButtonsStandAsideOnTheShipPage) {
  station();
  openWith(ShipOptions);
  ASSERT_TRUE(click(TabShip));
  steps(2);
  EXPECT_DOUBLE_EQ(attr("OptionsMenuState").toFloat(), 1);
  EXPECT_EQ(one(Panel)->getAnimation(), "balista1");
  // The buttons are not removed on the ship page but moved to another layer, so they can come back
  // with the other tab. The close button stays on the panel's layer and works from both pages.
  for (int type : {824, 826, 828, 830, FullscreenButton, QuitToStart, 838})
    EXPECT_EQ(layerOf(type), "interface_0") << type;
  EXPECT_EQ(layerOf(CloseButton), "ship_stats");
  // A volume button on the standby layer keeps its value.
  const double before = attr("Global Volume").toFloat();
  // The click still finds its actor on the standby layer and returns true; only the unchanged
  // value shows that the button ignored it.
  ASSERT_TRUE(click(824));
  steps(2);
  EXPECT_DOUBLE_EQ(attr("Global Volume").toFloat(), before);
  ASSERT_TRUE(click(TabOptions));
  steps(2);
  EXPECT_DOUBLE_EQ(attr("OptionsMenuState").toFloat(), 2);
  for (int type : {824, 830, QuitToStart}) EXPECT_EQ(layerOf(type), "ship_stats") << type;
  // Another panel open: the tabs refuse.
  set("MenuType", rt::Value("shop"));
  ASSERT_TRUE(click(TabShip));
  EXPECT_DOUBLE_EQ(attr("OptionsMenuState").toFloat(), 2);
}

TEST_F(PausePanel, TheShipPageWritesTheSheetFromTheAttributes) {
  station();
  const Attrs sheetAttrs = {{"Ship NAME", rt::Value("Lark")},  {"Ship Energy Cap", rt::Value(4)},
                            {"Ship_Engines", rt::Value(2.5)},  {"ship hull", rt::Value(3)},
                            {"ship hull MAX", rt::Value(5)},   {"ship_basic_attack", rt::Value(1)},
                            {"Pilot NAME", rt::Value("Vex")},  {"Reputation", rt::Value(1234)},
                            {"Scrap", rt::Value("75")},        {"Scrap Bank", rt::Value(40)},
                            {"Amount of JUMPS", rt::Value(3)}, {"Dificulty Level", rt::Value(2)},
                            {"game clock min", rt::Value(12)}, {"game clock sec", rt::Value(7)}};
  // Set after the station is entered, so that the scene's own setup cannot overwrite them.
  for (const auto& [name, value] : sheetAttrs) set(name, value);
  openWith(ShipOptions);
  auto rec = std::make_shared<DrawRecorder>();
  engine->g = rec;
  platform::Lib::advance(16);
  const auto clock = rec->texts();
  // The clock is read while the options page is still up. Seconds are not padded: 12 and 7 give
  // 12m7s.
  EXPECT_NE(std::find(clock.begin(), clock.end(), "TIME [PAUSED]: 12m7s"), clock.end());
  EXPECT_NE(std::find(clock.begin(), clock.end(), "LAST SUCCESSFUL RUN: NONE"), clock.end());
  ASSERT_TRUE(click(TabShip));
  set("Ship Energy Cap", rt::Value(4));  // the station's own figures follow the ship; the sheet reads them live
  // Drops what the options page drew, so the sheet is read from the ship page's frame alone.
  rec->calls.clear();
  platform::Lib::advance(16);
  const std::vector<std::string> want = {
      "NAME: Lark.",
      "TYPE: Balista.",
      "BATTERIES: [4] | ENGINES: [2.5]",
      "HULL: [3/5] | WEAPOM: [upgraded]",
      "NAME: Vex.",
      "RANK: Grown Jumper [3].",
      "THREAT LEVEL: 2.",
      "REPUTATION: 1234.",
      "JUMPS MADE: 3 jumps.",
      "SCRAP IN SHIP: 75.",
      "SCRAP IN BANK: 40.",
  };
  // The filter keeps the drawing order and any repeats, so the comparison fails on a missing line,
  // a swapped pair or a line drawn twice.
  std::vector<std::string> sheet;
  for (const auto& t : rec->texts())
    if (std::find(want.begin(), want.end(), t) != want.end()) sheet.push_back(t);
  EXPECT_EQ(sheet, want);
  const auto* name = rec->text("NAME: Lark.");
  ASSERT_TRUE(name);
  EXPECT_DOUBLE_EQ(name->x, 154 + 56);
  EXPECT_DOUBLE_EQ(name->y, 20 + 44);
  // The pilot's lines start 127 below the panel's top and stand 14 apart; the bank is the seventh,
  // so 20 + 127 + 84 = 231.
  EXPECT_DOUBLE_EQ(rec->text("SCRAP IN BANK: 40.")->y, 20 + 127 + 6 * 14);
}

TEST_F(PausePanel, TheShaderSwitchReachesTheStationAndTheBattle) {
  // Scene 1 is the station and 0 the battle. Both run in one fixture, so each pass closes its
  // panel before the next scene is entered.
  for (int scene : {1, 0}) {
    if (scene == 1) station();
    else enterRun(0, {{"Advanced Jump Landing", rt::Value(false)}});
    steps(100);
    set("Shaders on_off", rt::Value(false));
    // Has the scene apply the option just set, so that each pass starts without shaders.
    Script::shoutToScene("_customEvent_ApplyShaders");
    ASSERT_TRUE(engine->shaders.empty()) << scene;
    openWith(scene == 1 ? ShipOptions : ShipProperties);
    ASSERT_TRUE(click(830));
    // The scene applies the switch 100 ms after the click; 150 ms covers that.
    steps(15);
    EXPECT_TRUE(attr("Shaders on_off").toBool()) << scene;
    EXPECT_FALSE(engine->shaders.empty()) << "scene " << scene << " installs its chain";
    ASSERT_TRUE(click(CloseButton));
    steps(80);
  }
}

TEST_F(PausePanel, ClosingSavesAndFreesTheStationAfterItsAnimation) {
  station({{"Pilot NAME", rt::Value("Vex")}});
  openWith(ShipOptions);
  ASSERT_TRUE(click(CloseButton));
  // 200 ms into the closing, MenuType must still name the panel; it is given up only when the
  // animation ends.
  steps(20);
  EXPECT_EQ(attr("MenuType").toString(), "options") << "the panel is still closing";
  steps(90);
  EXPECT_FALSE(live(Panel));
  EXPECT_FALSE(live(TabShip));
  EXPECT_FALSE(live(CloseButton));
  EXPECT_EQ(attr("MenuType").toString(), "null");
  EXPECT_FALSE(attr("ship_stats").toBool());
  EXPECT_EQ(saved("Pilot NAME").toString(), "Vex") << "the station saves when the panel closes";
}

TEST_F(PausePanel, TheBattlePausesTheBoardAndResumesItsTimersWhereTheyWere) {
  enterRun(0, {{"Advanced Jump Landing", rt::Value(false)}, {"game clock min", rt::Value(1)},
               {"game clock sec", rt::Value(5)}});
  steps(200);
  int fired = 0;
  Script::runLater(300, rt::Value(rt::fn([&fired](rt::Args) { ++fired; })));
  steps(10);  // 100 ms of the 300 have run
  const rt::Value min = attr("game clock min"), sec = attr("game clock sec");
  openWith(ShipProperties);
  EXPECT_TRUE(engine->paused);
  EXPECT_EQ(live(FullscreenButton), nullptr) << "no full-screen switch in the battle";
  // Three seconds, ten times the timer's span and long enough for a running clock to change its
  // seconds.
  steps(300);
  EXPECT_EQ(fired, 0) << "the board's timers wait while the panel is open";
  EXPECT_EQ(attr("game clock min").toString() + ":" + attr("game clock sec").toString(),
            min.toString() + ":" + sec.toString());
  ASSERT_TRUE(click(CloseButton));
  // The cap of 100 steps makes a panel that never resumes the game fail the next check instead of
  // hanging the test.
  int closing = 0;
  while (engine->paused && closing < 100) steps(1), ++closing;
  EXPECT_FALSE(engine->paused);
  EXPECT_EQ(attr("MenuType").toString(), "null");
  EXPECT_EQ(fired, 0);
  int after = 0;
  while (fired == 0 && after < 100) steps(1), ++after;
  EXPECT_EQ(fired, 1);
  // What was left of the 300 ms when the panel opened (100 ms before the press and the pointer's few steps ran).
  EXPECT_GT(after, 10);
  // 200 ms were left at most, which is 20 steps. A timer started afresh would need about 30, and
  // one that had run on during the pause would fire almost at once and miss the lower bound.
  EXPECT_LE(after, 20);
}
