// Seeded combats played by the automated player through the real input path: every one ends (a jump-out, a death
// or a won board) with the turn count moving; FD_AUTOPLAY_COMBATS sets how many (3 by default).
#include <cstdlib>
#include <map>

#include "../combat/CombatBoot.h"
#include "../support/AutoPlayer.h"

using orlinth::Script;

TEST_F(CombatBoot, SeededCombatsPlayedThroughTheMouseAllEnd) {
  const char* n = std::getenv("FD_AUTOPLAY_COMBATS");
  const int combats = n ? std::atoi(n) : 3;
  std::map<AutoPlayer::Outcome, int> outcomes;
  int longest = 0, locked = 0;
  for (int seed = 1; seed <= combats; ++seed) {
    SCOPED_TRACE(seed);
    Script::seedRandom(seed);
    land({{"Ambient_Type", "normal"}, {"BossAmbient", "null"}, {"TUTORIAL", false}, {"JumpNumber", 1}, {"SHIP IS DEAD", false}});
    InputDriver input;
    ASSERT_TRUE(input.started);
    AutoPlayer player(input, seed);
    int turns = 0, still = 0;
    double lastTurns = Script::asNumber(attr("Turns Left"));
    AutoPlayer::Outcome end = AutoPlayer::Outcome::Running;
    for (int i = 0; i < 3000 && (end = AutoPlayer::outcome()) == AutoPlayer::Outcome::Running; ++i) {
      player.act();
      const double now = Script::asNumber(attr("Turns Left"));
      if (now != lastTurns) ++turns, still = 0, lastTurns = now;
      else ++still;
      if (still >= 600) {
        ADD_FAILURE() << "soft-lock: the turn count stopped moving (dead " << attr("SHIP IS DEAD").toString()
                      << ", updating " << attr("ship_is_updating").toString() << ", energy "
                      << attr("ship energy").toString() << ", turns " << now << ", transitioning "
                      << Script::isTransitioning() << ")";
        ++locked;
        break;
      }
    }
    if (still >= 600) continue;
    EXPECT_NE(end, AutoPlayer::Outcome::Running) << "the combat did not end";
    ++outcomes[end];
    longest = std::max(longest, turns);
  }
  std::printf("combats %d: jumped out %d, died %d, won %d, other %d, soft-locked %d; longest %d turns\n", combats,
              outcomes[AutoPlayer::Outcome::JumpedOut], outcomes[AutoPlayer::Outcome::Died],
              outcomes[AutoPlayer::Outcome::Won], outcomes[AutoPlayer::Outcome::Other], locked, longest);
}
