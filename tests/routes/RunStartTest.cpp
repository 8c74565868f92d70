// The run start: the new-run reset of each game mode and the three routes it lays out.
#include <map>
#include <set>

#include "../support/RoutesBoot.h"
#include "scripts/routes/Design_337_337_createjumplist.h"

using orlinth::Script;
using scripts::Design_337_337_createjumplist;
using Galaxy = Design_337_337_createjumplist;

namespace {

constexpr int StartMenuScene = 4;

// The full vocabulary of a route, 21 words: six for normal, which has the three shops besides its
// plain and signal forms, and three for each of the other five ambiences. It is built on the first
// call and shared after that.
const std::set<std::string>& entryTexts() {
  static const std::set<std::string> all = {
      "normal", "normalSOS", "normalUnidentifiedSignal", "normalUpgrade", "normalWeapom", "normalUpgradeWeapom",
      "meteors", "meteorsSOS", "meteorsUnidentifiedSignal", "storm", "stormSOS", "stormUnidentifiedSignal",
      "nebula", "nebulaSOS", "nebulaUnidentifiedSignal", "wind", "windSOS", "windUnidentifiedSignal",
      "wreckage", "wreckageSOS", "wreckageUnidentifiedSignal"};
  return all;
}

struct RunStart : RoutesBoot {
  void SetUp() override {
    RoutesBoot::SetUp();
    enter(StartMenuScene);
  }
  Galaxy& galaxy() { return sceneScript<Galaxy>(Galaxy::NAME); }
  // What the new-game menu does: says the run start to the scene behaviour by name.
  void startRun(const Attrs& attrs = {}) {
    set(attrs);
    Script::sayToScene(Galaxy::NAME, "_customEvent_CreateGalaxy");
  }
  // Gives an empty vector when the attribute is null or not a list, so a route that has not come
  // yet shows up as a failed size check.
  static std::vector<std::string> routeTexts(int r) {
    std::vector<std::string> out;
    if (auto l = attr("Jump Point List " + std::to_string(r)).asList())
      for (const auto& v : l->items) out.push_back(v.toString());
    return out;
  }
};

// The rolls of one entry, in the order the generation draws them.
Galaxy::Roll rolls(std::vector<int> values) {
  // The queue and the reading position sit behind shared pointers, so copies of the returned
  // function go on from one common position instead of each starting over.
  auto queue = std::make_shared<std::vector<int>>(std::move(values));
  auto at = std::make_shared<size_t>(0);
  return [queue, at](int lo, int hi) {
    EXPECT_LT(*at, queue->size()) << "an unexpected roll " << lo << ".." << hi;
    // An unexpected roll has already been reported above; returning the lower bound lets the
    // generation finish. The two checks on v also guard the drawing order: a scripted 50 handed to
    // a coin of 0..1 fails.
    const int v = *at < queue->size() ? (*queue)[*at] : lo;
    ++*at;
    EXPECT_GE(v, lo);
    EXPECT_LE(v, hi);
    return v;
  };
}

}  // namespace

