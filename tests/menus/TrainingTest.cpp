// The training button: the training set-up's values, its three routes and their shape, a second click before the
// set-up runs, and the run in progress that the training leaves intact.
#include <set>

#include "../support/MenuBoot.h"
#include "scripts/menus/ActorEvents_855.h"

using orlinth::Script;

namespace {
constexpr int TrainingButton = 855;

// The names a route may hold: six built on "normal", plus five hazards with three endings each,
// the empty one giving the bare hazard name, so 6 + 5 * 3 = 21. The set is built on the first call
// and shared by later ones.
const std::set<std::string>& tokens() {
  static const std::set<std::string> all = [] {
    std::set<std::string> s = {"normal", "normalSOS", "normalUnidentifiedSignal", "normalWeapom", "normalUpgrade",
                               "normalUpgradeWeapom"};
    for (const char* a : {"meteors", "storm", "nebula", "wind", "wreckage"})
      for (const char* suffix : {"", "SOS", "UnidentifiedSignal"}) s.insert(std::string(a) + suffix);
    return s;
  }();
  return all;
}
}  // namespace

struct Training : MenuBoot {
  scripts::ActorEvents_855& button() { return script<scripts::ActorEvents_855>(one(TrainingButton), "ActorEvents_855"); }
};

TEST_F(Training, TheClickSetsUpTheTrainingRunAndSwitchesToTheTutorial) {
  enter({{"On Going GAME", true}, {"Pilot NAME", "ACE"}, {"Actual Jump List", "list A"}, {"Scrap Bank", 5000}});
  openMenu();
  ASSERT_TRUE(player->click(TrainingButton));
  // A step is 10 ms and the click itself takes about two, so this stops near 210 ms, just short of
  // the set-up. The 15 steps further on carry the run well past it.
  steps(19);
  EXPECT_FALSE(attr("TUTORIAL").toBool()) << "nothing is written before 220 ms";
  EXPECT_FALSE(Script::isTransitioning());
  steps(15);
  // Compared as text, so the value types are not checked. "CurrentJumpList" must take over the
  // "list A" entered as "Actual Jump List", the 5000 scrap must drop to 99, and "On Going GAME"
  // and "Pilot NAME" must keep what was entered.
  const std::pair<const char*, rt::Value> expected[] = {
      {"TUTORIAL", true},           {"ship_type", "balista"},      {"Ship Energy Cap", 2},
      {"ship energy", 2},           {"ship hull", 2},              {"ship hull MAX", 2},
      {"Ship_Engines", 2},          {"Accessories Button 1", "Scanner"}, {"Scanner", true},
      {"Scrap Bank", 99},           {"Distance To BOSS", 33},      {"TutorialPart", "part1"},
      {"TutorialNumber", 0},        {"Dificulty MODE", "normal"},  {"Game MODE", "null"},
      {"Event Type", "null"},       {"Weapoms Button 1", "null"},  {"CurrentJumpList", "list A"},
      {"On Going GAME", true},      {"Pilot NAME", "ACE"},
  };
  for (const auto& [name, value] : expected) EXPECT_EQ(attr(name).toString(), value.toString()) << name;
  EXPECT_TRUE(Script::isTransitioning());
  ASSERT_TRUE(player->waitForScene(12));
  std::vector<rt::ListPtr> routes;
  for (const char* name : {"Jump Point List 0", "Jump Point List 1", "Jump Point List 2"}) {
    ASSERT_TRUE(attr(name).isList()) << name;
    routes.push_back(attr(name).asList());
    EXPECT_EQ(routes.back()->items.size(), 99u) << name;
  }
  // These two compare the list objects themselves; the last check compares contents.
  EXPECT_NE(routes[0], routes[1]);
  EXPECT_NE(routes[1], routes[2]);
  EXPECT_NE(routes[0]->items, routes[1]->items) << "three independent draws";
}

