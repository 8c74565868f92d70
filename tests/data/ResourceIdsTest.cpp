// The header of resource ids that the data builder writes for the scripts: every actor type, sound, font, group
// and scene by a name made from its own, clashing names told apart by their ids, faulty sources reported by file,
// and the file left alone when nothing in it changed.
#include <gtest/gtest.h>

#include "ToolRun.h"
#include "../support/TestPaths.h"

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

using datatest::run;
using datatest::RunResult;
using datatest::slurp;

// Runs the databuild tool as a command on small data folders and judges it by its exit status, its
// output and the header it leaves behind. The tests that build share three sound source texts,
// write them into a folder of their own and then add or replace a file to set up their case. One
// test builds nothing and reads the header under the build folder instead, so it needs a finished
// build.
const fs::path kBuild = fs::path(FD_BUILD_DIR);
const fs::path kTool = kBuild / "tools" / "databuild";

// A small data folder of the three files the header is read from, and the header written from it.
struct IdsFolder : datatest::ScratchData {
  explicit IdsFolder(const std::string& name) : ScratchData("fd-ids-", name, "resources") {}
  fs::path header() const { return dir / "out" / "ResourceIds.h"; }
  RunResult build() const { return run(kTool.string() + " --data " + dir.string() + " --ids-header " + header().string()); }
};

// The names are picked for their edge cases: "Shot" and "shot" both turn into Shot and so clash,
// "2nd wave" starts with a digit, which no C++ name may, and the music entry has to land among the
// sounds. Sprite 13 repeats the name Shot without taking part in the clash.
const char* kResources = R"(<data>
  <actor id="12" name="Shot"/>
  <actor id="40" name="shot"/>
  <actor id="41" name="Intro lore 2"/>
  <sound id="87" name="2nd wave"/>
  <music id="88" name="Space ambience"/>
  <font id="42" name="HudFont"/>
  <sprite id="13" name="Shot"/>
</data>)";
const char* kGame = R"(<game><groups><group id="5" name="EnemyShips"/></groups></game>)";
const char* kScenes = R"(<scenes><scene id="6" name="WON_end"/></scenes>)";

TEST(ResourceIds, EveryKindIsNamedFromTheDataAndClashesCarryTheirIds) {
  ASSERT_TRUE(fs::exists(kTool));
  IdsFolder data("names");
  data.write("resources.xml", kResources);
  // A part of resources.xml adds its resources; the sprite of the same name is no id the scripts take.
  data.write("resources/extra.xml", R"(<data><actor id="50" name="Boss Engine"/></data>)");
  data.write("game.xml", kGame);
  data.write("scenes.xml", kScenes);
  const RunResult r = data.build();
  ASSERT_EQ(r.status, 0) << r.output;
  const std::string header = slurp(data.header());
  // Each text runs from the opening of a namespace to its closing brace, so an extra constant or
  // another order fails too, not just a missing line. The source name follows as a comment where
  // the constant differs from it: IntroLore2 has one, HudFont has none.
  const char* expected[] = {
      "namespace actor {\n"
      "inline constexpr int Shot_12 = 12;  // Shot\n"
      "inline constexpr int Shot_40 = 40;  // shot\n"
      "inline constexpr int IntroLore2 = 41;  // Intro lore 2\n"
      "inline constexpr int BossEngine = 50;  // Boss Engine\n"
      "}",
      "namespace sound {\n"
      "inline constexpr int Id2ndWave = 87;  // 2nd wave\n"
      "inline constexpr int SpaceAmbience = 88;  // Space ambience\n"
      "}",
      "namespace font {\ninline constexpr int HudFont = 42;\n}",
      "namespace group {\ninline constexpr int EnemyShips = 5;\n}",
      "namespace scene {\ninline constexpr int WONEnd = 6;  // WON_end\n}",
  };
  for (const char* part : expected) EXPECT_NE(header.find(part), std::string::npos) << part << "\nin:\n" << header;
  // The search is for the value, so the sprite is caught under whatever name it might appear.
  EXPECT_EQ(header.find("= 13;"), std::string::npos) << "sprites are not in the header";
}

TEST(ResourceIds, TheBuildsHeaderNamesTheGamesResources) {
  const std::string header = slurp(kBuild / "generated" / "scripts" / "ResourceIds.h");
  for (const char* line : {"inline constexpr int PirateDrone = 12;", "inline constexpr int AlertSound = 99;",
                           "inline constexpr int HudFont = 42;", "inline constexpr int PanelButtons = 11;",
                           "inline constexpr int StartMenu = 4;  // Start Menu"})
    EXPECT_NE(header.find(line), std::string::npos) << line;
}

TEST(ResourceIds, AnUnchangedHeaderIsNotWrittenAgain) {
  IdsFolder data("unchanged");
  data.write("resources.xml", kResources);
  data.write("game.xml", kGame);
  data.write("scenes.xml", kScenes);
  ASSERT_EQ(data.build().status, 0);
  // Moving the file an hour into the past makes a rewrite show in its time stamp, even when both
  // builds run within the same tick of the file clock.
  const auto old = fs::file_time_type::clock::now() - std::chrono::hours(1);
  fs::last_write_time(data.header(), old);
  ASSERT_EQ(data.build().status, 0);
  EXPECT_EQ(fs::last_write_time(data.header()), old) << "the same ids rewrote the header";
  // The counterpart: scene 6 changes its name from WON_end to Won, so the header must be written
  // again. Without this a tool that never updates an existing header would pass.
  data.write("scenes.xml", R"(<scenes><scene id="6" name="Won"/></scenes>)");
  ASSERT_EQ(data.build().status, 0);
  EXPECT_NE(fs::last_write_time(data.header()), old);
  EXPECT_NE(slurp(data.header()).find("inline constexpr int Won = 6;"), std::string::npos);
}

TEST(ResourceIds, FaultySourcesStopWithTheFileAndTheFault) {
  struct Case {
    const char* name;
    const char* file;
    const char* text;
    const char* message;
  };
  // One fault per case. In "twice" the groups have different names, A and B, so only the shared id
  // 5 can be at fault. For "truncated" just the file name and colon are expected, which leaves the
  // wording of the XML error open.
  const Case cases[] = {
      {"no-name", "resources.xml", R"(<data><actor id="12"/></data>)", "actor 12: attribute \"name\" is missing"},
      {"bad-id", "resources.xml", R"(<data><sound id="x1" name="Beep"/></data>)", "sound x1: attribute \"id\" is not a whole number"},
      {"twice", "game.xml", R"(<game><groups><group id="5" name="A"/><group id="5" name="B"/></groups></game>)",
       "id 5 is used by two groups"},
      {"truncated", "scenes.xml", R"(<scenes><scene id="6")", "scenes.xml: "},
  };
  for (const Case& c : cases) {
    IdsFolder data(c.name);
    data.write("resources.xml", kResources);
    data.write("game.xml", kGame);
    data.write("scenes.xml", kScenes);
    // Comes after the three good files so that it replaces the one of the same name and leaves the
    // other two sound.
    data.write(c.file, c.text);
    const RunResult r = data.build();
    EXPECT_EQ(r.status, 1) << c.name << ": " << r.output;
    EXPECT_NE(r.output.find(c.message), std::string::npos) << c.name << ": " << r.output;
    EXPECT_NE(r.output.find(c.file), std::string::npos) << c.name << ": " << r.output;
    // A failed run must not leave a partial header, even where the faulty file is only one of the
    // three.
    EXPECT_FALSE(fs::exists(data.header())) << c.name;
  }
}

}  // namespace
