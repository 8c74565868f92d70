// The simple main-menu buttons: [MANUAL], [HALL OF LOST BASTARDS] and [CREDITS] lead to their scenes through a
// fade, once for two clicks; [OPTIONS] keeps the menu while the game has no options panel to open in its place; a
// refused item says why.
#include "../support/DrawRecorder.h"
#include "../support/MenuBoot.h"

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

// A main-menu item that refuses says why. The fixture is a real save that a boss start and a won ending started
// directly once made of a player's mid-run save: no training on record but a dragon defeated, so the first button
// reads "[CREATE PILOT AND START MISSION]" and refuses, and no run to continue.
TEST_F(MainMenuButtons, ARefusedItemSaysWhyOnTheSaveDeveloperStartsShrank) {
  struct Case {
    const char* save;
    int button;
    const char* caption;  // before the click
    const char* notice;   // null: the click is taken
  };
  const Case cases[] = {
      {"after-developer-starts.sol", 846, "[CREATE PILOT AND START MISSION]", "[FINISH THE TRAINING SIM FIRST]"},
      {"after-developer-starts.sol", 852, "[NO PILOT DETECTED]", "[NO PILOT TO CONTINUE]"},
      {"mid-run.sol", 846, "[START WITH NEW PILOT]", nullptr},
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
    ASSERT_TRUE(player->click(c.button));
    steps(30);
    if (c.notice) {
      EXPECT_NE(rec->text(c.notice), nullptr) << "the notice is on screen";
      EXPECT_EQ(actorsOf(NoticeLabel).size(), 1u);
      EXPECT_TRUE(actorsOf(NewGamePanel).empty());
    } else {
      EXPECT_TRUE(actorsOf(NoticeLabel).empty());
    }
    // A second refused click replaces its notice rather than stacking another over it.
    if (c.notice) {
      ASSERT_TRUE(player->click(c.button));
      steps(5);
      EXPECT_EQ(actorsOf(NoticeLabel).size(), 1u);
    }
  }
}
