// The developer starts (a scene, a boss board, the station's developer jump) play on a save folder of their own:
// the player's slot, a real save of a run, is left byte for byte as it was, and what they save loads back clean.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "../support/CommandRun.h"
#include "../support/TestPaths.h"

namespace fs = std::filesystem;

namespace {

class DeveloperStart : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(fs::exists(build / "fardrift")) << "build the game first";
    home = fs::temp_directory_path() / ("fd-devstart-" + std::to_string(::getpid()));
    fs::remove_all(home);
    fs::create_directories(home / "far-drift");
  }
  void TearDown() override { fs::remove_all(home); }

  support::CommandResult run(const std::string& start, int frames) const {
    return support::runCommand("cd '" + build.string() + "' && env HOME='" + home.string() + "' XDG_DATA_HOME='" +
                               home.string() + "' SDL_AUDIODRIVER=dummy FD_HEADLESS=1 FD_HEADLESS_FRAMES=" +
                               std::to_string(frames) + " " + start + " ./fardrift");
  }

  const fs::path build = FD_BUILD_DIR;
  fs::path home;
};

TEST_F(DeveloperStart, LeavesThePlayersSaveByteIdenticalAndSavesInItsOwnFolder) {
  struct Case {
    const char* start;
    int frames;
    bool saves;  // the scene saves within those frames
  };
  const Case cases[] = {
      {"FD_START_SCENE=3", 400, true},    // the death report
      {"FD_START_SCENE=6", 400, true},    // the won ending
      {"FD_START_BOSS=boss", 600, false},  // the boss board
      {"FD_START_SCENE=1 FD_STATION_JUMP=1", 300, false},
  };
  const fs::path player = home / "far-drift";
  const std::string fixture = support::readFile(fs::path(FD_TEST_FIXTURES) / "saves/mid-run.sol");
  ASSERT_GT(fixture.size(), 50'000u);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start);
    fs::remove_all(player);
    fs::create_directories(player);
    fs::copy_file(fs::path(FD_TEST_FIXTURES) / "saves/mid-run.sol", player / "mySave.sol");
    const support::CommandResult r = run(c.start, c.frames);
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(support::readFile(player / "mySave.sol"), fixture);
    for (const auto& e : fs::directory_iterator(player)) {
      EXPECT_TRUE(e.path().filename() == "mySave.sol" || e.path().filename() == "developer") << e.path();
    }
    EXPECT_NE(r.output.find("saves go to " + (player / "developer").string()), std::string::npos) << r.output;
    if (c.saves) {
      EXPECT_TRUE(fs::exists(player / "developer" / "mySave.sol")) << r.output;
    }
    EXPECT_EQ(r.output.find("initial value is"), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("failed its checks"), std::string::npos) << r.output;
  }
  // A second start loads what the first one saved: the developer's save passes its declarations.
  const support::CommandResult again = run("FD_START_SCENE=5", 300);
  EXPECT_EQ(again.output.find("initial value is"), std::string::npos) << again.output;
  EXPECT_EQ(support::readFile(player / "mySave.sol"), fixture);
}

}  // namespace
