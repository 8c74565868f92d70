// The pause panel's quit buttons: in the station they save and leave (for the start screen, or the desktop two
// seconds after the saved icon), in the training they leave without a save, a failed save keeps the player in the
// station with its notice, and in the battle they leave at once with their texts saying so.
#include "../support/OptionsBoot.h"

#include "orlinth/Engine.h"
#include "platform/Lib.h"
#include "runtime/Function.h"
#include "scripts/ResourceIds.h"
#include "scripts/SceneRoutines.h"

using orlinth::Script;
namespace actor = scripts::res::actor;

namespace {
constexpr int ShipOptions = 842, ShipProperties = 75, CloseButton = 840, QuitToStart = 836, QuitToDesktop = 838;

struct QuitButtons : OptionsBoot {
  void TearDown() override {
    scripts::routines::useSaver(nullptr);
    OptionsBoot::TearDown();
  }
  void station(const Attrs& more = {}) {
    Attrs all = {{"ach_jump_seven_bool", rt::Value(true)}, {"TUTORIAL DONE", rt::Value(false)},
                 {"Pilot NAME", rt::Value("Vex")}};
    all.insert(all.end(), more.begin(), more.end());
    enterStation(all);
    open(ShipOptions);
  }
  void open(int opener) {
    ASSERT_TRUE(click(opener)) << "no opener " << opener;
    ASSERT_TRUE(player->waitFor(CloseButton)) << "the panel made no buttons";
    steps(60);  // the buttons have slid into place
  }
  std::string caption(int type) const {
    auto a = live(type);
    return a ? a->getValue(a->typeID == QuitToStart ? "ActorEvents_836" : "ActorEvents_838", "_Text").toString() : "";
  }
  int sceneId() const { return engine->scene ? engine->scene->ID : -1; }
  // The saved icons on a layer (the station's landing save may still show one of its own elsewhere).
  std::vector<orlinth::ActorPtr> iconsOn(const char* layer) const {
    std::vector<orlinth::ActorPtr> out;
    for (const auto& a : actorsOf(actor::SavedIcon))
      if (a->getLayerName() == layer) out.push_back(a);
    return out;
  }
  // Steps until the scene is the start screen or the frames run out: the frames it took, or -1.
  int framesUntilStartScreen(int most) {
    for (int i = 0; i < most; ++i) {
      if (sceneId() == 4) return i;
      steps(1);
    }
    return -1;
  }
};

}  // namespace

TEST_F(QuitButtons, InTheStationTheySaveShowTheIconAndLeave) {
  station();
  EXPECT_EQ(caption(QuitToStart), "[SAVE AND QUIT TO START SCREEN]");
  EXPECT_EQ(caption(QuitToDesktop), "[SAVE AND QUIT TO DESKTOP]");
  ASSERT_TRUE(click(QuitToStart));
  EXPECT_TRUE(attr("TUTORIAL DONE").toBool());
  steps(15);  // the quit step 100 ms after the click
  EXPECT_FALSE(attr("ach_jump_seven_bool").toBool());
  EXPECT_EQ(saved("Pilot NAME").toString(), "Vex");
  auto icon = iconsOn("interface_front");
  ASSERT_EQ(icon.size(), 1u) << "the quit's icon stands on the front layer";
  EXPECT_NEAR(icon[0]->getX(false), 485, 0.5);
  EXPECT_NEAR(icon[0]->getY(false), 5, 0.5);
  EXPECT_EQ(sceneId(), 1) << "the finish waits 500 ms";
  EXPECT_GE(framesUntilStartScreen(400), 0) << "then leaves for the start screen";
  EXPECT_FALSE(platform::Lib::exitRequested());
}

TEST_F(QuitButtons, QuitToDesktopEndsTheProgramTwoSecondsAfterTheSave) {
  station();
  ASSERT_TRUE(click(QuitToDesktop));
  EXPECT_FALSE(attr("ach_jump_seven_bool").toBool()) << "cleared at the click";
  steps(15);
  EXPECT_EQ(iconsOn("interface_front").size(), 1u);
  steps(180);
  EXPECT_FALSE(platform::Lib::exitRequested()) << "the icon shows for 2 s first";
  steps(30);
  EXPECT_TRUE(platform::Lib::exitRequested());
}

TEST_F(QuitButtons, TheTrainingLeavesWithoutASave) {
  station({{"TUTORIAL", rt::Value(true)}});
  EXPECT_EQ(caption(QuitToStart), "[SAVE AND QUIT TO START SCREEN]") << "the station's texts stay";
  ASSERT_TRUE(click(QuitToStart));
  steps(15);
  EXPECT_TRUE(iconsOn("interface_front").empty());
  EXPECT_TRUE(saved("Pilot NAME").isNull()) << "nothing is saved in the training";
  EXPECT_GE(framesUntilStartScreen(400), 0);

  // The desktop button ends the program 100 ms after its quit step.
  TearDown();
  SetUp();
  station({{"TUTORIAL", rt::Value(true)}});
  ASSERT_TRUE(click(QuitToDesktop));
  steps(15);
  EXPECT_FALSE(platform::Lib::exitRequested());
  steps(15);
  EXPECT_TRUE(platform::Lib::exitRequested());
}

TEST_F(QuitButtons, AFailedSaveKeepsThePlayerInTheStationWithItsNotice) {
  station();
  scripts::routines::useSaver([](const rt::Value& callback) {
    callback(false);
  });
  ASSERT_TRUE(click(QuitToStart));
  steps(15);
  auto notice = actorsOf(actor::NoticeLabel);
  ASSERT_EQ(notice.size(), 1u);
  EXPECT_EQ(notice[0]->getLayerName(), "interface_2");
  EXPECT_EQ(notice[0]->getValue("Label", "_Text").toString(), "[COULD NOT SAVE GAME]");
  EXPECT_NEAR(notice[0]->getX(false), 380, 0.5);
  steps(60);
  EXPECT_NEAR(notice[0]->getY(false), 35, 0.5) << "the notice slides down";
  EXPECT_TRUE(iconsOn("interface_front").empty());
  EXPECT_EQ(framesUntilStartScreen(200), -1) << "the run goes on in the station";
  EXPECT_FALSE(live(QuitToStart)->getValue("ActorEvents_836", "_started").toBool()) << "the button may try again";
}

TEST_F(QuitButtons, InTheBattleTheyLeaveAtOnceWithoutSaving) {
  enterRun(0, {{"Advanced Jump Landing", rt::Value(false)}, {"Pilot NAME", rt::Value("Vex")}});
  steps(200);
  open(ShipProperties);
  EXPECT_EQ(caption(QuitToStart), "[QUIT TO START SCREEN]");
  EXPECT_EQ(caption(QuitToDesktop), "[QUIT TO DESKTOP]");
  ASSERT_TRUE(click(QuitToStart));
  EXPECT_GE(framesUntilStartScreen(400), 0);
  EXPECT_TRUE(saved("Pilot NAME").isNull());
  EXPECT_TRUE(actorsOf(actor::SavedIcon).empty());
}
