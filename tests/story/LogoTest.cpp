// The logo scene: the Steam start, the save load (good, missing, damaged), the saved volumes and full screen, the
// logo at 1 s, the fade to the intro at 5 s, and the "ACESS 2" pair that turns post-processing off and saves it.
#include "../support/InputDriver.h"
#include "../support/StoryBoot.h"
#include "orlinth/models/SoundChannel.h"
#include "scripts/story/SceneEvents_5.h"

using orlinth::Script;

namespace {

struct Logo : StoryBoot {
  std::unique_ptr<InputDriver> input;
  void SetUp() override {
    StoryBoot::SetUp();
    input = std::make_unique<InputDriver>();
  }
  void TearDown() override {
    input.reset();
    StoryBoot::TearDown();
  }
};

TEST_F(Logo, LoadsTheSaveAppliesItsVolumesAndLeadsToTheIntro) {
  writeSave({{"Global Volume", 100}, {"Music Volume", 50}, {"Sounds Volume", 100}, {"Pilot NAME", "ACE"},
             {"Fullscreen ON_OFF", false}, {"IS FullSCREEN", true}});
  engine->channels[31]->setVolume(0.3);
  enter(5);
  EXPECT_EQ(steam->initialisedWith, platform::steam::SteamWrap::APP_ID);
  EXPECT_EQ(attr("Pilot NAME").toString(), "ACE");
  EXPECT_DOUBLE_EQ(orlinth::SoundChannel::masterVolume, 1.0);
  EXPECT_DOUBLE_EQ(volume(0), 0.5);
  EXPECT_DOUBLE_EQ(volume(1), 0.5);
  for (int c = 2; c <= 30; ++c) EXPECT_DOUBLE_EQ(volume(c), 1.0) << c;
  EXPECT_DOUBLE_EQ(volume(31), 0.3) << "channel 31 keeps its own volume";
  EXPECT_FALSE(attr("IS FullSCREEN").toBool()) << "a saved full-screen off clears the flag";
  EXPECT_TRUE(sheet<scripts::SceneEvents_5>()->_GameLoaded);

  double logoAt = -1, leftAt = -1;
  run(6000, [&] {
    if (logoAt < 0 && !actorsOf(151).empty()) logoAt = now;
    if (leftAt < 0 && engine->leave && engine->leave->isActive()) leftAt = now;
  });
  EXPECT_NEAR(logoAt, 1000, 30);
  EXPECT_NEAR(leftAt, 5000, 30);
  run(1200);
  EXPECT_EQ(sceneID(), 9) << "after the 1 s fade-out the intro lore loads";
}

TEST_F(Logo, AMissingOrDamagedSaveLeavesTheDataValuesAndNeverCostsTheFile) {
  // Missing: the data's values stay, volumes follow them.
  enter(5);
  EXPECT_TRUE(sheet<scripts::SceneEvents_5>()->_GameLoaded);
  EXPECT_FALSE(std::filesystem::exists(slotFile())) << "loading writes nothing";
  TearDown();

  // Damaged: the file is set aside, the scene runs on and saves nothing over it.
  SetUp();
  std::filesystem::create_directories(std::filesystem::path(slotFile()).parent_path());
  { std::ofstream(slotFile(), std::ios::binary) << "\x01garbage that is no save"; }
  set({{"Music Volume", 70}});
  enter(5);
  auto* logo = sheet<scripts::SceneEvents_5>();
  ASSERT_TRUE(logo);
  EXPECT_FALSE(logo->_GameLoaded);
  EXPECT_DOUBLE_EQ(volume(0), 0.7);
  size_t files = 0;
  for (const auto& f : std::filesystem::directory_iterator(std::filesystem::path(slotFile()).parent_path()))
    files += f.path().filename().string().rfind("mySave", 0) == 0;
  EXPECT_GE(files, 1u) << "the unreadable file is kept under another name";
  run(4000);
  EXPECT_EQ(actorsOf(151).size(), 1u);
}

TEST_F(Logo, FullScreenFollowsTheSavedOption) {
  struct Case {
    rt::Value option, isFull;
    bool toggles;
    rt::Value isFullAfter;
    rt::Value savedAfter;  // the flag in the save: a cleared flag is cleared there too (the start screen reloads it)
  } cases[] = {
      // (a saved null is no boolean: "IS FullSCREEN" keeps its declared initial false)
      {true, true, true, true, true},
      {true, false, false, false, false},
      {true, rt::Value(), false, false, rt::Value()},
      {false, true, false, false, false},
      {rt::Value(), true, false, false, false},
  };
  for (const Case& c : cases) {
    TearDown();
    SetUp();
    writeSave({{"Fullscreen ON_OFF", c.option}, {"IS FullSCREEN", c.isFull}});
    enter(5);
    EXPECT_EQ(engine->isFullScreen, c.toggles);
    EXPECT_EQ(attr("IS FullSCREEN").toString(), c.isFullAfter.toString());
    EXPECT_EQ(readSave()->get(rt::Value("IS FullSCREEN")).toString(), c.savedAfter.toString());
  }
}

TEST_F(Logo, TwoPressesOfAcess2TurnPostProcessingOffAndSaveItOnce) {
  writeSave({{"Shaders on_off", true}, {"Global Volume", 100}});
  enter(5);
  input->tapControl("ACESS 2");
  run(30);
  EXPECT_TRUE(attr("Shaders on_off").toBool()) << "one press only counts";
  input->downControl("ACESS 2");
  run(200);  // held: one press
  input->upControl("ACESS 2");
  run(30);
  EXPECT_FALSE(attr("Shaders on_off").toBool());
  EXPECT_FALSE(readSave()->get(rt::Value("Shaders on_off")).toBool()) << "saved at once";
  EXPECT_TRUE(sheet<scripts::SceneEvents_5>()->_Saved);
  EXPECT_EQ(actorsOf(850).size(), 1u) << "the saved icon";
  run(2300);
  EXPECT_TRUE(actorsOf(850).empty()) << "the icon goes after 2.2 s";
}

}  // namespace
