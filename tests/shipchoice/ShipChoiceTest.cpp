// The ship select screen played with the mouse: each ship's starting attributes (and the bets mode's), the locks,
// the faction switch's rows, and the hand-over to the station.
#include <algorithm>

#include "../support/MenuSceneBoot.h"
#include "scripts/shipchoice/Design_337_337_Chooseship.h"
#include "scripts/shipchoice/ShipChoiceIds.h"

namespace sc = scripts::shipchoice;
using scripts::Design_337_337_Chooseship;

namespace {

constexpr int ShipSelect = 7;

// Boots the screen and plays it by clicking on live actors. A step stands for 10 ms, as the 250
// steps for 2.5 s show, and the waits in the tests are counted in these steps.
struct ShipSelectScreen : MenuSceneBoot {
  // The screen with every ship unlocked (unless said otherwise), once the first row has opened (2.5 s).
  void open(const Attrs& more = {}) {
    Attrs a = {{"Unlocked dagger", true}, {"Unlocked staff", true}, {"Unlocked knight", true},
               {"On Going GAME", false}, {"Game MODE", "normal"}};
    // The extra entries go after the defaults, so a key given twice, such as "Game MODE" in the
    // bets run, relies on the later one taking effect.
    a.insert(a.end(), more.begin(), more.end());
    go(ShipSelect, a);
    steps(250);
  }
  // Switches to the "leg" row and waits until it has fanned out and the switch takes clicks again.
  void showLegRow() {
    auto sw = liveOfType(sc::FactionSwitch);
    ASSERT_EQ(sw.size(), 1u);
    clickAt(sw[0]->getXCenter(), sw[0]->getYCenter());
    // 1500 ms, a little more than the 1350 ms during which the switch ignores clicks.
    steps(150);
  }
  // The icon of the ship type on show, or null.
  orlinth::ActorPtr iconOf(const std::string& ship) {
    // The ship is told by the name its script carries and not by the icon's type. Actors without
    // that behaviour or without a script are passed over.
    for (int type : {sc::FedShipIcon1, sc::FedShipIcon2, sc::FedShipIcon3, sc::FedShipIcon4, sc::LegShipIcon1,
                     sc::LegShipIcon2, sc::LegShipIcon3})
      for (const auto& a : liveOfType(type)) {
        auto b = a->behaviors ? a->behaviors->find(Design_337_337_Chooseship::NAME) : nullptr;
        if (b && b->script && static_cast<Design_337_337_Chooseship*>(b->script.get())->_name == ship) return a;
      }
    return nullptr;
  }
  // Expects the first row to be on show, since the three ships of the other row are reached by one
  // click on the switch. A failed ASSERT leaves only this helper; the calling test goes on.
  void choose(const std::string& ship) {
    if (ship == "knight" || ship == "shield" || ship == "sword") showLegRow();
    auto icon = iconOf(ship);
    ASSERT_TRUE(icon) << ship << " is not on show";
    clickAt(icon->getXCenter(), icon->getYCenter());
    // Enough for the click to be handled, yet only 50 ms, so the attributes are read well before
    // the screen begins to leave.
    steps(5);
  }
};

// The figures for the normal mode, where each ship's three add up to 6. In the bets mode every
// ship gets 4, 4 and 3 instead.
struct Expected {
  const char* ship;
  int batteries, hull, engines;
};
constexpr Expected kShips[] = {{"balista", 2, 2, 2}, {"dagger", 3, 1, 2}, {"hammer", 2, 3, 1}, {"staff", 3, 2, 1},
                               {"knight", 4, 1, 1},  {"shield", 2, 3, 1}, {"sword", 3, 2, 1}};

// One test per game mode, so that a sharded run spreads them.
struct ShipSelectInMode : ShipSelectScreen, ::testing::WithParamInterface<const char*> {};

TEST_P(ShipSelectInMode, EachShipStartsTheRunWithItsFiguresAndEmptySlots) {
  for (const char* mode : {GetParam()}) {
    for (const Expected& e : kShips) {
      SCOPED_TRACE(std::string(e.ship) + " in mode " + mode);
      // gtest runs these once around the whole test, so they are called by hand to give each ship
      // a newly booted game.
      TearDown();
      SetUp();
      // Puts in values the choice has to replace: the energy of 9 must become the battery count,
      // and the knight must turn "sword" into "shield". The other ships end with "sword".
      open({{"Game MODE", mode}, {"knight mode", "sword"}, {"ship energy", 9}});
      choose(e.ship);
      const bool bets = std::string(mode) == "bets";
      const int b = bets ? 4 : e.batteries, h = bets ? 4 : e.hull, en = bets ? 3 : e.engines;
      EXPECT_EQ(attr("ship_type").toString(), e.ship);
      EXPECT_EQ(attr("On Going GAME"), rt::Value(true));
      EXPECT_EQ(attr("SHIP IS DEAD"), rt::Value(false));
      // The battery figure fills three attributes: the batteries, the energy cap and the energy
      // itself.
      EXPECT_EQ(attr("Ship Batteries").toInt(), b);
      EXPECT_EQ(attr("Ship Energy Cap").toInt(), b);
      EXPECT_EQ(attr("ship energy").toInt(), b);
      EXPECT_EQ(attr("ship hull MAX").toInt(), h);
      EXPECT_EQ(attr("ship hull").toInt(), h);
      EXPECT_EQ(attr("Ship_Engines").toInt(), en);
      EXPECT_EQ(attr("ship_basic_attack").toInt(), 0);
      EXPECT_EQ(attr("Accessories Button 1").toString(), "Scanner");
      // An empty slot holds the text "null" and not an empty value.
      for (const char* slot : {"Accessories Button 2", "Accessories Button 3", "Weapoms Button 1", "Weapoms Button 2"})
        EXPECT_EQ(attr(slot), rt::Value("null")) << slot;
      EXPECT_EQ(attr("Scanner Mode").toString(), "on");
      // Which name is given is not fixed, so the test only asks that it is one of the defaults.
      const auto names = Design_337_337_Chooseship::defaultShipNames();
      const std::string name = attr("Ship NAME").toString();
      EXPECT_TRUE(std::any_of(names->items.begin(), names->items.end(),
                              [&](const rt::Value& v) { return v.toString() == name; }))
          << name;
      if (std::string(e.ship) == "knight") {
        EXPECT_EQ(attr("knight mode").toString(), "shield");
        EXPECT_EQ(attr("knight_shield_atk").toInt(), 0);
        EXPECT_EQ(attr("knight_sword_atk").toInt(), 0);
      } else {
        EXPECT_EQ(attr("knight mode").toString(), "sword");
      }
      // The icons gather and the screen fades to white towards the station half a second after the click.
      EXPECT_EQ(stepsUntil([&] { return leavingFor() == sc::StationScene; }, 100) > 30, true);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Modes, ShipSelectInMode, ::testing::Values("normal", "bets"));

TEST_F(ShipSelectScreen, LockedShipsRefuseTheClickAndWriteNothing) {
  for (const char* ship : {"dagger", "staff", "knight"}) {
    SCOPED_TRACE(ship);
    TearDown();
    SetUp();
    // All three locks are set, and "hammer" is stored as a mark that a refused click must leave
    // alone.
    open({{"Unlocked dagger", false}, {"Unlocked staff", false}, {"Unlocked knight", false},
          {"ship_type", "hammer"}});
    // The knight is in the other row, so the switch is played before its icon is looked up.
    auto icon = ship == std::string("knight") ? (showLegRow(), iconOf(ship)) : iconOf(ship);
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->getAnimation(), "bp");
    clickAt(icon->getXCenter(), icon->getYCenter());
    // A full second, twice the delay after which an accepted click starts to leave, so a late
    // departure would be noticed.
    steps(100);
    EXPECT_EQ(attr("ship_type").toString(), "hammer");
    EXPECT_EQ(attr("On Going GAME"), rt::Value(false));
    EXPECT_EQ(leavingFor(), -1);
  }
  // An unlocked one shows its own look and is taken.
  TearDown();
  SetUp();
  open({{"Unlocked staff", true}});
  auto staff = iconOf("staff");
  ASSERT_TRUE(staff);
  EXPECT_EQ(staff->getAnimation(), "idle");
}

TEST_F(ShipSelectScreen, TheSwitchSwapsTheRowsAndIgnoresClicksWhileItSwaps) {
  open();
  // Collects the x positions of the icons that are live now. They come grouped by type, so they
  // are sorted to compare with the row from left to right.
  auto xsOf = [&](std::initializer_list<int> types) {
    std::vector<double> xs;
    for (int t : types)
      for (const auto& a : liveOfType(t)) xs.push_back(a->getX());
    std::sort(xs.begin(), xs.end());
    return xs;
  };
  const std::initializer_list<int> fed = {sc::FedShipIcon1, sc::FedShipIcon2, sc::FedShipIcon3, sc::FedShipIcon4};
  const std::initializer_list<int> leg = {sc::LegShipIcon1, sc::LegShipIcon2, sc::LegShipIcon3};
  EXPECT_EQ(xsOf(fed), (std::vector<double>{16, 145, 274, 403}));
  auto sw = liveOfType(sc::FactionSwitch).at(0);
  clickAt(sw->getXCenter(), sw->getYCenter());
  steps(20);
  clickAt(sw->getXCenter(), sw->getYCenter());  // inside the 1350 ms of the swap: ignored
  // With the 20 steps before, 1500 ms have passed since the first click, so the swap is over and
  // the switch answers again.
  steps(130);
  EXPECT_TRUE(xsOf(fed).empty());
  EXPECT_EQ(xsOf(leg), (std::vector<double>{65, 210, 354}));
  clickAt(sw->getXCenter(), sw->getYCenter());
  steps(150);
  EXPECT_EQ(xsOf(fed), (std::vector<double>{16, 145, 274, 403}));
  EXPECT_TRUE(xsOf(leg).empty());
}

TEST_F(ShipSelectScreen, AChoiceReachesTheStation) {
  open();
  choose("hammer");
  // Waits until the station is the current scene and the transition has finished, to show that the
  // choice survives the change of scene.
  ASSERT_GT(stepsUntil([&] { return sceneID() == sc::StationScene && !engine->leave; }, 400), 0);
  EXPECT_EQ(attr("ship_type").toString(), "hammer");
}

}  // namespace
