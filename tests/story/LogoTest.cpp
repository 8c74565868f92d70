// The logo scene: the Steam start, the save load (good, missing, damaged), the saved volumes and full screen, the
// logo at 1 s, the fade to the intro at 5 s, and the "ACESS 2" pair that turns post-processing off and saves it.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "../support/InputDriver.h"
#include "../support/StoryBoot.h"
#include "orlinth/models/SoundChannel.h"
#include "runtime/Trace.h"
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

// A slot holding a value its declaration refuses ("Scrap" as text) with the full-screen flag to clear: the logo's
// one-field write and the full save after "ACESS 2" write only checked values, the refused file is kept aside, and
// the good backup, an hour older, stays byte for byte until a save of the game itself has replaced the slot.
TEST_F(Logo, ASlotThatFailsItsChecksNeverTakesTheGoodBackupsPlace) {
  namespace fs = std::filesystem;
  const auto bytes = [](const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
  };
  const fs::path slot = slotFile(), backup = slotFile() + ".bak";
  const auto holdingTheRefusedText = [&] {
    std::vector<std::string> out;
    for (const auto& f : fs::directory_iterator(slot.parent_path()))
      if (bytes(f.path()).find("abc") != std::string::npos) out.push_back(f.path().filename().string());
    return out;
  };
  for (bool withBackup : {true, false}) {
    SCOPED_TRACE(withBackup ? "with a good backup" : "with no backup");
    TearDown();
    SetUp();
    writeSave({{"Scrap", 1234}, {"Fullscreen ON_OFF", false}, {"IS FullSCREEN", true}});
    if (withBackup) {
      fs::rename(slot, backup);
      fs::last_write_time(backup, fs::last_write_time(backup) - std::chrono::hours(1));
    }
    writeSave({{"Scrap", "abc"}, {"Fullscreen ON_OFF", false}, {"IS FullSCREEN", true}});
    if (!withBackup) fs::remove(backup);
    const std::string good = withBackup ? bytes(backup) : "";

    rt::TraceCapture traces;
    enter(5);
    EXPECT_TRUE(attr("Scrap").isNumber()) << "the refused value is not loaded";
    ASSERT_FALSE(readSave()->get(rt::Value("IS FullSCREEN")).toBool()) << "the logo cleared the flag in the save";
    EXPECT_TRUE(readSave()->get(rt::Value("Scrap")).isNumber()) << "the one-field write writes checked values";
    const auto aside = holdingTheRefusedText();
    ASSERT_EQ(aside.size(), 1u) << "only the refused file, kept under a name of its own";
    EXPECT_NE(aside[0].find("mySave.sol."), std::string::npos) << aside[0];
    if (withBackup) {
      EXPECT_EQ(bytes(backup), good);
    } else {
      EXPECT_FALSE(fs::exists(backup));
      EXPECT_TRUE(traces.contains("there is no backup")) << "the trace says there is none rather than that it stays";
    }

    input->tapControl("ACESS 2");
    run(30);
    input->tapControl("ACESS 2");
    run(30);
    ASSERT_TRUE(sheet<scripts::SceneEvents_5>()->_Saved) << "saved in full";
    EXPECT_FALSE(readSave()->get(rt::Value("Shaders on_off")).toBool());
    EXPECT_EQ(holdingTheRefusedText(), aside) << "no file the game writes holds the refused value";
    if (withBackup) EXPECT_EQ(bytes(backup), good) << "the good backup stays until the game itself is saved";
    else EXPECT_FALSE(fs::exists(backup));

    // The slot now holds the game's own save: the next save makes it the backup.
    orlinth::Script::saveGame("mySave", rt::Value());
    ASSERT_TRUE(fs::exists(backup));
    EXPECT_NE(bytes(backup), good);
    EXPECT_EQ(holdingTheRefusedText(), aside);
  }
}

}  // namespace
