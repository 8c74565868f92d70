// Seeded runs through the real input path: a new run from the start menu, then station, radar, a random reachable
// node, the confirmation and the combats it leads to, flown by the automated player, again and again. The station
// is kept to what the radar needs (the route being flown, the choice cleared at each landing).
#include <random>

#include "../support/AutoPlayer.h"
#include "../support/StationSpyBoot.h"
#include "scripts/combat/CombatIds.h"
#include "scripts/routes/Design_337_337_createjumplist.h"

using orlinth::ActorPtr;
using orlinth::Script;

namespace {

constexpr int StartMenu = 4, Panel = 540, Node = 546, Confirm = 610;

struct SeededRuns : StationSpyBoot {
  bool inScene(int id) const { return engine->scene && engine->scene->ID == id && !engine->leave && !Script::isTransitioning(); }

  // What the station does for the radar at a landing: the route flown, no choice, no panel open; the ship keeps a
  // jump range of four.
  void land() {
    set({{"Actual Jump List", attr("CurrentJumpList")}, {"WillJump", false}, {"JumpNumber", 0}, {"CurrentPath", 0},
         {"MenuType", "null"}, {"TempBuyType", "null"}, {"Event Type", "null"}, {"Event Name", "null"},
         {"ship hull", 99}, {"SHIP IS DEAD", false}, {"Ship_Engines", 1}, {"Ship Energy Cap", 3}});
  }

  // One seeded run; returns the jumps made.
  int fly(uint64_t seed, int wanted) {
    Script::seedRandom(seed);
    std::mt19937_64 rng(seed);
    if (!switchTo(StartMenu)) return -1;
    set({{"Game MODE", "original"}, {"Dificulty MODE", "normal"}, {"On Going GAME", false}, {"Actual Jump List", 0},
         {"TUTORIAL", false}});
    Script::sayToScene(scripts::Design_337_337_createjumplist::NAME, "_customEvent_CreateGalaxy");
    steps(21);
    set({{"ship_type", "balista"}, {"Ship_Engines", 1}, {"Ship Energy Cap", 3}, {"ship energy", 3},
         {"ship hull MAX", 99}, {"ship hull", 99}, {"Ship Batteries", 1}, {"time", 0.1}, {"ship_basic_attack", 0},
         {"Advanced Jump Landing", false}, {"Did Event", true}, {"Event Type", "null"}});
    if (!switchTo(StationScene)) return -1;
    AutoPlayer player(*input, seed);
    int jumps = 0, guard = 0;
    while (attr("Amount of JUMPS").toInt() < wanted && ++guard < 40) {
      spyOnScene("JumpGate and Store");
      land();
      create(Panel, 158, 40, "interface_1");
      steps(70);
      std::vector<ActorPtr> reachable;
      for (const ActorPtr& n : actorsOf(Node))
        if (n->getActorValue("JumpNumber").toFloat() <= 4) reachable.push_back(n);
      EXPECT_EQ(reachable.size(), 12u) << "four reachable points on each of the three routes";
      if (reachable.empty()) return jumps;
      ActorPtr pick = reachable[std::uniform_int_distribution<size_t>(0, reachable.size() - 1)(rng)];
      const int route = pick->getActorValue("CurrentJumpList").toInt();
      clickOn(pick);
      steps(30);
      auto confirms = actorsOf(Confirm);
      EXPECT_EQ(confirms.size(), 1u);
      if (confirms.empty()) return jumps;
      clickOn(confirms[0]);
      const auto list = attr("Jump Point List " + std::to_string(route)).asList();
      // The combats of the chosen distance, then the station again.
      int lastJumps = attr("Amount of JUMPS").toInt(), frames = 0;
      while (!inScene(StationScene) && ++frames < 60000) {
        if (inScene(0) && attr("Amount of JUMPS").toInt() != lastJumps) {
          lastJumps = attr("Amount of JUMPS").toInt();
          ++jumps;
          const std::string entry = list->items.at(static_cast<size_t>(lastJumps)).toString();
          EXPECT_EQ(attr("Ambient_Type").toString(), scripts::ids::ambienceOfRouteEntry(entry))
              << "jump " << lastJumps << " on route " << route << ": " << entry;
          EXPECT_EQ(attr("CurrentJumpList"), rt::Value(route));
        }
        if (inScene(0)) {
          set({{"ship hull", 99}});
          player.act();
        } else {
          steps(5);
        }
        if (engine->scene && engine->scene->ID != 0 && engine->scene->ID != StationScene) {
          ADD_FAILURE() << "the run left for scene " << engine->scene->ID;
          return jumps;
        }
      }
      EXPECT_LT(frames, 60000) << "no way back to the station: a soft-lock";
      if (frames >= 60000) return jumps;
    }
    return jumps;
  }
};

}  // namespace

// Twenty seeded runs in four groups of five, so that a sharded run spreads them.
struct SeededRunGroups : SeededRuns, ::testing::WithParamInterface<int> {};

TEST_P(SeededRunGroups, TwentyRunsOfFiveJumpsFollowTheirRoutes) {
  input = std::make_unique<InputDriver>();
  for (uint64_t seed = 1 + 5 * static_cast<uint64_t>(GetParam()), n = 0; n < 5; ++seed, ++n) {
    SCOPED_TRACE(seed);
    EXPECT_GE(fly(seed * 7919, 5), 5);
  }
}

INSTANTIATE_TEST_SUITE_P(Seeds, SeededRunGroups, ::testing::Range(0, 4));
