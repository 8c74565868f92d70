// Seeded boss boards played by the automated player through the real input path: the boss-out board with its four
// engines and the final-boss board with its batteries, turrets and the mothership head, for each boss kind. Every
// board ends (the boss destroyed, a jump-out, the way inside the boss or the ship's death) or is still fighting
// after 4000 decisions, and none stalls.
// FD_AUTOPLAY_BOSS_BOARDS sets how many boards (2 by default: one of each) and FD_AUTOPLAY_FIRST the first seed (1).
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include "../support/AutoPlayer.h"
#include "../support/BossBoard.h"

namespace {

struct BossAutoPlay : BossBoard {
  enum class End { Won, JumpedOut, Died, Inside, Stalled, Running, Fighting };

  static End endOf() {
    switch (AutoPlayer::outcome()) {
      case AutoPlayer::Outcome::Won: return End::Won;
      case AutoPlayer::Outcome::JumpedOut: return End::JumpedOut;
      case AutoPlayer::Outcome::Died: return End::Died;
      case AutoPlayer::Outcome::Running: return End::Running;
      default: break;
    }
    const orlinth::Engine* e = Script::engine();
    return e && e->scene && e->scene->ID == 8 ? End::Inside : End::Running;
  }

  End play(int seed) {
    for (int i = 0; i < 1000 && Script::isTransitioning(); ++i) steps(1);
    Script::seedRandom(seed);
    const char* kinds[] = {"a", "b", "c"};
    const std::string ambience = seed % 2 ? "final_boss" : "boss";
    land({{"Ambient_Type", "normal"}, {"BossAmbient", ambience}, {"Boss Type", kinds[(seed / 2) % 3]},
          {"Distance To BOSS", 33}, {"TUTORIAL", false}, {"JumpNumber", 1}, {"SHIP IS DEAD", false},
          {"Event Type", "null"}, {"COMBO", 0}, {"Reputation", 0}});
    if (HasFatalFailure()) return End::Stalled;
    InputDriver input;
    EXPECT_TRUE(input.started);
    AutoPlayer player(input, seed);
    int still = 0;
    bool updating = false;
    End end = End::Running;
    for (int i = 0; i < 4000 && (end = endOf()) == End::Running; ++i) {
      player.act();
      if (endOf() != End::Running) continue;
      ++still;
      const bool now = stuff()._IsUpdating;
      if (updating && !now) still = 0;  // an enemy phase ran to its end
      updating = now;
      if (still >= 600) {
        ADD_FAILURE() << "stall on the " << ambience << " board (dead " << attr("SHIP IS DEAD").toString()
                      << ", updating " << attr("ship_is_updating").toString() << ", energy "
                      << attr("ship energy").toString() << ")";
        return End::Stalled;
      }
    }
    // Enemy phases still ran to their ends: a fight the player's moves alone did not decide, not a soft-lock.
    return end == End::Running ? End::Fighting : end;
  }
};

TEST_F(BossAutoPlay, SeededBossBoardsAllEnd) {
  const char* n = std::getenv("FD_AUTOPLAY_BOSS_BOARDS");
  const char* first = std::getenv("FD_AUTOPLAY_FIRST");
  const int boards = n ? std::atoi(n) : 2, from = first ? std::atoi(first) : 1;
  std::map<End, int> ends;
  for (int seed = from; seed < from + boards; ++seed) {
    SCOPED_TRACE(seed);
    ++ends[play(seed)];
    if (HasFatalFailure()) return;
  }
  std::printf("boss boards %d: won %d, jumped out %d, died %d, inside the boss %d, still fighting after 4000 "
              "decisions %d, stalled %d\n",
              boards, ends[End::Won], ends[End::JumpedOut], ends[End::Died], ends[End::Inside], ends[End::Fighting],
              ends[End::Stalled]);
  EXPECT_EQ(ends[End::Stalled], 0);
}

}  // namespace
