// The two endings of a run from fixture runs: the death report's records, rows, uploads and save (and the
// training that never costs the saved run), the won ending's rewards, unlocks, records and uploads by ending,
// mode and difficulty, the saves that never answer or fail, and the way on to the next scene.
#include "../support/InputDriver.h"
#include "../support/StoryBoot.h"
#include "orlinth/models/GameModel.h"
#include "runtime/Trace.h"
#include "scripts/story/ResultRecords.h"
#include "scripts/story/SceneEvents_3.h"
#include "scripts/story/SceneEvents_6.h"

using orlinth::Script;

namespace {

// Each test gets a freshly booted game whose attributes describe one finished run. Tests that need
// several boots call TearDown() and SetUp() in their own body. Those calls stay paired, because
// the test framework still runs its own TearDown() at the end and expects a live boot to close.
struct Results : StoryBoot {
  std::unique_ptr<InputDriver> input;
  // The boot comes first, since both the input driver and the attributes of the fixture run are
  // set up on a running game. A test then calls set() again to override single attributes before
  // it enters a scene.
  void SetUp() override {
    StoryBoot::SetUp();
    input = std::make_unique<InputDriver>();
    set(fixtureRun());
  }
  // Undoes SetUp() in reverse: the input driver goes while the game it was made for still stands.
  void TearDown() override {
    input.reset();
    StoryBoot::TearDown();
  }
  // The expected numbers in the tests derive from these values. A reputation of 12345 lies below
  // the top of 80000, a clock of 12 min 5 s is 725 s, and the bank of 500 is the base for the
  // rewards. Changing one here shifts the rows, scores and uploads expected below.
  static Attrs fixtureRun() {
    return {{"Pilot NAME", "ACE"},      {"Game MODE", "original"},  {"Dificulty MODE", "normal"},
            {"Reputation", 12345},      {"TOP Reputation", 80000},  {"TOP Pilot", "OLD [80.000]"},
            {"game clock min", 12},     {"game clock sec", 5},      {"Dead Pilots", 3},
            {"Last MIA lists", rt::Value(rt::newList())},           {"Pilot TIME list", rt::Value(rt::newList())},
            {"Last MIA map", rt::Value(rt::newMap())},              {"Pilot TIME map", rt::Value(rt::newMap())},
            {"On Going GAME", true},    {"TUTORIAL", false},        {"Distance To BOSS", 20},
            {"Ending Type", "death"},   {"ship_type", "dagger"},    {"Shaders on_off", false},
            {"Scrap Bank", 500},        {"Dragons Defeated", 0},    {"Amount of JUMPS", 9},
            {"Enemies Killed", 31},     {"Total Scrap", 900},       {"KillerActorName", "Laser"}};
  }
  static std::string at(const std::string& list, size_t i) {
    auto l = attr(list).asList();
    return l && l->items.size() > i ? l->items[i].toString() : "<none>";
  }
  // True while a leave transition runs. The scene ID changes only when that is over, so tests
  // check this shortly after a key press and sceneID() about a second later.
  bool switching() const { return engine->leave && engine->leave->isActive(); }
};

// ---- the death report ----

TEST_F(Results, DeathFilesTheWorkedRowsRecordsAndScoreAndSaves) {
  enter(3);
  // A row is filled up to 64 characters: 21 for the name part, 37 dots and 6 for "12.345". The
  // time row below works the same way with 25 + 34 + 5.
  EXPECT_EQ(at("Last MIA lists", 0), "ACE [original/normal]" + std::string(37, '.') + "12.345");
  EXPECT_EQ(at("Pilot TIME list", 0), "ACE [MIA/original/normal]" + std::string(34, '.') + "12m5s");
  EXPECT_EQ(attr("Dead Pilots").toFloat(), 4);
  EXPECT_EQ(attr("Game TIME total").toString(), "12m5s");
  EXPECT_EQ(attr("Last MIA map").asMap()->get(rt::Value("ACE")).toFloat(), 12345);
  EXPECT_EQ(attr("Pilot TIME map").asMap()->get(rt::Value("ACE")).toString(), "12m5s");
  EXPECT_EQ(attr("TOP Pilot").toString(), "OLD [80.000]") << "a lower reputation keeps the top";
  EXPECT_FALSE(attr("On Going GAME").toBool());
  EXPECT_EQ(attr("Last Pilot Name").toString(), "ACE");
  ASSERT_EQ(steam->uploads.size(), 1u);
  EXPECT_EQ(steam->uploads[0], (std::pair<std::string, int>{"highest_reputation_normal", 12345}));
  EXPECT_EQ(attr("Death Text").toString(), "YOU DIED IN THE MIDDLE OF THE JUMP");

  // The key is pressed while the save is still pending and must have no effect. The same key is
  // pressed again further down, once the save has answered, and then it starts the way out.
  run(10);
  input->tap('A');
  run(20);
  EXPECT_FALSE(switching()) << "no leaving before the save has answered";
  run(150);
  EXPECT_TRUE(sheet<scripts::SceneEvents_3>()->_saved);
  EXPECT_EQ(actorsOf(850).size(), 1u) << "saved icon";
  EXPECT_FALSE(readSave()->get(rt::Value("On Going GAME")).toBool());
  EXPECT_EQ(readSave()->get(rt::Value("Last MIA lists")).asList()->items.size(), 1u);
  EXPECT_EQ(actorsOf(793).size(), 1u) << "the dagger's wreck";
  run(600);
  ASSERT_EQ(actorsOf(991).size(), 1u);
  EXPECT_EQ(actorsOf(991)[0]->getAnimation(), "Laser");
  input->tap('A');
  run(20);
  EXPECT_TRUE(switching());
  run(1100);
  EXPECT_EQ(sceneID(), 4) << "the game goes on from the start menu";
}

// The death report of a pilot never named (the run began without the registration, as a developer start does)
// files the placeholder name as the previous pilot's: the save holds it, and its next load takes it as it is.
TEST_F(Results, ThePlaceholderPilotNameIsSavedAndLoadedBackAsTheLastPilot) {
  // The placeholder is read from the declaration rather than written out here, so the test keeps
  // following the game data when the initial value changes.
  const auto* pilot = orlinth::GameModel::get().attributeDeclarations.find("Pilot NAME");
  ASSERT_TRUE(pilot);
  set({{"Pilot NAME", pilot->initial}});
  // Capturing starts before the scene is entered, so it covers the write as well as the load. A
  // value refused by its declaration would leave a "game attribute" message, which the last check
  // looks for.
  rt::TraceCapture traces;
  enter(3);
  run(300);
  ASSERT_TRUE(sheet<scripts::SceneEvents_3>()->_saved);
  EXPECT_EQ(readSave()->get(rt::Value("Last Pilot Name")), pilot->initial);
  // Loading into a separate map keeps the attributes in memory out of the result: what is compared
  // comes from the save alone.
  auto loaded = rt::newMap();
  Script::loadAttributes("mySave", loaded, {});
  EXPECT_EQ(loaded->get(rt::Value("Last Pilot Name")), pilot->initial);
  EXPECT_FALSE(traces.contains("game attribute")) << testing::PrintToString(traces.messages());
}

TEST_F(Results, DeathRecordsFollowTheTopReputationAndTheDifficulty) {
  // The first two cases sit on either side of the limit: 80000 equals the standing top and leaves
  // it, 80001 beats it by one and replaces the pilot. An unknown difficulty has no board
  // (nullptr), so nothing is uploaded.
  struct Case {
    double reputation;
    const char* difficulty;
    const char* topPilot;
    const char* board;
  } cases[] = {{80000, "easy", "OLD [80.000]", "highest_reputation_easy"},
               {80001, "hard", "ACE [80.001]", "highest_reputation_hard"},
               {99, "normal", "OLD [80.000]", "highest_reputation_normal"},
               {5000, "nightmare", "OLD [80.000]", nullptr}};
  for (const Case& c : cases) {
    TearDown();
    SetUp();
    set({{"Reputation", c.reputation}, {"Dificulty MODE", c.difficulty}});
    enter(3);
    EXPECT_EQ(attr("TOP Pilot").toString(), c.topPilot) << c.reputation;
    if (c.board) {
      ASSERT_EQ(steam->uploads.size(), 1u) << c.difficulty;
      EXPECT_EQ(steam->uploads[0].first, c.board);
      EXPECT_EQ(steam->uploads[0].second, static_cast<int>(c.reputation));
    } else {
      EXPECT_TRUE(steam->uploads.empty()) << c.difficulty;
    }
  }
  TearDown();
  SetUp();
  steam->running = false;
  enter(3);
  EXPECT_TRUE(steam->uploads.empty()) << "no Steam, no upload";
  EXPECT_EQ(at("Last MIA lists", 0).size(), 64u);
}

TEST_F(Results, RowsArePaddedByCharactersFromTheDotSupply) {
  using scripts::records::characters;
  using scripts::records::padRow;
  // The field dots is the number wanted, 64 minus the characters of name and value, and not the
  // number drawn. It can exceed the supply ("A [b/c]" and "1" want 64 - 7 - 1 = 56 of 51) or go
  // below zero (64 - 70 - 5 = -11).
  struct Case {
    std::string name, value, supply;
    std::string row;
    double dots;
  } cases[] = {
      {"ACE [original/normal]", "12.345", std::string(51, '.'), "ACE [original/normal]" + std::string(37, '.') + "12.345", 37},
      // Short parts get the whole supply and no more.
      {"A [b/c]", "1", std::string(51, '.'), "A [b/c]" + std::string(51, '.') + "1", 56},
      {"ACE [original/normal]", "12.345", std::string(20, '.'), "ACE [original/normal]" + std::string(20, '.') + "12.345", 37},
      // Parts that fill the row get none, and past 64 the row is simply longer.
      {std::string(58, 'N'), "12m5s", std::string(51, '.'), std::string(58, 'N') + "." + "12m5s", 1},
      {std::string(59, 'N'), "12m5s", std::string(51, '.'), std::string(59, 'N') + "12m5s", 0},
      {std::string(70, 'N'), "1.000", std::string(51, '.'), std::string(70, 'N') + "1.000", -11},
      // Characters, not bytes: a name with accents fills the row as wide as any other.
      {"ÉLODIE ÅSTRÖM [original/normal]", "12.345", std::string(51, '.'),
       "ÉLODIE ÅSTRÖM [original/normal]" + std::string(27, '.') + "12.345", 27},
  };
  for (const Case& c : cases) {
    // padRow shortens the supply it is handed, so it works on a copy and the case keeps the
    // original length for the check below.
    std::string supply = c.supply;
    double dots = 0;
    EXPECT_EQ(padRow(c.name, c.value, supply, dots), c.row) << c.name;
    EXPECT_EQ(dots, c.dots) << c.name;
    // What remains is the smaller of the supply and the dots wanted: 51 and 37 leave 37, 20 and 37
    // leave 20. A negative want is raised to 0 before the cast, as a negative double has no valid
    // size_t value.
    EXPECT_EQ(supply, std::string(std::min<size_t>(c.supply.size(), static_cast<size_t>(std::max(0.0, c.dots))), '.'))
        << "the supply is cut in place: " << c.name;
  }
  EXPECT_EQ(characters(cases[6].row), 64u);

  // Through the scene: the accented name gives rows of 64 characters, and the time row takes its dots from what
  // the MIA row left, never more.
  set({{"Pilot NAME", "ÉLODIE ÅSTRÖM"}});
  enter(3);
  EXPECT_EQ(characters(at("Last MIA lists", 0)), 64u);
  EXPECT_EQ(characters(at("Pilot TIME list", 0)), 64u);
  TearDown();
  SetUp();
  set({{"Reputation", 123456789}});
  enter(3);
  // Both rows draw on one supply, MIA first. The longer score "123.456.789" takes 64 - 21 - 11 =
  // 32 dots and cuts the supply to that, so the time row ends at 25 + 32 + 5 = 62 characters
  // instead of 64.
  const std::string mia = at("Last MIA lists", 0), time = at("Pilot TIME list", 0);
  EXPECT_EQ(mia, "ACE [original/normal]" + std::string(32, '.') + "123.456.789");
  EXPECT_EQ(time, "ACE [MIA/original/normal]" + std::string(32, '.') + "12m5s") << "34 wanted, 32 left";
  EXPECT_EQ(sheet<scripts::SceneEvents_3>()->_DotSpace, std::string(32, '.'));
  // A name that fills the row leaves both rows without dots, longer than 64.
  TearDown();
  SetUp();
  set({{"Pilot NAME", std::string(80, 'Z')}});
  enter(3);
  EXPECT_EQ(at("Last MIA lists", 0), std::string(80, 'Z') + " [original/normal]12.345");
  EXPECT_EQ(at("Pilot TIME list", 0), std::string(80, 'Z') + " [MIA/original/normal]12m5s");
}

TEST_F(Results, AMissingOrWronglyTypedStatisticsListIsReplacedByAnEmptyOne) {
  set({{"Last MIA lists", "oops"}, {"Pilot TIME list", rt::Value()}, {"Last MIA map", 7}, {"Pilot TIME map", "x"}});
  enter(3);
  ASSERT_TRUE(attr("Last MIA lists").asList());
  EXPECT_EQ(attr("Last MIA lists").asList()->items.size(), 1u);
  ASSERT_TRUE(attr("Pilot TIME list").asList());
  EXPECT_EQ(attr("Pilot TIME list").asList()->items.size(), 1u);
  EXPECT_EQ(attr("Last MIA map").asMap()->get(rt::Value("ACE")).toFloat(), 12345);
  EXPECT_EQ(attr("Pilot TIME map").asMap()->get(rt::Value("ACE")).toString(), "12m5s");
}

// Full statistics lists and maps (as many rows and entries as the game data allow a save) keep their newest rows:
// the oldest go, so that the save the report writes passes its own check at the next start.
TEST_F(Results, FullStatisticsKeepTheirNewestRowsWithinWhatASaveHolds) {
  // The limit is the length declared in the game data, so the test fills the lists to whatever the
  // data allow.
  const size_t most = *orlinth::GameModel::instance->attributeDeclarations.find("Last MIA lists")->length;
  // The lists hold their newest row at the front, so "row 0" is the newest here and the last one
  // is the oldest. The map runs the other way: its first entry, "pilot 0", is the oldest.
  auto rows = rt::newList(), times = rt::newList();
  auto scores = rt::newMap();
  for (size_t i = 0; i < most; ++i) {
    rows->items.emplace_back("row " + std::to_string(i));
    times->items.emplace_back("time " + std::to_string(i));
    scores->set(rt::Value("pilot " + std::to_string(i)), rt::Value(static_cast<double>(i)));
  }
  set({{"Last MIA lists", rt::Value(rows)}, {"Pilot TIME list", rt::Value(times)}, {"Last MIA map", rt::Value(scores)}});
  enter(3);
  const auto mia = attr("Last MIA lists").asList();
  ASSERT_EQ(mia->items.size(), most);
  EXPECT_EQ(mia->items.front().toString(), "ACE [original/normal]" + std::string(37, '.') + "12.345");
  // The new row moves in at the front and pushes out the last, "row most-1", which leaves "row
  // most-2" at the end.
  EXPECT_EQ(mia->items.back().toString(), "row " + std::to_string(most - 2));
  EXPECT_EQ(attr("Pilot TIME list").asList()->items.size(), most);
  const auto map = attr("Last MIA map").asMap();
  EXPECT_EQ(map->size(), most);
  EXPECT_FALSE(map->has(rt::Value("pilot 0"))) << "the oldest entry goes";
  EXPECT_EQ(map->get(rt::Value("ACE")).toFloat(), 12345);
  const auto& decls = orlinth::GameModel::instance->attributeDeclarations;
  for (const char* name : {"Last MIA lists", "Pilot TIME list", "Last MIA map", "Pilot TIME map"})
    EXPECT_EQ(decls.find(name)->fault(attr(name)), "") << name;
}

TEST_F(Results, DyingInTrainingNeverCostsTheSavedRun) {
  writeSave({{"On Going GAME", true}, {"ship_type", "dagger"}, {"Scrap Bank", 500}, {"Pilot NAME", "ACE"},
             {"TUTORIAL", false}, {"Dead Pilots", 3}});
  // The time is taken after the fixture save is written and before the scene is entered, so a
  // write by the report would show as a change.
  const auto before = std::filesystem::last_write_time(slotFile());
  set({{"TUTORIAL", true}, {"ship_type", "balista"}, {"Scrap Bank", 99}});
  enter(3);
  run(500);
  EXPECT_EQ(std::filesystem::last_write_time(slotFile()), before) << "the slot is not written";
  EXPECT_TRUE(readSave()->get(rt::Value("On Going GAME")).toBool());
  EXPECT_EQ(attr("ship_type").toString(), "dagger") << "the saved run is back in memory";
  EXPECT_EQ(attr("Scrap Bank").toFloat(), 500);
  EXPECT_TRUE(attr("On Going GAME").toBool());
  EXPECT_FALSE(attr("TUTORIAL").toBool());
  EXPECT_EQ(attr("Dead Pilots").toFloat(), 3) << "training files no records";
  EXPECT_TRUE(steam->uploads.empty());
  input->tap('A');
  run(20);
  EXPECT_TRUE(switching()) << "and the player can go on";
}

TEST_F(Results, ASaveThatFailsOrNeverAnswersDoesNotLockTheReport) {
  // Failing: the notice shows and the report can be left.
  platform::SharedObject::writeProbe = [](size_t) { throw platform::SharedObjectError("mySave: disk full"); };
  enter(3);
  run(150);
  // The flag is set although the write failed: it says that the wait for the save is over, not
  // that a save exists. That is what lets the player leave.
  EXPECT_TRUE(sheet<scripts::SceneEvents_3>()->_saved);
  ASSERT_EQ(actorsOf(804).size(), 1u);
  auto notice = actorsOf(804)[0];
  EXPECT_EQ(notice->getActorValue("text").toString(), "[COULD NOT SAVE GAME]");
  run(600);
  EXPECT_NEAR(notice->getY(), 35, 0.5) << "the notice slid down";
  input->tap('A');
  run(20);
  EXPECT_TRUE(switching());

  // Never answering: after the bounded wait the scene goes on as after a failure.
  TearDown();
  SetUp();
  // This saver ignores what it is given and so never reports back. It is put in after SetUp() and
  // before enter(), because the report saves as soon as the scene runs.
  scripts::routines::useSaver([](const rt::Value&) {});
  enter(3);
  // At the limit itself the report is still waiting; the next 200 ms carry it past. The two checks
  // together pin the wait from both sides.
  run(scripts::routines::SaveAnswerLimitMs);
  EXPECT_FALSE(sheet<scripts::SceneEvents_3>()->_saved);
  run(200);
  EXPECT_TRUE(sheet<scripts::SceneEvents_3>()->_saved);
  EXPECT_EQ(actorsOf(804).size(), 1u);
  run(42000);
  EXPECT_EQ(sceneID(), 4) << "the 42 s timer leaves";
}

// ---- the won ending ----

TEST_F(Results, EachWonEndingPaysItsRewardAndCountsItsOutcome) {
  // Amounts are written as the fixture's value plus the reward, so 12345 + 3000 is a reward of
  // 3000. The counter starts at 2 and must read 3. An ejection costs the ship and adds a second
  // headline, hence no exclamation mark on the first.
  struct Case {
    const char* ending;
    double reputation, bank;
    const char* counter;
    bool shipDead;
    const char* headline;
    int mothership;
    bool shipPicture;
  } cases[] = {
      {"destroy", 12345 + 3000, 500 + 1500, "Dragons Killed", false, "YOU DESTROYED THE DRAGON MOTHERSHIP!", 772, true},
      {"peace", 12345 + 6000, 500 + 2000, "Stopped Motherships", false, "YOU STOPPED THE DRAGON MOTHERSHIP!", 774, true},
      {"destroy_eject", 12345 + 3000, 500 + 1500, "Dragons Killed", true, "YOU DESTROYED THE DRAGON MOTHERSHIP", 772, false},
      {"peace_eject", 12345 + 9000, 500 + 3000, "Stopped Motherships", true, "YOU STOPPED THE DRAGON MOTHERSHIP", 774, false},
  };
  for (const Case& c : cases) {
    TearDown();
    SetUp();
    set({{"Ending Type", c.ending}, {"SHIP IS DEAD", false}, {c.counter, 2}});
    enter(6);
    run(30);
    EXPECT_EQ(attr("Reputation").toFloat(), c.reputation) << c.ending;
    EXPECT_EQ(attr("Scrap Bank").toFloat(), c.bank) << c.ending;
    EXPECT_EQ(attr(c.counter).toFloat(), 3) << c.ending;
    EXPECT_EQ(attr("SHIP IS DEAD").toBool(), c.shipDead) << c.ending;
    EXPECT_EQ(attr("Death Text").toString(), c.headline);
    EXPECT_EQ(sheet<scripts::SceneEvents_6>()->_DeathText2, c.shipDead ? "USING YOUR OWN SHIP!" : "null");
    EXPECT_EQ(actorsOf(c.mothership).size(), 1u) << c.ending;
    EXPECT_EQ(actorsOf(766).size(), c.shipPicture ? 1u : 0u) << "the dagger survives only without ejection";
    EXPECT_EQ(actorsOf(640).size(), 64u);
    EXPECT_TRUE(attr("JUST FINISHED").toBool());
    EXPECT_EQ(attr("Rank").toFloat(), 5);
    EXPECT_TRUE(attr("On Going GAME").toBool()) << "the run goes on";
  }
}

TEST_F(Results, VictoriesUnlockTheShipsInOrderAndFileTheTimeRowAndBothScores) {
  const char* shown[] = {"THE DAGGER!", "THE STAFF!", "THE KNIGHT!", "."};
  for (int victory = 0; victory < 4; ++victory) {
    if (victory) {
      // The unlock flags are copied out before the boot is torn down and set again on the next
      // one. Nothing else carries over, which is why the counter for the hard difficulty still
      // reads 1 after four victories.
      auto keep = Attrs{{"Unlocked dagger", attr("Unlocked dagger")},
                        {"Unlocked staff", attr("Unlocked staff")},
                        {"Unlocked knight", attr("Unlocked knight")}};
      TearDown();
      SetUp();
      set(keep);
    }
    set({{"Ending Type", "destroy"}, {"Dificulty MODE", "hard"}});
    enter(6);
    EXPECT_EQ(sheet<scripts::SceneEvents_6>()->_ShipUnlocked, shown[victory]);
    EXPECT_EQ(sheet<scripts::SceneEvents_6>()->_UnlockedShip, victory < 3);
  }
  // These checks see only the last of the four boots. A won run's row carries no MIA mark: 19
  // characters, 40 dots and 5 for the time make 64.
  EXPECT_EQ(at("Pilot TIME list", 0), "ACE [original/hard]" + std::string(40, '.') + "12m5s");
  EXPECT_EQ(attr("game clock Last m").toFloat(), 12);
  EXPECT_EQ(attr("game clock Last S").toFloat(), 5);
  ASSERT_EQ(steam->uploads.size(), 2u);
  // The score goes up with its reward included, 12345 + 3000 = 15345, and the time in seconds, 12
  // * 60 + 5 = 725.
  EXPECT_EQ(steam->uploads[0], (std::pair<std::string, int>{"highest_reputation_hard", 15345}));
  EXPECT_EQ(steam->uploads[1], (std::pair<std::string, int>{"fastest_run_hard", 725}));
  EXPECT_EQ(attr("Dragons Defeated on HARD").toFloat(), 1);
}

TEST_F(Results, BetsFollowTheReputationBet) {
  // The bet is compared after the reward is paid: 12345 alone would miss a bet of 15000, 15345
  // beats it. A bet already marked as beaten counts as won without comparison, even at 99999, and
  // the stored bet then becomes the run's reputation.
  struct Case {
    bool beaten;
    double bet;
    bool beatenAfter;
    double won, betAfter;
  } cases[] = {{true, 99999, true, 1, 15345}, {false, 15000, true, 1, 15345}, {false, 20000, false, 0, 20000}};
  for (const Case& c : cases) {
    TearDown();
    SetUp();
    set({{"Ending Type", "destroy"}, {"Game MODE", "bets"}, {"BEATED BET", c.beaten}, {"Bet Current Top Rep", c.bet},
         {"Bets Won", 0}});
    enter(6);
    EXPECT_EQ(attr("BEATED BET").toBool(), c.beatenAfter);
    EXPECT_EQ(attr("Bets Won").toFloat(), c.won);
    EXPECT_EQ(attr("Bet Current Top Rep").toFloat(), c.betAfter);
    EXPECT_EQ(steam->uploads.size(), 2u) << "bets upload both scores too";
  }
}

TEST_F(Results, TheWonReportTurnsItsPageSavesAndLeadsToTheCreditsAfterTheFirstVictory) {
  // Counting down puts the first victory last, so the loop ends in the credits (scene 14), where
  // the steps after it carry on.
  for (int victory = 2; victory >= 1; --victory) {
    TearDown();
    SetUp();
    set({{"Ending Type", "peace"}, {"Dragons Defeated", victory - 1}});
    enter(6);
    auto* won = sheet<scripts::SceneEvents_6>();
    // The first press comes at 2.8 s, before the report takes input. After the save has answered,
    // one press turns the page to the end text and a second one leaves.
    run(2800);
    input->tap('A');
    run(30);
    EXPECT_FALSE(won->_StartText);
    EXPECT_DOUBLE_EQ(won->_SecondMissionOpacity, 0) << "a press before the report does nothing";
    run(400);
    EXPECT_TRUE(won->_saved);
    EXPECT_TRUE(readSave()->get(rt::Value("JUST FINISHED")).toBool());
    input->tap('A');
    run(1100);
    EXPECT_TRUE(won->_ShowEndText);
    input->tap('A');
    run(1700);
    ASSERT_TRUE(switching());
    run(1100);
    EXPECT_EQ(sceneID(), victory == 1 ? 14 : 4) << "victory " << victory;
  }
  // The credits go back to the start menu on a key release, once their fade-in is over.
  run(1100);
  // The wait before this press lets the fade-in finish, and the wait after it covers the fade back
  // to the menu.
  input->tap('A');
  run(1100);
  EXPECT_EQ(sceneID(), 4);
}

}  // namespace
