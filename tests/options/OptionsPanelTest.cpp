// The start screen's options panel: its button column and build label, the volume buttons' cycle and what each
// channel plays at, the shader and full-screen switches, the close button's save, and the options kept over a
// restart and over the training.
#include "../support/DrawRecorder.h"
#include "../support/OptionsBoot.h"

#include "orlinth/Engine.h"
#include "orlinth/models/actor/ActorType.h"
#include "platform/display/BitmapData.h"

using orlinth::Script;

namespace {
constexpr int SettingsPanel = 861, StartMenuPanel = 848, CloseButton = 840, ShadersButton = 830,
              FullscreenButton = 832;

rt::Value behaviourValue(const orlinth::ActorPtr& a, const std::string& behaviour, const std::string& field) {
  return a->getValue(behaviour, field);
}
}  // namespace

using OptionsPanel = OptionsBoot;

TEST_F(OptionsPanel, OpensFromTheStartMenuWithItsColumnAndTheBuildLabel) {
  openOptions();
  auto panel = one(SettingsPanel);
  EXPECT_EQ(panel->getX(true), 202);
  EXPECT_EQ(panel->getY(true), 146);
  struct Row {
    int type;
    double y;
  };
  for (const Row& r : {Row{824, 161}, Row{826, 176}, Row{828, 191}, Row{830, 213.5}, Row{832, 228.5}, Row{869, 243.5},
                       Row{840, 266}}) {
    auto b = one(r.type);
    EXPECT_DOUBLE_EQ(b->getX(), 205) << r.type;
    EXPECT_NEAR(b->getY(), r.y, 0.5) << r.type;
    EXPECT_EQ(b->getLayerName(), "ship_stats") << r.type;
  }
  EXPECT_EQ(behaviourValue(panel, "ActorEvents_861", "_buildnumber").toString(), "[build 299]");
}

TEST_F(OptionsPanel, TheLabelsStandClearOfThePanelsEdge) {
  // The labels begin 3 pixels inside the panel: in the rows of each label the panel draws nothing left of its first
  // letter but its faint plate, so that no label meets the panel's edge.
  openOptions();
  auto rec = DrawRecorder::installOn(*engine);
  steps(2);
  rec->calls.clear();
  steps(1);
  const auto panel = one(SettingsPanel);
  const auto image = panel->getCurrentImage();
  ASSERT_TRUE(image);
  const double S = orlinth::Engine::SCALE;
  int labels = 0;
  for (const auto& t : rec->of("text")) {
    const DrawRecorder::Box ink = DrawRecorder::stageBox(t);
    if (t.text.empty() || ink.y0 < panel->getY() || ink.y1 > panel->getY() + panel->getHeight() ||
        ink.x0 < panel->getX() || ink.x0 > panel->getX() + 20)
      continue;
    ++labels;
    int edge = -1;
    for (int y = static_cast<int>((ink.y0 - 1 - panel->getY()) * S); y < (ink.y1 + 1 - panel->getY()) * S; ++y)
      for (int x = 0; x < (ink.x0 - panel->getX()) * S; ++x)
        if ((image->getPixel32(x, y) >> 24) > 24) edge = std::max(edge, x);
    EXPECT_LT(edge, 0) << "\"" << t.text << "\" meets the panel's edge (" << (ink.x0 - panel->getX() - (edge + 1) / S)
                       << " pixels apart)";
  }
  EXPECT_EQ(labels, 7) << "every option's label is drawn at the panel's left";
}

TEST_F(OptionsPanel, VolumeButtonsStepByTensWrapAndSetTheirChannels) {
  openOptions({{"Global Volume", rt::Value(100)}, {"Music Volume", rt::Value(50)}, {"Sounds Volume", rt::Value(95)}});
  // The master volume from 100: eleven values, never 110.
  const double cycle[] = {0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 0};
  for (double want : cycle) {
    ASSERT_TRUE(click(824));
    steps(2);
    EXPECT_DOUBLE_EQ(attr("Global Volume").toFloat(), want);
    EXPECT_DOUBLE_EQ(orlinth::SoundChannel::masterVolume, want / 100);
  }
  // Master 0 mutes every channel; at 50 % a music channel at 60 % plays at 0.3.
  for (int i = 0; i < 5; ++i) ASSERT_TRUE(click(824));
  ASSERT_TRUE(click(826));
  steps(2);
  EXPECT_DOUBLE_EQ(attr("Music Volume").toFloat(), 60);
  EXPECT_DOUBLE_EQ(channelVolume(0), 0.3);
  EXPECT_DOUBLE_EQ(channelVolume(1), 0.3);
  // 95 steps to 105, shown as such, but a channel never plays above its full volume; the next click gives 0.
  ASSERT_TRUE(click(828));
  steps(2);
  EXPECT_DOUBLE_EQ(attr("Sounds Volume").toFloat(), 105);
  for (int c = 2; c <= 30; ++c) EXPECT_DOUBLE_EQ(channelVolume(c), 0.5) << c;
  EXPECT_DOUBLE_EQ(orlinth::Engine::engine->channels[31]->volume, 1.0) << "no button sets channel 31";
  ASSERT_TRUE(click(828));
  steps(2);
  EXPECT_DOUBLE_EQ(attr("Sounds Volume").toFloat(), 0);
  EXPECT_DOUBLE_EQ(channelVolume(2), 0);
  // Every change is in the save slot at once.
  EXPECT_DOUBLE_EQ(saved("Global Volume").toFloat(), 50);
  EXPECT_DOUBLE_EQ(saved("Music Volume").toFloat(), 60);
  EXPECT_DOUBLE_EQ(saved("Sounds Volume").toFloat(), 0);
}

