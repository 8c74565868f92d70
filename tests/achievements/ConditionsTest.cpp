// Unlock conditions with figures, at their thresholds and one step off, through the scenes that send them: the
// timed reputation awards of the mission's end and the death report's score and distance awards.
#include "../support/AchievementBoot.h"

namespace {
// Plays one case per call. The cases of a test share one fixture and its game attributes, so each
// call has to undo what the one before it unlocked.
struct Conditions : AchievementBoot {
  static constexpr int WonScene = 6, DiedScene = 3;
  // Clears every flag, then enters the scene with the case's attributes and runs past its unlocks.
  void play(int scene, const Attrs& attrs, double ms) {
    // An award left over from an earlier case would otherwise satisfy or break the next case's
    // expectations.
    for (std::string_view id : scripts::achievements::Ids) set({{std::string(id), false}});
    set({{"Shaders on_off", false}, {"TUTORIAL", false}, {"Pilot NAME", "Ana"}});
    set(attrs);
    // The case's attributes go in before the scene starts, and after the common ones, so a case
    // can override those.
    enter(scene);
    run(ms);
  }
};
}  // namespace

TEST_F(Conditions, TheTimedReputationAwardsAtTheirThresholds) {
  // Each limit is tried on both sides. On normal, minute 16 with 75001 earns the award, while
  // minute 17 or exactly 75000 does not; a win on hard earns the normal award too. New game plus
  // needs 150001 by minute 9, and minute 10 or exactly 150000 fails.
  struct Case {
    const char* name;
    Attrs attrs;
    bool normal, hard, plus;
  } cases[] = {
      {"normal, 16 min, 75.001", {{"Dificulty MODE", "normal"}, {"game clock min", 16}, {"Reputation", 75001}}, true,
       false, false},
      {"normal, 17 min", {{"Dificulty MODE", "normal"}, {"game clock min", 17}, {"Reputation", 75001}}, false, false,
       false},
      {"normal, 75.000", {{"Dificulty MODE", "normal"}, {"game clock min", 16}, {"Reputation", 75000}}, false, false,
       false},
      {"hard, 16 min, 75.001", {{"Dificulty MODE", "hard"}, {"game clock min", 16}, {"Reputation", 75001}}, true, true,
       false},
      {"easy, 16 min, 75.001", {{"Dificulty MODE", "easy"}, {"game clock min", 1}, {"Reputation", 75001}}, false,
       false, false},
      {"new game plus, 9 min, 150.001",
       {{"Dificulty MODE", "easy"}, {"New Game Plus bool", true}, {"game clock min", 9}, {"Reputation", 150001}},
       false, false, true},
      {"new game plus, 10 min",
       {{"Dificulty MODE", "easy"}, {"New Game Plus bool", true}, {"game clock min", 10}, {"Reputation", 150001}},
       false, false, false},
      {"new game plus, 150.000",
       {{"Dificulty MODE", "easy"}, {"New Game Plus bool", true}, {"game clock min", 9}, {"Reputation", 150000}},
       false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Attrs attrs = c.attrs;
    attrs.push_back({"Game MODE", "original"});
    // Seconds stay at 0, so the minute alone decides the time condition.
    attrs.push_back({"game clock sec", 0});
    play(WonScene, attrs, 1200);
    EXPECT_EQ(flag("ach_defeat_min_normal"), c.normal);
    EXPECT_EQ(flag("ach_defeat_min_hard"), c.hard);
    EXPECT_EQ(flag("ach_defeat_min_new"), c.plus);
    // The plain victory award is due in every case, which also shows that the scene's unlocks ran
    // when the timed awards are expected to stay false.
    EXPECT_TRUE(flag("ach_defeat_mothership"));
  }
}

TEST_F(Conditions, TheDeathReportsScoreAndDistanceAwards) {
  // The score must pass 75000, and the distance award reaches up to 7 jumps but not 8. The last
  // case keeps the distance at 7 and changes the mode, so its missing distance award comes from
  // the bets mode.
  struct Case {
    const char* name;
    Attrs attrs;
    bool zelvina, almost;
  } cases[] = {
      {"75.001, 7 jumps away", {{"Reputation", 75001}, {"Distance To BOSS", 7}, {"Game MODE", "original"}}, true, true},
      {"75.000, 8 jumps away", {{"Reputation", 75000}, {"Distance To BOSS", 8}, {"Game MODE", "original"}}, false,
       false},
      {"7 jumps away in bets", {{"Reputation", 10}, {"Distance To BOSS", 7}, {"Game MODE", "bets"}}, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    play(DiedScene, c.attrs, 100);
    EXPECT_EQ(flag("ach_pass_zelvina"), c.zelvina);
    EXPECT_EQ(flag("ach_almost_there"), c.almost);
  }
}