// Calls the list routine directly, without a click, so many routes can be drawn with no scene
// switch. The fixed seeds make a failing route repeatable.
TEST_F(Training, RoutesHaveTheirFixedStartAndOnlyKnownTokens) {
  enter();
  openMenu();
  auto& b = button();
  for (int seed = 1; seed <= 40; ++seed) {
    Script::seedRandom(seed);
    b._customEvent_CreateList();
    const rt::ListPtr route = b._JumpPointListLocal;
    ASSERT_EQ(route->items.size(), 99u);
    for (size_t i = 0; i < route->items.size(); ++i) {
      const std::string t = route->items[i].toString();
      EXPECT_TRUE(tokens().count(t)) << i << ": " << t;
      if (i <= 1) {
        EXPECT_EQ(t, "normal") << i;
      } else if (i <= 7) {
        EXPECT_EQ(t, "normalUpgradeWeapom") << i;
      } else if (i <= 14) {
        EXPECT_TRUE(t != "normal" && t != "normalSOS" && t != "normalUnidentifiedSignal") << i << t;
      }
    }
    b._customEvent_CreateList();
    EXPECT_NE(b._JumpPointListLocal, route) << "each call makes a list of its own";
  }
}

TEST_F(Training, ASecondClickBeforeTheSetUpRunsDoesNothing) {
  enter();
  openMenu();
  ASSERT_TRUE(player->click(TrainingButton));
  steps(18);
  const auto b = one(TrainingButton);
  input->click(b->getX() + 5, b->getY() + 5);  // 200 ms after the first click
  steps(5);
  ASSERT_TRUE(attr("TUTORIAL").toBool());
  set("Scrap Bank", 7);  // a second set-up would write 99 again
  // A second set-up counted from the click at 200 ms would come due near 420 ms. The 7 is written
  // near 250 ms and read near 550 ms, so a late overwrite would show.
  steps(30);
  EXPECT_EQ(attr("Scrap Bank").toInt(), 7);
}

TEST_F(Training, TheRunInProgressComesBackWhenTheTrainingIsLeft) {
  // Two entries, unlike the 99 of a training route, so a leftover training list cannot pass for
  // this one.
  auto route = rt::newList({rt::Value("storm"), rt::Value("normalWeapom")});
  saveSlot({{"On Going GAME", true},
            {"TUTORIAL DONE", true},
            {"ship_type", "hammer"},
            {"Scrap Bank", 1234},
            {"ship hull", 7},
            {"Jump Point List 0", rt::Value(route)}});
  enter();
  openMenu();
  ASSERT_TRUE(player->click(TrainingButton));
  ASSERT_TRUE(player->waitForScene(12));
  EXPECT_EQ(attr("ship_type").toString(), "balista");
  Script::saveGame("mySave");  // a save during the training keeps the run it interrupted
  // The slot's top-level values are the training's at this point, so the later "hammer" checks
  // prove a real restore.
  EXPECT_EQ(saved("ship_type").toString(), "balista");

  ASSERT_TRUE(switchTo(4));
  steps(20);
  EXPECT_EQ(attr("ship_type").toString(), "hammer");
  EXPECT_EQ(attr("Scrap Bank").toInt(), 1234);
  EXPECT_EQ(attr("ship hull").toInt(), 7);
  EXPECT_FALSE(attr("TUTORIAL").toBool());
  ASSERT_TRUE(attr("Jump Point List 0").isList());
  // Compares the entries, not the list object, so a rebuilt list passes too.
  EXPECT_EQ(attr("Jump Point List 0").asList()->items, route->items);
  EXPECT_TRUE(attr("Run Before Training").isNull());
  EXPECT_EQ(saved("ship_type").toString(), "hammer") << "the slot has the run back at once";
  EXPECT_TRUE(saved("Run Before Training").isNull());

  // The main menu loads the slot again: the run stays.
  openMenu();
  // Leaves time for the load to put back stale training values, if the slot still held them.
  steps(40);
  EXPECT_EQ(attr("ship_type").toString(), "hammer");
  EXPECT_EQ(saved("Scrap Bank").toInt(), 1234);
}