TEST_F(OptionsPanel, ShaderSwitchReachesTheScenePostProcessing) {
  openOptions({{"Shaders on_off", rt::Value(false)}});
  EXPECT_TRUE(engine->shaders.empty());
  ASSERT_TRUE(click(ShadersButton));
  EXPECT_TRUE(attr("Shaders on_off").toBool());
  EXPECT_TRUE(engine->shaders.empty()) << "the scene applies the option 100 ms after the click";
  steps(12);
  EXPECT_FALSE(engine->shaders.empty());
  ASSERT_TRUE(click(ShadersButton)) << "a click within 200 ms is ignored";
  EXPECT_TRUE(attr("Shaders on_off").toBool());
  steps(20);
  ASSERT_TRUE(click(ShadersButton));
  steps(12);
  EXPECT_FALSE(attr("Shaders on_off").toBool());
  EXPECT_TRUE(engine->shaders.empty());
  EXPECT_FALSE(saved("Shaders on_off").toBool());
}

TEST_F(OptionsPanel, FullScreenSwitchesOnceAndAnOffWaitsForTheNextStart) {
  openOptions({{"Fullscreen ON_OFF", rt::Value(false)}, {"IS FullSCREEN", rt::Value(false)}});
  ASSERT_FALSE(engine->isFullScreen);
  ASSERT_TRUE(click(FullscreenButton));
  steps(12);
  EXPECT_TRUE(engine->isFullScreen);
  EXPECT_TRUE(attr("IS FullSCREEN").toBool());
  steps(20);
  ASSERT_TRUE(click(FullscreenButton));  // off: stored only
  steps(25);
  EXPECT_FALSE(attr("Fullscreen ON_OFF").toBool());
  EXPECT_TRUE(engine->isFullScreen);
  ASSERT_TRUE(click(FullscreenButton));  // on again: no second switch
  steps(25);
  EXPECT_TRUE(attr("Fullscreen ON_OFF").toBool());
  EXPECT_TRUE(engine->isFullScreen);
  EXPECT_TRUE(saved("Fullscreen ON_OFF").toBool());
  EXPECT_TRUE(saved("IS FullSCREEN").toBool());
  // Back to a window as the next start does with the option saved off.
  engine->toggleFullscreen(true);
  EXPECT_FALSE(engine->isFullScreen);
}

// A start after a game that turned full screen off: the logo clears the saved flag, and the start screen, which
// loads the save again, must not bring it back, or the next "on" would not switch.
TEST_F(OptionsPanel, AfterAStartWithTheOptionSavedOffTurningItOnSwitches) {
  saveSlot({{"Fullscreen ON_OFF", rt::Value(false)}, {"IS FullSCREEN", rt::Value(true)}});
  ASSERT_TRUE(switchTo(5)) << "the logo did not load";
  steps(5);
  ASSERT_FALSE(engine->isFullScreen);
  openOptions();
  ASSERT_FALSE(engine->isFullScreen);
  ASSERT_TRUE(click(FullscreenButton));
  steps(12);
  EXPECT_TRUE(attr("Fullscreen ON_OFF").toBool());
  EXPECT_TRUE(engine->isFullScreen) << "the click did not switch to full screen";
  EXPECT_TRUE(saved("IS FullSCREEN").toBool());
}

TEST_F(OptionsPanel, CloseSavesBringsTheMainMenuBackAndTheOptionsOutliveARestart) {
  openOptions({{"Global Volume", rt::Value(100)}, {"Pilot NAME", rt::Value("Vex")}});
  ASSERT_TRUE(click(824));  // 0
  ASSERT_TRUE(click(824));  // 10
  ASSERT_TRUE(click(CloseButton));
  steps(60);
  EXPECT_EQ(saved("Pilot NAME").toString(), "Vex") << "the close button saves every game attribute";
  EXPECT_FALSE(live(SettingsPanel));
  EXPECT_TRUE(live(StartMenuPanel));
  EXPECT_TRUE(live(850)) << "the saved icon";
  // The next start reads the slot back.
  set("Global Volume", rt::Value(100));
  Script::loadGame("mySave");
  EXPECT_DOUBLE_EQ(attr("Global Volume").toFloat(), 10);
}

TEST_F(OptionsPanel, OptionsChangedDuringTheTrainingAreKeptWithoutSavingTheTrainingRun) {
  openOptions({{"TUTORIAL", rt::Value(true)}, {"Music Volume", rt::Value(100)}, {"Pilot NAME", rt::Value("Trainee")}});
  ASSERT_TRUE(click(826));
  ASSERT_TRUE(click(CloseButton));
  steps(80);
  EXPECT_TRUE(live(StartMenuPanel));
  EXPECT_FALSE(live(850)) << "no save, no icon";
  EXPECT_TRUE(saved("Pilot NAME").isNull()) << "the training's run is not saved";
  EXPECT_DOUBLE_EQ(saved("Music Volume").toFloat(), 0);
  // The main menu reloads the slot when it opens again: the new volume stays.
  EXPECT_DOUBLE_EQ(attr("Music Volume").toFloat(), 0);
}

// The start screen's options have no key: Escape leaves them open, and their close button closes them, once.
TEST_F(OptionsPanel, EscapeLeavesTheStartScreensOptionsOpenAndTheirCloseButtonClosesThem) {
  openOptions();
  input->tapControl("ESC QUIT");
  steps(60);
  EXPECT_TRUE(live(SettingsPanel)) << "Escape closed the options";
  EXPECT_TRUE(live(CloseButton));
  EXPECT_FALSE(live(StartMenuPanel));
  ASSERT_TRUE(click(CloseButton));
  steps(60);
  EXPECT_FALSE(live(SettingsPanel));
  EXPECT_EQ(actorsOf(StartMenuPanel).size(), 1u) << "one main menu comes back";
}
