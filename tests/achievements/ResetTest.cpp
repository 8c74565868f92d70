// The progress reset row: its question, countdown and Escape, the values it writes and its save.
#include "../support/AchievementBoot.h"

#include "orlinth/behavior/BehaviorManager.h"

#include "../support/InputDriver.h"
#include "scripts/achievements/Design_489_489_ResetButton.h"
#include "scripts/achievements/SavedAttributes.h"

namespace saved = scripts::saved;
using scripts::Design_489_489_ResetButton;

namespace {
// Boots the game, then adds a simulated input and one reset row. The input is made after the base
// setup, and both are released before the base teardown, so neither outlives the game it works on.
struct Reset : AchievementBoot {
  static constexpr int ResetRow = 869;
  std::unique_ptr<InputDriver> input;
  orlinth::ActorPtr row;
  void SetUp() override {
    AchievementBoot::SetUp();
    input = std::make_unique<InputDriver>();
  }
  void TearDown() override {
    row.reset();
    input.reset();
    AchievementBoot::TearDown();
  }
  // The reset row on the statistics screen, where clicks elsewhere and a first Escape change nothing.
  void place() {
    set({{"Shaders on_off", false}});
    enter(scripts::achievements::StatisticsScene);
    run(50);
    row = orlinth::Script::createRecycledActorOnLayer(orlinth::Script::getActorType(ResetRow), 150, 200, 1,
                                                      "interface_front");
    ASSERT_TRUE(row);
    run(20);
  }
  // Finds the row's script by its behavior name. The result is null when the row has no such
  // behavior or its script is of another type, and it points into the row, so it is of use only
  // while the row keeps that script.
  Design_489_489_ResetButton* button() const {
    auto b = row->behaviors ? row->behaviors->find(Design_489_489_ResetButton::NAME) : nullptr;
    return b ? dynamic_cast<Design_489_489_ResetButton*>(b->script.get()) : nullptr;
  }
  void click() {
    // Aims at the middle of the row. The pointer moves there first and time runs for 20 ms, so the
    // row can notice the hover before the button goes down.
    const double x = row->getX() + row->getWidth() / 2, y = row->getY() + row->getHeight() / 2;
    input->moveTo(x, y);
    run(20);
    input->click(x, y);
    run(20);
  }
};
}  // namespace

TEST_F(Reset, TwoClicksAskAndConfirmThenTheCountdownResetsAndSaves) {
  set({{"Scrap", 500}, {"Global Volume", 0}, {"Shaders on_off", false}, {"ach_trap", true}, {"Rank", 4},
       {"Last MIA lists", rt::Value::list({rt::Value("only row")})}, {"Current Reptutation", 9}});
  place();
  auto* b = button();
  ASSERT_TRUE(b);
  EXPECT_EQ(b->stateText(), "[Reset all game data]");
  click();
  run(200);
  EXPECT_EQ(b->stateText(), "[RESET ALL GAME DATA?]");
  run(3000);
  EXPECT_EQ(b->stateText(), "[RESET ALL GAME DATA?]") << "the question waits";
  click();
  click();  // within 200 ms of the last: ignored
  run(200);
  ASSERT_TRUE(b->_ConfirmReset);
  // Only the start of the text is compared, because the rest changes with the countdown.
  EXPECT_EQ(b->stateText().rfind("[RESETING ALL GAME DATA IN: ", 0), 0u);
  // -1 means not reset yet. The callback notes the first moment at which Scrap, set to 500 above,
  // reads 0, and later calls leave that time alone.
  double resetAt = -1;
  const double confirmed = now;
  run(5200, [&] {
    if (resetAt < 0 && attr("Scrap").toInt() == 0) resetAt = now;
  });
  ASSERT_GT(resetAt, 0);
  // The count starts from a reading taken some 200 ms after the confirming click, so the bounds
  // are measured from there and not from the click itself.
  EXPECT_GT(resetAt - confirmed, 3800);
  EXPECT_LE(resetAt - confirmed, 5200);
  EXPECT_EQ(b->stateText(), "[Reset all game data]");
  for (const saved::Key& k : saved::keys()) {
    SCOPED_TRACE(std::string(k.name()));
    EXPECT_TRUE(saved::hasType(attr(std::string(k.name())), k.type));
  }
  EXPECT_EQ(attr("Global Volume").toInt(), 100);
  EXPECT_TRUE(attr("Shaders on_off").toBool());
  EXPECT_EQ(attr("Current Reptutation").toInt(), 1);
  EXPECT_EQ(attr("Rank").toInt(), 1);
  // The single row set at the start must have been replaced by the twelve default ones, not added
  // to them.
  EXPECT_EQ(attr("Last MIA lists").asList()->items.size(), 12u);
  EXPECT_TRUE(attr("ach_trap").toBool()) << "the achievements stay";
  // The save follows the reset after a delay of its own, so the file is read only once that has
  // passed.
  run(Design_489_489_ResetButton::SaveDelayMs + 100);
  EXPECT_EQ(readSave()->get(rt::Value("Scrap")).toInt(), 0);
  EXPECT_EQ(readSave()->get(rt::Value("Global Volume")).toInt(), 100);
}

