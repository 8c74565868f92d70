// The station's JUMP button: the one-panel rule, the open and close with their 420 ms lock, the store closed first,
// and the training's battery rule. Runs where the button's actor type carries this sheet.
#include "../support/StationSpyBoot.h"
#include "scripts/routes/ActorEvents_143.h"

using orlinth::ActorPtr;
using orlinth::Script;
using Button = scripts::ActorEvents_143;

namespace {

constexpr int JumpButton = 143, Panel = 540, Notice = 804;

struct JumpButtonBoot : StationSpyBoot {
  void SetUp() override {
    StationSpyBoot::SetUp();
    enterStation({{"MenuType", "null"}, {"TempBuyType", "null"}, {"TUTORIAL", false}, {"ship_type", "balista"},
                  {"Ship_Engines", 2}, {"Ship Energy Cap", 2}, {"WillJump", false}, {"JumpNumber", 0}});
    // The station may have placed the button itself. One is created only when none stands there
    // and its actor type exists; with neither, button stays null and the tests skip.
    auto buttons = actorsOf(JumpButton);
    if (!buttons.empty()) button = buttons[0];
    else if (Script::getActorType(JumpButton)) button = create(JumpButton, 444, 306, "interface_1");
  }
  bool carriesSheet() const { return button && button->behaviors && button->behaviors->find(Button::NAME); }
  Button& sheet() { return actorScript<Button>(button, Button::NAME); }
  ActorPtr button;
};

}  // namespace

TEST_F(JumpButtonBoot, RefusesWhileAnotherPanelOrAnOrderHoldsTheScreen) {
  if (!carriesSheet()) GTEST_SKIP() << "the JUMP button's actor type does not carry its sheet";
  struct Case {
    Attrs attrs;
    bool opens;
  };
  // Only the first row opens the panel: both attributes must hold the text "null". A real null in
  // MenuType refuses, so the text and a missing value are not the same thing.
  const Case cases[] = {
      {{{"MenuType", "null"}, {"TempBuyType", "null"}}, true},
      {{{"MenuType", "event"}, {"TempBuyType", "null"}}, false},
      {{{"MenuType", "options"}, {"TempBuyType", "null"}}, false},
      {{{"MenuType", "manual"}, {"TempBuyType", "null"}}, false},
      {{{"MenuType", "null"}, {"TempBuyType", "weapom"}}, false},
      {{{"MenuType", rt::Value()}, {"TempBuyType", "null"}}, false},
  };
  for (const Case& c : cases) {
    set(c.attrs);
    quiet();
    sheet()._customEvent_PressButton();
    EXPECT_EQ(!actorsOf(Panel).empty(), c.opens);
    if (!c.opens) {
      EXPECT_EQ(clip(7), 623);
      EXPECT_EQ(clip(6), 574);
    }
    // The panel is recycled directly, past the button's own close, so the flag has to be cleared
    // by hand. 45 steps of 10 ms make 450 ms, which outlasts the 420 ms lock before the next row
    // presses.
    for (const ActorPtr& p : actorsOf(Panel)) Script::recycleActor(p);
    sheet()._CreatedRadar = false;
    steps(45);
  }
}

TEST_F(JumpButtonBoot, OpensAndClosesWithItsLock) {
  if (!carriesSheet()) GTEST_SKIP() << "the JUMP button's actor type does not carry its sheet";
  sheet()._customEvent_PressButton();
  EXPECT_EQ(attr("MenuType").toString(), "radar");
  ASSERT_EQ(actorsOf(Panel).size(), 1u);
  sheet()._customEvent_PressButton();  // within the 420 ms lock: nothing
  // 42 steps are the whole 420 ms, so the next press is taken as the close.
  steps(42);
  EXPECT_EQ(actorsOf(Panel).size(), 1u);
  set({{"JumpNumber", 3}, {"WillJump", true}});
  sheet()._customEvent_PressButton();
  // The close is timed too: after 41 steps MenuType still reads "radar", and step 42 writes "null"
  // and clears the jump choice set before the press.
  steps(41);
  EXPECT_EQ(attr("MenuType").toString(), "radar");
  steps(1);
  EXPECT_EQ(attr("MenuType").toString(), "null");
  EXPECT_EQ(attr("JumpNumber"), rt::Value(0));
  EXPECT_FALSE(attr("WillJump").toBool());
  EXPECT_TRUE(actorsOf(Panel).empty());
}

TEST_F(JumpButtonBoot, TrainingWantsThreeBatteries) {
  if (!carriesSheet()) GTEST_SKIP() << "the JUMP button's actor type does not carry its sheet";
  set({{"TUTORIAL", true}, {"Ship Batteries", 2}});
  // Two batteries bring the notice and no panel; the click with three is the one that passes.
  clickOn(button);
  EXPECT_TRUE(actorsOf(Panel).empty());
  EXPECT_FALSE(actorsOf(Notice).empty());
  set({{"Ship Batteries", 3}});
  clickOn(button);
  EXPECT_EQ(actorsOf(Panel).size(), 1u);
  // The notice is a notice: it goes after its time (5 s at the station), and does not stay over the radar.
  steps(480);
  // 480 steps are 4.8 s and 40 more make 5.2 s, so the two checks stand on either side of the 5 s.
  EXPECT_FALSE(actorsOf(Notice).empty());
  steps(40);
  EXPECT_TRUE(actorsOf(Notice).empty());
}
