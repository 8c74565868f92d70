// The training played through the real input path: the slides of each part turned with the arrow keys and the
// mouse, the end-of-part prompt, the two training battles, the station visit with its extra scrap, the last battle
// and the end scene with its achievement; and the edges of the slides: presses during a fade, the options panel,
// the reset-training-step button.
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>

#include "../support/AutoPlayer.h"
#include "../support/MenuPlayer.h"
#include "../support/MenuSceneBoot.h"
#include "../support/SceneProbe.h"
#include "orlinth/graphics/transitions/Transition.h"
#include "scripts/combat/CombatIds.h"
#include "scripts/tutorial/SceneEvents_12.h"
#include "scripts/tutorial/TutorialIds.h"

namespace tu = scripts::tutorial;
using scripts::SceneEvents_12;

SCENE_PROBE_HEARS("ach_basic_training")

namespace {

constexpr int TrainingButton = 855;  // the start menu's

struct Training : MenuSceneBoot {
  std::filesystem::path saves;
  // Saves go to a scratch folder: the start screen loads the slot, the station writes it.
  void SetUp() override {
    saves = std::filesystem::temp_directory_path() /
            ("fd-training-" + std::to_string(::getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(saves);
    std::filesystem::create_directories(saves);
    ::setenv("XDG_DATA_HOME", saves.c_str(), 1);
    MenuSceneBoot::SetUp();
  }
  void TearDown() override {
    MenuSceneBoot::TearDown();
    std::filesystem::remove_all(saves);
  }
  // What the start menu's training button leaves behind, with a sturdy training ship.
  Attrs trainingRun() const {
    return {{"TUTORIAL", true},         {"TutorialPart", "part1"}, {"TutorialNumber", 0},
            {"Scrap Bank", 99},         {"JumpNumber", 0},         {"MenuType", "null"},
            {"Event Type", "null"},     {"time", 0.1},             {"ship_type", "balista"},
            {"Ship Energy Cap", 3},     {"ship energy", 3},        {"Ship_Engines", 2},
            {"ship hull", 40},          {"ship hull MAX", 40},     {"Advanced Jump Landing", false},
            {"Ambient_Type", "normal"}, {"BossAmbient", "null"},   {"Dificulty Level", 1},
            {"Distance To BOSS", 100000}};
  }
  SceneEvents_12* slides() { return sceneID() == tu::TutorialScene ? sceneScript<SceneEvents_12>(SceneEvents_12::NAME) : nullptr; }
  int slide() const { return attr("TutorialNumber").toInt(); }
  // One next: the right arrow (its release turns the slide), or a mouse press anywhere.
  void next(bool mouse = false) {
    if (mouse) {
      input->mouseDown(300, 200);
      input->frame();
      input->mouseUp(300, 200);
      input->frame();
    } else {
      tapKey("right");
    }
    steps(3);
  }
  bool settledOn(int scene) const { return sceneID() == scene && !engine->leave && !engine->enter; }
  // Turns every slide of the part, checks each, arms the prompt and changes the part; returns once the next
  // scene shows.
  void playPart(int first, int last, int nextScene) {
    ASSERT_EQ(slide(), first);
    for (int n = first + 1; n <= last; ++n) {
      next(n % 5 == 0);
      ASSERT_EQ(slide(), n);
    }
    ASSERT_FALSE(slides()->_EndofPart);
    next();
    EXPECT_EQ(slide(), last);
    EXPECT_TRUE(slides()->_EndofPart) << "the prompt is armed";
    next();
    EXPECT_EQ(leavingFor(), nextScene);
    ASSERT_GE(stepsUntil([&] { return settledOn(nextScene); }, 600), 0) << "never reached scene " << nextScene;
  }
  // Plays the training battle on the board until it jumps out to the scene; the training drones move and shoot
  // on the way, as their programme says.
  void playBattle(int nextScene) {
    AutoPlayer player(*input, 77);
    std::map<int, std::pair<double, double>> start;
    bool moved = false, shot = false;
    for (int i = 0; i < 4000 && !settledOn(nextScene); ++i) {
      player.act();
      if (sceneID() != tu::CombatScene) continue;
      for (const auto& a : engine->tables.allActors->values()) {
        if (!a || !a->isAlive()) continue;
        if (a->typeID == scripts::ids::TrainingEnemy) {
          const auto at = std::make_pair(a->getX(), a->getY());
          const auto [it, fresh] = start.emplace(a->ID, at);
          if (!fresh && it->second != at) moved = true;
        }
        if (a->groupID == scripts::ids::EnemyShots) shot = true;
      }
    }
    ASSERT_TRUE(settledOn(nextScene)) << "the battle never led to scene " << nextScene;
    EXPECT_FALSE(start.empty()) << "no training drones";
    EXPECT_TRUE(moved) << "the training drones never moved";
    EXPECT_TRUE(shot) << "the training drones never fired";
  }
};

TEST_F(Training, RunsFromTheFirstSlideToTheEndSceneAndBackToTheStartMenu) {
  go(tu::TutorialScene, trainingRun());
  steps(50);
  playPart(0, 22, tu::TutorialScene);
  EXPECT_EQ(attr("TutorialPart").toString(), "part2");
  EXPECT_EQ(attr("Pilot NAME").toString(), "Rookie");
  EXPECT_EQ(attr("Ship NAME").toString(), "Training Ship");
  playPart(23, 41, tu::CombatScene);
  EXPECT_EQ(attr("TutorialPart").toString(), "part3");
  EXPECT_EQ(attr("JumpNumber").toInt(), 1);
  playBattle(tu::TutorialScene);
  playPart(42, 47, tu::CombatScene);
  EXPECT_EQ(attr("TutorialPart").toString(), "part4");
  playBattle(tu::TutorialScene);
  const double scrap = attr("Scrap Bank").toFloat();
  playPart(48, 61, tu::StationScene);
  EXPECT_EQ(attr("TutorialPart").toString(), "end");
  EXPECT_EQ(attr("Scrap Bank").toFloat(), scrap + 999);
  // The station's radar jumps to the last training battle.
  ASSERT_TRUE(switchTo(tu::CombatScene));
  AutoPlayer player(*input, 77);
  for (int i = 0; i < 4000 && !(sceneID() == tu::TutorialEndScene && !engine->leave); ++i) player.act();
  ASSERT_EQ(sceneID(), tu::TutorialEndScene) << "the last battle never led to the end scene";
  SceneProbe::attach(*engine);  // the scene has just loaded: its unlock goes out 500 ms after its start
  steps(60);
  EXPECT_EQ(SceneProbe::heard["ach_basic_training"], 1);
  input->tap('A');
  steps(2);
  EXPECT_EQ(attr("TUTORIAL DONE"), rt::Value(true));
  EXPECT_EQ(leavingFor(), -1) << "the first input only arms the prompt";
  steps(100);  // the fade in from the battle is over
  clickAt(100, 100);
  EXPECT_EQ(leavingFor(), tu::StartMenuScene);
}

// The slides take input whenever no panel is open, also while a scene transition runs; only the change of part
// waits for a time when its scene switch can start, so that the part never moves on without its scene.
TEST_F(Training, TheSlidesTurnDuringTheFadeInOfEachStartOfTheTraining) {
  go(tu::StartMenuScene);
  MenuPlayer player(*input);
  ASSERT_TRUE(player.openMainMenu());
  ASSERT_TRUE(player.click(TrainingButton));
  ASSERT_GE(stepsUntil([&] { return sceneID() == tu::TutorialScene; }, 300), 0);
  ASSERT_TRUE(engine->enter && engine->enter->isActive()) << "the training starts with a fade-in";
  EXPECT_EQ(slide(), 0);
  next();
  next(true);
  EXPECT_EQ(slide(), 2) << "the arrow key and the click turn slides during the fade-in";

  // The end of the part reached during the fade-in: armed, but the part changes only once the fade is over.
  attrSet("TutorialNumber", 22);
  next();
  EXPECT_TRUE(slides()->_EndofPart);
  next();
  ASSERT_TRUE(engine->enter && engine->enter->isActive());
  EXPECT_EQ(attr("TutorialPart").toString(), "part1");
  EXPECT_EQ(leavingFor(), -1);
  EXPECT_EQ(slide(), 22);
  ASSERT_GE(stepsUntil([&] { return !engine->enter; }, 200), 0);
  next();
  EXPECT_EQ(leavingFor(), tu::TutorialScene);
  EXPECT_EQ(attr("TutorialPart").toString(), "part2");

  // The second part's slides come in with a half-second fade-in, and turn during it.
  ASSERT_GE(stepsUntil([&] { return sceneID() == tu::TutorialScene && !engine->leave; }, 300), 0);
  ASSERT_TRUE(engine->enter && engine->enter->isActive());
  EXPECT_EQ(slide(), 23);
  next();
  EXPECT_EQ(slide(), 24);
  EXPECT_TRUE(engine->enter && engine->enter->isActive());
}

// Presses during the fade-out of a change of part or of a reset turn slides but change the part at most once: the
// part (its scrap, its battle) never moves on without its scene.
TEST_F(Training, PressesDuringAFadeOutChangeThePartAtMostOnce) {
  struct Case {
    const char* part;
    int lastSlide;
    bool reset;  // the fade-out is the reset button's reload, not a change of part
    const char* partAfter;
    int sceneAfter, slideAfter;
  } cases[] = {
      {"part1", 22, false, "part2", tu::TutorialScene, 23},
      {"part4", 61, false, "end", tu::StationScene, -1},
      {"part2", 41, true, "part2", tu::TutorialScene, 23},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.part) + (c.reset ? " reset" : ""));
    TearDown();
    SetUp();
    Attrs run = trainingRun();
    run.push_back({"TutorialPart", c.part});
    go(tu::TutorialScene, run);
    steps(20);
    const double scrap = attr("Scrap Bank").toFloat();
    attrSet("TutorialNumber", c.lastSlide);
    if (c.reset) {
      clickAt(8, 8);  // the press arms the end of the part, the release reloads the scene
    } else {
      next();  // arms
      next();  // changes the part
    }
    ASSERT_TRUE(engine->leave);
    for (int i = 0; i < 6; ++i) next(i % 2 == 0);
    EXPECT_EQ(attr("TutorialPart").toString(), c.partAfter);
    EXPECT_EQ(attr("Scrap Bank").toFloat(), std::string(c.partAfter) == "end" ? scrap + 999 : scrap)
        << "the station's scrap is paid once, with its change of part";
    EXPECT_EQ(attr("JumpNumber").toInt(), 0) << "no training battle is set up";
    ASSERT_GE(stepsUntil([&] { return settledOn(c.sceneAfter); }, 600), 0);
    if (c.slideAfter >= 0) {
      EXPECT_EQ(slide(), c.slideAfter);
    }
  }
}

TEST_F(Training, PreviousStaysInThePartAndDisarmsThePrompt) {
  go(tu::TutorialScene, trainingRun());
  steps(20);
  tapKey("left");
  EXPECT_EQ(slide(), 0);
  attrSet("TutorialNumber", 22);
  next();
  EXPECT_TRUE(slides()->_EndofPart);
  tapKey("left");
  EXPECT_FALSE(slides()->_EndofPart);
  EXPECT_EQ(slide(), 21);
  next();
  next();
  EXPECT_EQ(leavingFor(), -1) << "one more next is needed after the prompt is disarmed";
  next();
  EXPECT_EQ(leavingFor(), tu::TutorialScene);
}

TEST_F(Training, TheOptionsPanelHoldsTheSlidesUntilItIsClosed) {
  go(tu::TutorialScene, trainingRun());
  steps(20);
  tapKey("ESC QUIT");
  EXPECT_EQ(attr("MenuType").toString(), "options");
  next();
  next(true);
  EXPECT_EQ(slide(), 0) << "keys and clicks do not turn slides under the panel";
  steps(45);
  tapKey("ESC QUIT");
  tapKey("ESC QUIT");  // within 420 ms of the first: ignored
  steps(45);
  EXPECT_EQ(attr("MenuType").toString(), "null");
  next();
  EXPECT_EQ(slide(), 1);
}

TEST_F(Training, TheResetButtonRestartsTheStep) {
  // On the slides: the press turns a slide, the release restarts the part at its first slide.
  Attrs run = trainingRun();
  run.push_back({"TutorialPart", "part2"});
  go(tu::TutorialScene, run);
  steps(20);
  next();
  next();
  EXPECT_EQ(slide(), 25);
  clickAt(8, 8);
  EXPECT_EQ(leavingFor(), tu::TutorialScene);
  ASSERT_GE(stepsUntil([&] { return settledOn(tu::TutorialScene); }, 400), 0);
  EXPECT_EQ(slide(), 23);
  EXPECT_EQ(attr("ship hull").toInt(), 40);

  // In a training battle: the hull is repaired and the battle starts again.
  TearDown();
  SetUp();
  run.back() = {"TutorialPart", "part3"};
  go(tu::CombatScene, run);
  steps(200);
  attrSet("ship hull", 7);
  clickAt(8, 8);
  EXPECT_EQ(attr("ship hull").toInt(), 40);
  EXPECT_EQ(leavingFor(), tu::CombatScene);
}

}  // namespace