TEST_F(Reset, EscapeCancelsTheCountdown) {
  set({{"Scrap", 500}});
  place();
  auto* b = button();
  ASSERT_TRUE(b);
  click();
  run(250);
  click();
  run(2500);
  ASSERT_TRUE(b->_ConfirmReset);
  input->tapControl("ESC QUIT");
  run(20);
  EXPECT_EQ(b->stateText(), "[Reset all game data]");
  // 6000 ms is longer than the 5200 ms within which a countdown finishes, so a timer that survived
  // Escape would have cleared Scrap by now.
  run(6000);
  EXPECT_EQ(attr("Scrap").toInt(), 500);
}

// The panel closes (the row is recycled) right after the reset: the reset is saved all the same.
TEST_F(Reset, TheResetIsSavedEvenWhenThePanelClosesBeforeTheSave) {
  set({{"Scrap", 500}});
  // The file starts with 500, so a 0 read from it at the end can only come from the reset's own
  // save.
  writeSave({{"Scrap", 500}});
  place();
  auto* b = button();
  ASSERT_TRUE(b);
  click();
  run(250);
  click();
  run(250);
  run(5200, [&] {
    // Recycles the row as soon as the reset shows in Scrap, ahead of the delayed save. The alive
    // check keeps a later call from recycling it again.
    if (row && attr("Scrap").toInt() == 0 && row->isAlive()) orlinth::Script::recycleActor(row);
  });
  run(Design_489_489_ResetButton::SaveDelayMs + 100);
  EXPECT_EQ(attr("Scrap").toInt(), 0);
  EXPECT_EQ(readSave()->get(rt::Value("Scrap")).toInt(), 0);
}

TEST_F(Reset, EveryResetStartsFromTheDefaultTables) {
  place();
  auto* b = button();
  ASSERT_TRUE(b);
  for (int round = 0; round < 2; ++round) {
    attr("Last MIA lists").asList()->items.emplace_back("added");
    // Setting both flags by hand skips the clicks and the countdown and goes straight to the
    // reset.
    b->_Reset = b->_ConfirmReset = true;
    b->_customEvent_reset();
    // The second round adds its row to the list that the first reset put in place. Had that been
    // the default list itself and not a copy, the default would now hold 13 rows and so would this
    // one.
    EXPECT_EQ(attr("Last MIA lists").asList()->items.size(), 12u);
    EXPECT_EQ(attr("Last MIA map").asMap()->entries().size(), 12u);
    EXPECT_EQ(attr("Gamblers Names").asList()->items.size(), 8u);
  }
  EXPECT_EQ(b->_MIAListdefaut->items.size(), 12u) << "the defaults are not the saved tables";
}