TEST_F(RunStart, ResetWritesTheRunAttributesOfEachMode) {
  struct Case {
    const char* what;
    Attrs before;
    std::map<std::string, rt::Value> after;
  };
  // The run before leaves values that mostly differ from those of a fresh pilot, so an attribute
  // that the reset misses keeps a visible trace such as Scrap 55.
  const Attrs career = {{"Reputation", 740}, {"Rank", 3}, {"Scrap", 55}, {"Scrap Bank", 1200}, {"Mines in Cargo", 4},
                        {"Missiles in Cargo", 2}, {"Total Scrap", 900}, {"Enemies Killed", 31}, {"Dead Pilots", 2},
                        {"Dragons Defeated", 0}, {"Dificulty Level", 3}, {"BEATED BET", true}};
  // The row's pairs go after the career's, and the later pair of a name wins: "Dead Pilots" is 2
  // in the career and 13 in the row that adds it.
  const auto with = [&](Attrs more) {
    Attrs a = career;
    a.insert(a.end(), more.begin(), more.end());
    return a;
  };
  // In original the mothership is 33 away for a new pilot, 23 on the first new game plus and 13 on
  // the second, ten nearer each time, while the difficulty goes from 5 to 6. Bets has 7
  // throughout. Zero, one and two motherships destroyed give boss "a", "b" and "c"; with a null
  // count the "z" put in beforehand stays. In bets, thirteen dead pilots lower the difficulty to 1
  // and twelve do not.
  const Case cases[] = {
      {"new pilot, original",
       with({{"Game MODE", "original"}, {"On Going GAME", false}, {"New game Plus", 2}}),
       {{"Distance To BOSS", 33}, {"RepMultiplier", 3}, {"Rank", 1}, {"Reputation", 1}, {"CurrentReputation", 1},
        {"New game Plus", 0}, {"New Game Plus bool", false}, {"Scrap", 0}, {"Scrap Bank", 99}, {"Mines in Cargo", 0},
        {"Missiles in Cargo", 0}, {"Total Scrap", 0}, {"Enemies Killed", 0}, {"Dificulty Level", 1},
        {"BEATED BET", true}, {"Boss Type", "a"}}},
      {"new pilot, bets",
       with({{"Game MODE", "bets"}, {"On Going GAME", false}}),
       {{"Distance To BOSS", 7}, {"RepMultiplier", 2}, {"Rank", 5}, {"Mines in Cargo", 9}, {"Missiles in Cargo", 9},
        {"Dificulty Level", 2}, {"BEATED BET", false}, {"Scrap Bank", 99}}},
      {"new pilot, bets, thirteen dead pilots",
       with({{"Game MODE", "bets"}, {"On Going GAME", false}, {"Dead Pilots", 13}}), {{"Dificulty Level", 1}}},
      {"new pilot, bets, twelve dead pilots",
       with({{"Game MODE", "bets"}, {"On Going GAME", false}, {"Dead Pilots", 12}}), {{"Dificulty Level", 2}}},
      {"new pilot who destroyed motherships",
       with({{"Game MODE", "original"}, {"On Going GAME", false}, {"Dragons Defeated", 4}}),
       {{"Dificulty Level", 2}, {"Rank", 1}}},
      {"first new game plus, original",
       with({{"Game MODE", "original"}, {"On Going GAME", true}, {"New game Plus", 0}, {"Dragons Defeated", 1}}),
       {{"New game Plus", 1}, {"New Game Plus bool", true}, {"Distance To BOSS", 23}, {"Dificulty Level", 5},
        {"RepMultiplier", 1}, {"CurrentReputation", 740}, {"Reputation", 740}, {"Rank", 3}, {"Scrap Bank", 1200},
        {"Scrap", 55}, {"Mines in Cargo", 4}, {"Boss Type", "b"}}},
      {"second new game plus, original",
       with({{"Game MODE", "original"}, {"On Going GAME", true}, {"New game Plus", 1}, {"Dragons Defeated", 2}}),
       {{"New game Plus", 2}, {"Distance To BOSS", 13}, {"Dificulty Level", 6}, {"Boss Type", "c"}}},
      {"new game plus, bets",
       with({{"Game MODE", "bets"}, {"On Going GAME", true}, {"New game Plus", 0}}),
       {{"Distance To BOSS", 7}, {"RepMultiplier", 1}, {"Dificulty Level", 5}, {"BEATED BET", true}, {"Rank", 3}}},
      {"training (no game mode)",
       with({{"Game MODE", "null"}, {"On Going GAME", false}, {"Dragons Defeated", rt::Value()}}),
       {{"Distance To BOSS", 33}, {"RepMultiplier", 3}, {"Dificulty Level", 3}, {"Boss Type", "z"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    set({{"Boss Type", "z"}, {"MenuType", "radar"}, {"TempBuyType", "sell"}, {"Event Type", "sos"},
         {"Event Name", "dagger"}, {"Did Event", true}, {"game clock min", 12}, {"game clock sec", 40},
         {"Amount of JUMPS", 9}, {"JumpNumber", 3}, {"BossMovePlus", 5}, {"BossBattery1", 2}, {"BossBattery2", 0},
         {"NoToolTip", true}, {"Rank Up", true}, {"Ending Type", "death"}, {"BossAmbient", "final_boss"},
         {"ach_without_upgrading_bool", false}, {"ach_jump_seven_bool", true}});
    // Apart from "Game TIME total", the common attributes were just given values other than those
    // expected below, so each one that passes was written by this start and is not a leftover of
    // the row before.
    startRun(c.before);
    const std::map<std::string, rt::Value> common = {
        {"ach_without_upgrading_bool", true}, {"ach_jump_seven_bool", false}, {"Did Event", false},
        {"Event Type", "null"}, {"Event Name", "null"}, {"MenuType", "null"}, {"TempBuyType", "null"},
        {"game clock min", 0}, {"game clock sec", 0}, {"Game TIME total", "0m0s"}, {"Amount of JUMPS", 0},
        {"JumpNumber", 0}, {"Ending Type", "null"}, {"BossAmbient", "null"}, {"BossMovePlus", 0},
        {"BossBattery1", 9}, {"BossBattery2", 9}, {"NoToolTip", false}, {"Rank Up", false}};
    // No step has run since the start was said, so these values must be written at once and not by
    // a timer.
    for (const auto& [name, value] : common) EXPECT_EQ(attr(name), value) << name;
    for (const auto& [name, value] : c.after) EXPECT_EQ(attr(name), value) << name;
  }
}

TEST_F(RunStart, ManyMothershipsDrawTheBossTypeFromTheRoll) {
  std::map<std::string, int> seen;
  for (int i = 0; i < 60; ++i) {
    // The counts cycle through 3, 4 and 5, above the fixed bosses of zero to two. "z" goes back in
    // each time, so a start that drew nothing could not pass on the type of the previous one.
    startRun({{"Dragons Defeated", 3 + i % 3}, {"Boss Type", "z"}});
    const double roll = galaxy()._RandomNumber;
    ASSERT_GE(roll, 1);
    ASSERT_LE(roll, 3);
    EXPECT_EQ(attr("Boss Type").toString(), roll == 1 ? "a" : roll == 2 ? "b" : "c");
    ++seen[attr("Boss Type").toString()];
  }
  // With even draws, the chance that 60 starts leave one of the three out is below one in ten
  // billion.
  EXPECT_EQ(seen.size(), 3u) << "each mothership is drawn";
}

TEST_F(RunStart, RoutesComeAtOnceAndAfter100And200ms) {
  // Routes 1 and 2 are emptied first so that their later arrival can be seen; a list left from
  // before would look like one that came too early.
  startRun({{"Game MODE", "original"}, {"Dificulty MODE", "normal"}, {"Actual Jump List", 2},
            {"Jump Point List 1", rt::Value()}, {"Jump Point List 2", rt::Value()}});
  EXPECT_EQ(routeTexts(0).size(), 999u);
  EXPECT_TRUE(attr("Jump Point List 1").isNull());
  EXPECT_EQ(attr("CurrentJumpList"), rt::Value(2));
  // Nine steps end at 90 ms, the tenth brings route 1 at 100 ms, and ten more bring route 2 at 200
  // ms.
  steps(9);
  EXPECT_TRUE(attr("Jump Point List 1").isNull()) << "route 1 is not there before 100 ms";
  steps(1);
  EXPECT_EQ(routeTexts(1).size(), 999u);
  EXPECT_TRUE(attr("Jump Point List 2").isNull());
  steps(10);
  EXPECT_EQ(routeTexts(2).size(), 999u);
  // The three lists and the behaviour's own share nothing.
  auto l0 = attr("Jump Point List 0").asList(), l1 = attr("Jump Point List 1").asList();
  ASSERT_TRUE(l0 && l1);
  EXPECT_NE(l0, l1);
  EXPECT_NE(l1, galaxy()._JumpPointListLocal);
  const std::string before = l1->items[500].toString();
  // Two different list objects could still hold the same items, so one entry is changed in route 0
  // and read again in route 1.
  l0->items[500] = rt::Value("changed");
  EXPECT_EQ(l1->items[500].toString(), before);
  EXPECT_EQ(routeTexts(2), [&] {
    std::vector<std::string> own;
    for (const auto& v : galaxy()._JumpPointListLocal->items) own.push_back(v.toString());
    return own;
  }()) << "the behaviour keeps route 2's list last";
}

TEST_F(RunStart, ARouteNumberThatIsMissingOrOutOfRangeReadsAsRouteZero) {
  // Null, 7, -1 and a word all give route 0; only the last value, 1, names a real route and is
  // kept. CurrentJumpList starts at 2, so a start that left it alone would fail on all five.
  for (const rt::Value& actual : {rt::Value(), rt::Value(7), rt::Value(-1), rt::Value("two"), rt::Value(1)}) {
    SCOPED_TRACE(actual.toString());
    startRun({{"Actual Jump List", actual}, {"CurrentJumpList", 2}});
    EXPECT_EQ(attr("CurrentJumpList"), rt::Value(actual == rt::Value(1) ? 1 : 0));
  }
}

TEST_F(RunStart, RoutesHoldOnlyTheAllowedWordsAtEachIndex) {
  struct Mode {
    const char* mode;
    const char* difficulty;
    int shops;  // the highest index forced to a shop
  };
  const std::set<std::string> shops = {"normalUpgrade", "normalUpgradeWeapom", "normalWeapom"};
  const std::set<std::string> plainNormal = {"normal", "normalSOS", "normalUnidentifiedSignal"};
  // Normal and easy force shops up to index 3, and hard up to index 2. Bets stops at 1 even on
  // hard, so the game mode outweighs the difficulty there.
  for (const Mode& m : {Mode{"original", "normal", 3}, Mode{"original", "hard", 2}, Mode{"bets", "hard", 1},
                        Mode{"null", "easy", 3}}) {
    SCOPED_TRACE(std::string(m.mode) + " " + m.difficulty);
    std::set<std::string> lateSeen, indexAfterShops;
    // Four runs of three routes give 12 × 975 = 11,700 entries from index 24 on, enough for the
    // rare words to turn up as well.
    for (int run = 0; run < 4; ++run) {
      startRun({{"Game MODE", m.mode}, {"Dificulty MODE", m.difficulty}});
      // 210 ms, just past the 200 ms at which the last route is laid out.
      steps(21);
      EXPECT_EQ(galaxy()._StartStationsNumber, m.shops);
      for (int r = 0; r < 3; ++r) {
        const auto texts = routeTexts(r);
        ASSERT_EQ(texts.size(), 999u);
        for (size_t j = 0; j < texts.size(); ++j) {
          const std::string& t = texts[j];
          ASSERT_TRUE(entryTexts().count(t)) << "index " << j << ": " << t;
          // Indexes 0 and 1 are fixed to the double shop, and from 2 to the last forced index
          // either of two shops may stand. In bets the forced range ends at 1, so the second
          // branch is not reached.
          if (j <= 1) {
            EXPECT_EQ(t, "normalUpgradeWeapom") << j;
          } else if (static_cast<int>(j) <= m.shops) {
            EXPECT_TRUE(t == "normalUpgrade" || t == "normalUpgradeWeapom") << j << t;
          }
          // Through index 23 the plain and signal forms of normal must not occur, because empty
          // space is turned into a shop there. The other ambiences may occur from the end of the
          // forced shops on.
          if (j <= 23) {
            EXPECT_FALSE(plainNormal.count(t)) << j << t;
          } else {
            lateSeen.insert(t);
          }
          if (static_cast<int>(j) == m.shops + 1) indexAfterShops.insert(t);
        }
      }
    }
    EXPECT_EQ(lateSeen, entryTexts()) << "from index 24 on every entry occurs";
    // Hard ends its forced shops at 2, so the 12 lists must show more than one word at index 3,
    // where normal difficulty would still force a shop.
    if (m.shops == 2) {
      EXPECT_GT(indexAfterShops.size(), 1u) << "index 3 on hard follows the rolls";
    }
  }
}

TEST_F(RunStart, EachRollPicksItsEntryAtBothBoundsOfItsRange) {
  // j, start stations, the rolls in drawing order, the entry.
  struct Case {
    int j;
    std::vector<int> rolls;
    const char* entry;
  };
  // The first roll picks the ambience: 0 to 29 normal, 30 to 45 meteors, 46 to 61 storm, 62 to 77
  // nebula, 78 to 93 wind, 94 to 100 wreckage. For normal the second roll gives plain space to 29,
  // a shop to 79, then a coin between the two signals. The others are plain to 79, SOS to 89 and
  // unidentified from 90, except nebula, whose SOS includes 90.
  const Case cases[] = {
      {30, {0, 0}, "normal"},
      {30, {29, 29}, "normal"},
      {30, {29, 30, 0, 0}, "normalUpgrade"},          // shop draw: second coin, then first coin
      {30, {0, 79, 1, 1}, "normalWeapom"},
      {30, {0, 50, 0, 1}, "normalUpgradeWeapom"},
      {30, {0, 80, 0}, "normalSOS"},
      {30, {0, 100, 1}, "normalUnidentifiedSignal"},
      {30, {30, 0}, "meteors"},
      {30, {45, 79}, "meteors"},
      {30, {45, 80}, "meteorsSOS"},
      {30, {30, 89}, "meteorsSOS"},
      {30, {30, 90}, "meteorsUnidentifiedSignal"},
      {30, {46, 100}, "stormUnidentifiedSignal"},
      {30, {61, 85}, "stormSOS"},
      {30, {62, 79}, "nebula"},
      {30, {77, 80}, "nebulaSOS"},
      {30, {62, 90}, "nebulaSOS"},
      {30, {62, 91}, "nebulaUnidentifiedSignal"},
      {30, {78, 0}, "wind"},
      {30, {93, 89}, "windSOS"},
      {30, {94, 90}, "wreckageUnidentifiedSignal"},
      {30, {100, 0}, "wreckage"},
      {23, {0, 0, 1, 1}, "normalWeapom"},              // early route: empty space becomes a shop
      {23, {0, 85, 0, 0, 0}, "normalUpgrade"},
      {23, {50, 85}, "stormSOS"},                       // other ambiences keep their signals early
      {24, {0, 0}, "normal"},
      {3, {50, 0, 1}, "normalUpgradeWeapom"},           // start station: a coin between two shops
      {2, {50, 0, 0}, "normalUpgrade"},
      {1, {100, 100}, "normalUpgradeWeapom"},
      {0, {0, 30, 1, 1, 1, 1}, "normalUpgradeWeapom"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "j " << c.j << " entry " << c.entry);
    // With three start stations, j 0 to 3 are forced shops, yet the ordinary rolls are still drawn
    // first: {50, 0, 1} at j 3 spends 50 and 0 on ambience and signal, and only the last 1 picks
    // "normalUpgradeWeapom".
    EXPECT_EQ(Galaxy::entryAt(c.j, 3, rolls(c.rolls)), c.entry);
  }
  // The same j 3 is now past the forced shops. Rolls 0 and 0 give plain space, and as 3 is still
  // an early index, the two coins 0 and 0 turn it into "normalUpgrade".
  EXPECT_EQ(Galaxy::entryAt(3, 2, rolls({0, 0, 0, 0})), "normalUpgrade") << "past the start stations on hard";
}
