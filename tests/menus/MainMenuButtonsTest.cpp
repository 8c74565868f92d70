// The simple main-menu buttons: [MANUAL], [HALL OF LOST BASTARDS] and [CREDITS] lead to their scenes through a
// fade, once for two clicks; [OPTIONS] keeps the menu while the game has no options panel to open in its place; a
// refused item plays the denied sound and nothing else.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "../support/DrawRecorder.h"
#include "../support/LiveActors.h"
#include "../support/MenuBoot.h"
#include "../support/TestPaths.h"
#include "platform/store/SharedObject.h"
#include "scripts/menus/MenuKit.h"

using orlinth::Script;

namespace {
constexpr int StartMenuPanel = 848, OptionsButton = 859, NoticeLabel = 804, NewGamePanel = 1044;
}  // namespace

struct MainMenuButtons : MenuBoot {};

TEST_F(MainMenuButtons, EachLeadsToItsSceneOnce) {
  const std::pair<int, int> cases[] = {{857, 11}, {873, 15}, {964, 14}};
  for (const auto& [button, scene] : cases) {
    SCOPED_TRACE(button);
    enter();
    openMenu();
    ASSERT_TRUE(player->click(button));
    EXPECT_FALSE(Script::isTransitioning()) << "the switch starts 100 ms after the click";
    const auto b = MenuPlayer::live(button);
    input->click(b->getX() + 5, b->getY() + 5);  // a second click 50 ms later
    steps(12);
    EXPECT_TRUE(Script::isTransitioning());
    EXPECT_EQ(engine->sceneToEnter, scene);
    ASSERT_TRUE(player->waitForScene(scene));
  }
}

TEST_F(MainMenuButtons, OptionsKeepsTheMenuWithoutAnOptionsPanel) {
  if (Script::getActorType(861)) GTEST_SKIP() << "the game data has an options panel";
  enter();
  openMenu();
  ASSERT_TRUE(player->click(OptionsButton));
  steps(60);
  EXPECT_EQ(actorsOf(StartMenuPanel).size(), 1u);
  EXPECT_EQ(actorsOf(OptionsButton).size(), 1u);
}

// A fresh save's stand-in records do not count as the player's: the first button advises the training, and a
// finished training or a record of the player's own turns it into the mission's start.
TEST_F(MainMenuButtons, TheFirstButtonAdvisesTheTrainingOnAFreshSave) {
  struct Case {
    const char* what;
    Attrs attrs;
    const char* caption;
  };
  const Case cases[] = {
      {"a fresh save", {}, "[TRAINING SIM IS RECOMMENDED FIRST]"},
      {"the training flown", {{"TUTORIAL DONE", true}}, "[CREATE PILOT AND START MISSION]"},
      {"a top record of 50.000", {{"TOP Reputation", 50000}}, "[CREATE PILOT AND START MISSION]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    enter(c.attrs);
    openMenu();
    auto rec = DrawRecorder::installOn(*engine);
    steps(3);
    EXPECT_NE(rec->text(c.caption), nullptr);
  }
}

// A main-menu item that refuses answers with the denied sound on its channel alone: no notice, and a notice already
// on screen (a save that failed) stays. The fixture is a real save that a boss start and a won ending started
// directly once made of a player's mid-run save: no training on record but a dragon defeated, so the first button
// reads "[CREATE PILOT AND START MISSION]" and refuses, and no run to continue.
TEST_F(MainMenuButtons, ARefusedItemPlaysTheDeniedSoundAloneAndKeepsANoticeShown) {
  constexpr int DeniedSound = 574;
  struct Case {
    const char* save;
    int button;
    const char* caption;  // before the click
    int deniedChannel;    // -1: the click is taken
  };
  const Case cases[] = {
      {"after-developer-starts.sol", 846, "[CREATE PILOT AND START MISSION]", 5},
      {"after-developer-starts.sol", 852, "[NO PILOT DETECTED]", 4},
      {"mid-run.sol", 846, "[START WITH NEW PILOT]", -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.save) + " " + std::to_string(c.button));
    const std::string slot = platform::SharedObject::slotPath("mySave");
    std::filesystem::create_directories(std::filesystem::path(slot).parent_path());
    std::filesystem::copy_file(std::filesystem::path(FD_TEST_FIXTURES) / "saves" / c.save, slot,
                               std::filesystem::copy_options::overwrite_existing);
    Script::loadGame("mySave", {});  // as the logo does
    enter();
    openMenu();
    auto rec = DrawRecorder::installOn(*engine);
    steps(3);
    EXPECT_NE(rec->text(c.caption), nullptr);
    if (c.deniedChannel < 0) {
      ASSERT_TRUE(player->click(c.button));
      steps(30);
      EXPECT_TRUE(actorsOf(NoticeLabel).empty());
      continue;
    }
    scripts::menu::notice("[COULD NOT SAVE GAME]");
    silenceChannels(*engine);
    for (int click = 0; click < 2; ++click) {
      ASSERT_TRUE(player->click(c.button));
      steps(30);
      EXPECT_EQ(lastClip(*engine, c.deniedChannel), DeniedSound) << "click " << click;
      EXPECT_TRUE(actorsOf(NewGamePanel).empty());
      ASSERT_EQ(actorsOf(NoticeLabel).size(), 1u) << "click " << click;
      EXPECT_NE(rec->text("[COULD NOT SAVE GAME]"), nullptr) << "the save's notice stays";
      EXPECT_EQ(rec->text("[FINISH THE TRAINING SIM FIRST]"), nullptr);
      EXPECT_EQ(rec->text("[NO PILOT TO CONTINUE]"), nullptr);
      silenceChannels(*engine);
      steps(25);  // past the click lock
    }
  }
}
