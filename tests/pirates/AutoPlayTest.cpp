// Seeded combats played by the automated player through the real input path: every one ends (a jump-out, a death
// or a won board) and never stalls. Progress is an enemy phase run to its end or the turn count moving: a boss board
// keeps its turn count, so the count alone would call every long boss fight a stall.
// FD_AUTOPLAY_COMBATS sets how many normal boards (3 by default) and FD_AUTOPLAY_FIRST the first seed (1); each
// combat lands from the same route state, so a seed plays the same combat alone or in a long run.
#include <malloc.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include "../support/CombatBoot.h"
#include "../support/AutoPlayer.h"
#include "orlinth/Data.h"
#include "orlinth/graphics/transitions/Transition.h"
#include "scripts/ResourceIds.h"

using orlinth::Script;

namespace {

// What the engine's leave and enter transitions are doing, for a report.
std::string transitionState() {
  const orlinth::Engine* e = Script::engine();
  if (!e) return " no engine";
  const auto one = [](const char* what, const std::shared_ptr<orlinth::Transition>& t) {
    if (!t) return std::string(" ") + what + ": none";
    return std::string(" ") + what + ": active " + std::to_string(t->isActive()) + ", complete " +
           std::to_string(t->isComplete()) + ", " + std::to_string(t->duration) + " s";
  };
  return one("leave", e->leave) + one("enter", e->enter) + ", to scene " + std::to_string(e->sceneToEnter);
}

// Resident memory in kB (0 where /proc cannot be read).
long residentKb() {
  FILE* f = std::fopen("/proc/self/statm", "r");
  if (!f) return 0;
  long pages = 0, resident = 0;
  const int n = std::fscanf(f, "%ld %ld", &pages, &resident);
  std::fclose(f);
  return n == 2 ? resident * 4 : 0;
}

// Bytes the allocator has handed out and not taken back, in kB (0 where a sanitizer's allocator stands in).
long heapKb() {
  const struct mallinfo2 m = mallinfo2();
  return static_cast<long>((m.uordblks + m.hblkhd) / 1024);
}

// The most the heap in use may grow after the first combat, whatever the number of combats after it: what
// caches fill once (fonts, pictures of the second board's types) and the allocator's bookkeeping, not a combat's
// worth of actors (a combat that leaks leaves several MB).
constexpr long kHeapGrowthBoundKb = 2048;

struct Played {
  AutoPlayer::Outcome end = AutoPlayer::Outcome::Running;
  int turns = 0, phases = 0;
  bool stalled = false;
};

struct AutoPlay : CombatBoot {
  // One combat from a fresh landing; a stall (600 decisions without progress) is reported with the game's state.
  Played play(int seed, double distanceToBoss) {
    Played p;
    // A combat cut short may have left a scene switch running: let it end before landing again.
    for (int i = 0; i < 1000 && Script::isTransitioning(); ++i) steps(1);
    Script::seedRandom(seed);
    land({{"Ambient_Type", "normal"}, {"BossAmbient", "null"}, {"Distance To BOSS", distanceToBoss},
          {"TUTORIAL", false}, {"JumpNumber", 1}, {"SHIP IS DEAD", false}});
    if (HasFatalFailure()) return p;
    InputDriver input;
    EXPECT_TRUE(input.started);
    AutoPlayer player(input, seed);
    int still = 0;
    double lastTurns = Script::asNumber(attr("Turns Left"));
    bool updating = false;
    for (int i = 0; i < 3000 && (p.end = AutoPlayer::outcome()) == AutoPlayer::Outcome::Running; ++i) {
      player.act();
      if (AutoPlayer::outcome() != AutoPlayer::Outcome::Running) continue;
      ++still;
      const double turns = Script::asNumber(attr("Turns Left"));
      if (turns != lastTurns) ++p.turns, still = 0, lastTurns = turns;
      const bool now = stuff()._IsUpdating;
      if (updating && !now) ++p.phases, still = 0;
      updating = now;
      if (still >= 600) {
        ADD_FAILURE() << "stall: no enemy phase ended and the turn count stood still (dead "
                      << attr("SHIP IS DEAD").toString() << ", updating " << attr("ship_is_updating").toString()
                      << ", energy " << attr("ship energy").toString() << ", turns " << turns << ", boss "
                      << attr("BossAmbient").toString() << ", transitioning " << Script::isTransitioning() << ")"
                      << transitionState();
        p.stalled = true;
        return p;
      }
    }
    EXPECT_NE(p.end, AutoPlayer::Outcome::Running) << "the combat did not end";
    return p;
  }
};

TEST_F(AutoPlay, SeededCombatsPlayedThroughTheMouseAllEnd) {
  const char* n = std::getenv("FD_AUTOPLAY_COMBATS");
  const char* first = std::getenv("FD_AUTOPLAY_FIRST");
  const int combats = n ? std::atoi(n) : 3, from = first ? std::atoi(first) : 1;
  std::map<AutoPlayer::Outcome, int> outcomes;
  int longest = 0, stalled = 0;
  long rssAfterFirst = 0, heapAfterFirst = 0;
  for (int seed = from; seed < from + combats; ++seed) {
    SCOPED_TRACE(seed);
    const Played p = play(seed, 33);  // a new run's distance: a normal board
    if (HasFatalFailure()) return;
    if (p.stalled) ++stalled;
    else ++outcomes[p.end];
    longest = std::max(longest, p.turns);
    // The images still decoding in the background would count as growth: every one is decoded before the heap is read.
    if (orlinth::Data::instance) orlinth::Data::instance->finishDecoding();
    if (seed == from) rssAfterFirst = residentKb(), heapAfterFirst = heapKb();
  }
  const long rss = residentKb(), heap = heapKb();
  std::printf("combats %d: jumped out %d, died %d, won %d, other %d, stalled %d; longest %d turns; resident %ld kB "
              "after the first, %ld kB at the end (%.1f kB per combat); heap in use %ld kB after the first, %ld kB at the end\n",
              combats, outcomes[AutoPlayer::Outcome::JumpedOut], outcomes[AutoPlayer::Outcome::Died],
              outcomes[AutoPlayer::Outcome::Won], outcomes[AutoPlayer::Outcome::Other], stalled, longest,
              rssAfterFirst, rss, combats > 1 ? double(rss - rssAfterFirst) / (combats - 1) : 0.0, heapAfterFirst, heap);
  // Each combat lands from the same state, so what one combat leaves in use the next one reuses: the heap in use
  // must not grow from combat to combat. The resident size may (the allocator keeps pages), and a sanitizer's
  // allocator reports no heap (0).
  if (heapAfterFirst > 0 && combats > 1) {
    EXPECT_LE(heap - heapAfterFirst, kHeapGrowthBoundKb) << "the heap in use grew over " << combats - 1 << " combats";
  }
}

TEST_F(AutoPlay, BossBoardKeepsItsTurnCountAndStillEnds) {
  // The seed whose boss fight was once taken for a stall: about forty enemy phases at a standing turn count, then
  // the death and the switch to the death report.
  const Played p = play(94, 1);
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_FALSE(p.stalled);
  EXPECT_EQ(attr("BossAmbient").toString(), "boss");
  EXPECT_EQ(p.turns, 0) << "a boss board has no turn limit";
  EXPECT_GT(p.phases, 3);
  EXPECT_NE(p.end, AutoPlayer::Outcome::Running);
}

TEST_F(AutoPlay, EveryStyleClosesWhatItsClickOpened) {
  // A click on the board that lands on the action bar's ship-properties button opens the pause panel; two on the
  // eject button open the ejection dialog. The next decisions close it again, in every style, and the board plays
  // on: unpaused, the panel gone, the ship on board.
  namespace actor = scripts::res::actor;
  struct Case {
    const char* what;
    AutoPlayer::Style style;
    int button, presses;
  };
  const Case cases[] = {
      {"the pause panel, random style", AutoPlayer::Style::Random, actor::ShipPropertiesButton, 1},
      {"the pause panel, careful style", AutoPlayer::Style::Careful, actor::ShipPropertiesButton, 1},
      {"the ejection dialog, random style", AutoPlayer::Style::Random, actor::EjectButton, 2},
      {"the ejection dialog, careful style", AutoPlayer::Style::Careful, actor::EjectButton, 2},
  };
  const auto open = [] {
    return attr("MenuType").toString() == "options" || attr("Event Type").toString() == "eject";
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (int i = 0; i < 1000 && Script::isTransitioning(); ++i) steps(1);
    Script::seedRandom(5);
    land({{"Ambient_Type", "normal"}, {"BossAmbient", "null"}, {"Distance To BOSS", 33}, {"TUTORIAL", false},
          {"JumpNumber", 1}, {"SHIP IS DEAD", false}});
    if (HasFatalFailure()) return;
    InputDriver input;
    ASSERT_TRUE(input.started);
    AutoPlayer player(input, 5, c.style);
    // The ship lands on the first tile pressed; the buttons answer once it has and its step is over.
    for (int i = 0; i < 200 && (!attr("jumped").toBool() || attr("ship_is_updating").toBool() || stuff()._IsUpdating); ++i)
      player.act();
    ASSERT_TRUE(attr("jumped").toBool());
    ASSERT_FALSE(open());
    const std::vector<orlinth::ActorPtr> buttons = actorsOf(c.button);
    ASSERT_EQ(buttons.size(), 1u);
    const double x = buttons[0]->getX() + buttons[0]->getWidth() / 2, y = buttons[0]->getY() + buttons[0]->getHeight() / 2;
    for (int k = 0; k < c.presses; ++k) {
      input.moveTo(x, y);
      input.frames(3);
      input.click(x, y);
      input.frames(50);
    }
    ASSERT_TRUE(open()) << "MenuType " << attr("MenuType").toString() << ", Event Type " << attr("Event Type").toString();
    for (int i = 0; i < 20 && open() && AutoPlayer::outcome() == AutoPlayer::Outcome::Running; ++i) player.act();
    input.frames(60);
    EXPECT_EQ(attr("MenuType").toString(), "null");
    EXPECT_EQ(attr("Event Type").toString(), "null");
    EXPECT_FALSE(engine->isPaused());
    EXPECT_TRUE(actorsOf(actor::PauseStatusPanel).empty());
    EXPECT_TRUE(actorsOf(actor::EventsBoxPanel).empty());
    EXPECT_FALSE(attr("SHIP IS DEAD").toBool()) << "the dialog was closed, not confirmed";
    EXPECT_EQ(AutoPlayer::outcome(), AutoPlayer::Outcome::Running);
  }
}

}  // namespace
