// The start screen: the first release opens the main menu (not during the entry transition, and only once), its
// eight buttons in their places, the training flags and the save at the opening, and the cheat sequence.
#include "../support/MenuBoot.h"
#include "orlinth/graphics/transitions/FadeTransitions.h"
#include "scripts/SceneRoutines.h"
#include "scripts/menus/Design_100_100_Startscreen.h"

using orlinth::Script;

namespace {
constexpr int StartMenuPanel = 848;
}  // namespace

struct StartScreen : MenuBoot {
  scripts::Design_100_100_Startscreen& screen() {
    return sceneScript<scripts::Design_100_100_Startscreen>(scripts::Design_100_100_Startscreen::NAME);
  }
  void control(const char* name) {
    input->tapControl(name);
    steps(2);
  }
};

TEST_F(StartScreen, TheFirstReleaseAfterTheEntryTransitionOpensTheMenuOnce) {
  enter();
  // Enter again through a one-second fade: a release while it runs does nothing.
  engine->switchScene(4, nullptr, std::make_shared<orlinth::FadeInTransition>(1.0, 0xFF000000u));
  for (int i = 0; i < 20 && !(Script::isTransitioning() && engine->enter); ++i) steps(1);
  steps(10);
  ASSERT_TRUE(Script::isTransitioning());
  input->tap(32, " ");
  steps(2);
  EXPECT_TRUE(actorsOf(StartMenuPanel).empty());
  EXPECT_FALSE(screen()._Started);
  while (Script::isTransitioning()) steps(1);
  input->tap(32, " ");
  steps(2);
  EXPECT_TRUE(screen()._Started);
  ASSERT_EQ(actorsOf(StartMenuPanel).size(), 1u);
  EXPECT_EQ(one(StartMenuPanel)->getLayerName(), "Layer 0");
  input->click(20, 20);
  input->tap(32, " ");
  steps(75);
  EXPECT_EQ(actorsOf(StartMenuPanel).size(), 1u) << "later releases open nothing more";

  const std::pair<int, double> rows[] = {{846, 15}, {852, 30}, {855, 45}, {857, 60},
                                         {873, 75}, {859, 90}, {964, 105}, {863, 127.5}};
  for (const auto& [type, dy] : rows) {
    ASSERT_EQ(actorsOf(type).size(), 1u) << type;
    EXPECT_NEAR(one(type)->getX(false), 204, 0.5) << type;
    EXPECT_NEAR(one(type)->getY(false), 146 + dy, 0.5) << type;
    EXPECT_EQ(one(type)->getLayerName(), "Layer 0") << type;
  }
}

TEST_F(StartScreen, AFinishedTrainingSettlesTheFlagsAndTheOpeningSaves) {
  enter({{"TUTORIAL DONE", true}, {"TUTORIAL", true}, {"ship_is_updating", true}});
  steps(11);
  EXPECT_FALSE(attr("TUTORIAL").toBool());
  EXPECT_FALSE(attr("ship_is_updating").toBool());
  EXPECT_TRUE(screen()._CanSAVE);
  input->tap(32, " ");
  steps(35);
  EXPECT_TRUE(saved("TUTORIAL DONE").toBool()) << "the opening saved the game";
}

TEST_F(StartScreen, WithoutAFinishedTrainingTheOpeningDoesNotSave) {
  enter({{"TUTORIAL", true}});
  steps(11);
  EXPECT_TRUE(attr("TUTORIAL").toBool());
  input->tap(32, " ");
  steps(35);
  EXPECT_TRUE(saved("TUTORIAL").isNull());
}

TEST_F(StartScreen, ASaveThatNeverAnswersCountsAsFailedAfterThreeSeconds) {
  constexpr int NoticeLabel = 804, SavedIcon = 850;
  enter();
  steps(11);
  scripts::routines::useSaver([](const rt::Value&) {});
  screen()._customEvent_save();  // writes 300 ms later
  steps((300 + static_cast<int>(scripts::routines::SaveAnswerLimitMs)) / 10 - 10);
  EXPECT_TRUE(actorsOf(NoticeLabel).empty()) << "still waiting";
  steps(20);
  ASSERT_EQ(actorsOf(NoticeLabel).size(), 1u) << "the wait ends as a failed save";
  EXPECT_EQ(one(NoticeLabel)->getValue("Label", "_Text").toString(), "[COULD NOT SAVE GAME]");
  EXPECT_EQ(one(NoticeLabel)->getLayerName(), "ship_stats");
  EXPECT_TRUE(actorsOf(SavedIcon).empty());
}

TEST_F(StartScreen, TheCheatSequenceUnlocksTheDaggerOnlyWhenComplete) {
  struct Case {
    std::vector<const char*> presses;
    bool unlocks;
  };
  const std::vector<const char*> full = {"up", "up", "down", "down", "left", "right", "left", "right", "B", "ACESS 1"};
  const Case cases[] = {
      {full, true},
      {{"down", "down", "left", "right", "left", "right", "B", "ACESS 1"}, true},  // the opening run is not needed
      {{"B", "up", "up", "down", "down", "left", "right", "left", "right", "ACESS 1"}, true},
      {{"up", "up", "down", "down", "left", "right", "left", "right", "ACESS 1"}, false},  // no B
      {{"down", "down", "down", "left", "right", "left", "right", "B", "ACESS 1"}, false},  // a down too many
      {{"up", "up", "down", "down", "left", "right", "B", "ACESS 1"}, true},  // the flags and one B are enough
      {{"down", "down", "left", "right", "B", "B", "ACESS 1"}, false},     // a B too many
      {{"down", "left", "right", "B", "ACESS 1"}, false},                   // the downs' flag missing
      {{"left", "right", "down", "down", "left", "right", "left", "right", "B", "ACESS 1"}, true},  // early ones wait
  };
  for (const Case& c : cases) {
    enter({{"Unlocked dagger", false}});
    openMenu();
    for (const char* p : c.presses) control(p);
    steps(3);
    EXPECT_EQ(attr("Unlocked dagger").toBool(), c.unlocks) << c.presses.size() << " presses from " << c.presses[0];
  }
}

TEST_F(StartScreen, TheCheatSequenceCountsOnlyOnceTheMenuIsOpen) {
  enter({{"Unlocked dagger", false}, {"TUTORIAL", true}});
  steps(5);
  // Keys held down before the first release: the menu is not open yet, so none of them counts.
  std::vector<int> held;
  for (const char* p : {"up", "up", "down", "down", "left", "right", "left", "right", "B"}) {
    const int key = InputDriver::firstKey(p);
    input->down(key);
    steps(1);
    input->up(key);  // the first release opens the menu, after this key's press was seen
    if (held.empty()) held.push_back(key);
    steps(1);
    if (std::string(p) == "up") break;
  }
  control("ACESS 1");
  EXPECT_FALSE(attr("Unlocked dagger").toBool());
  for (const char* p : {"down", "down", "left", "right", "left", "right", "B", "ACESS 1"}) control(p);
  steps(3);
  EXPECT_TRUE(attr("Unlocked dagger").toBool()) << "a training in progress does not stop the unlock";
  steps(40);
  EXPECT_TRUE(saved("Unlocked dagger").isNull()) << "but it is not saved during the training";
}
