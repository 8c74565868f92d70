// Whole runs through the real input path, from the logo to an ending: the story scenes, the start menu and a new
// pilot, the ship choice, stations and their events, the radar and the combats, until the run ends.
#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "../support/RunPlayer.h"

namespace {

struct WholeRuns : ::testing::Test {
  void SetUp() override {
    scratch = std::filesystem::temp_directory_path() / ("fd-wholeruns-" + std::to_string(getpid()));
    std::filesystem::remove_all(scratch);
    std::filesystem::create_directories(scratch);
    setenv("XDG_DATA_HOME", scratch.c_str(), 1);
  }
  void TearDown() override { std::filesystem::remove_all(scratch); }

  // One run on a fresh save; with `boss` (an FD_AUTOPLAY_BOSS value) its first jump lands on that board.
  RunPlayer::Result run(uint64_t seed, const char* boss = nullptr) {
    std::filesystem::remove_all(scratch);
    std::filesystem::create_directories(scratch);
    if (boss) setenv("FD_AUTOPLAY_BOSS", boss, 1);
    else unsetenv("FD_AUTOPLAY_BOSS");
    const RunPlayer::Result r = RunPlayer::playFromLogo(seed, 1'000'000);
    unsetenv("FD_AUTOPLAY_BOSS");
    return r;
  }
  std::filesystem::path scratch;
};

}  // namespace

TEST_F(WholeRuns, SeededRunsGoFromTheLogoToAnEndingWithoutASoftLock) {
  // A reckless, an ejecting and a careful pilot (the seed draws the personality), each to its end: the endings the
  // README gives for these seeds. Two reckless pilots on the final boss's board, whose clicks open the pause panel
  // and the ejection dialog there, reach an ending too (a death or a win: no ending is given for them).
  struct Case {
    uint64_t seed;
    const char* boss;  // FD_AUTOPLAY_BOSS, or null
    const char* personality;
    const char* ending;  // null: either ending
    const char* kind;    // the game's "Ending Type", or null
  };
  const Case cases[] = {
      {15, nullptr, "reckless", "death", "death"},
      {2, nullptr, "ejector", "death", "bankruptcy"},
      {5, nullptr, "careful", "won", "destroy"},
      {15, "final_boss:b", "reckless", nullptr, nullptr},
      {17, "final_boss:b", "reckless", nullptr, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.seed) + (c.boss ? std::string(" ") + c.boss : ""));
    const RunPlayer::Result r = run(c.seed, c.boss);
    EXPECT_EQ(r.personality, c.personality);
    if (c.ending) {
      EXPECT_EQ(r.ending, c.ending) << " at " << r.where;
    } else {
      EXPECT_TRUE(r.ending == "death" || r.ending == "won") << r.ending << " at " << r.where;
    }
    if (c.kind) {
      EXPECT_EQ(r.kind, c.kind);
    }
    EXPECT_FALSE(r.pilot.empty());
    EXPECT_FALSE(r.ship.empty()) << "a ship was chosen";
    EXPECT_GE(r.stations, 1);
    EXPECT_GE(r.jumps, 1);
    EXPECT_GT(r.turns, 0);
  }
}

TEST_F(WholeRuns, ARunReplaysToTheSameAttributesAtEveryStation) {
  const RunPlayer::Result a = run(7), b = run(7);
  EXPECT_EQ(a.ending, b.ending);
  EXPECT_EQ(a.jumps, b.jumps);
  EXPECT_EQ(a.turns, b.turns);
  EXPECT_EQ(a.frames, b.frames);
  EXPECT_EQ(a.ship, b.ship);
  ASSERT_FALSE(a.stationHashes.empty());
  EXPECT_EQ(a.stationHashes, b.stationHashes);
  EXPECT_EQ(RunPlayer::firstDivergence(a, b), -1);
  // Another seed is another run: it differs from the first landing on (another pilot, another route).
  const RunPlayer::Result c = run(15);
  EXPECT_EQ(RunPlayer::firstDivergence(a, c), 0);
}

TEST_F(WholeRuns, AnEjectingPilotIsRescuedOnceAndThenGoesBankrupt) {
  // The seed draws the pilot who ejects at every board: the first landing calls a rescue from the bank (which
  // leaves it in debt), the board after it is played with the new ship, and the second ejection can call none.
  const RunPlayer::Result r = run(2);
  ASSERT_EQ(r.personality, "ejector");
  EXPECT_EQ(r.ending, "death") << r.where;
  EXPECT_EQ(r.kind, "bankruptcy");
  EXPECT_EQ(r.ejections, 2) << "one rescue called, then the call that ends the mission";
  EXPECT_EQ(r.combats, 2);
}
