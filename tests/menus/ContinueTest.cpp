// The continue button: its caption by the run in progress, and where a click leads by "On Going GAME",
// "JUST FINISHED" and "SHIP IS DEAD".
#include "../support/MenuBoot.h"
#include "scripts/menus/ActorEvents_852.h"

using orlinth::Script;

namespace {
constexpr int ContinueButton = 852;
}  // namespace

struct Continue : MenuBoot {};

TEST_F(Continue, TheClickLeadsToTheStationOrTheShipChoiceByTheRunsState) {
  struct Case {
    bool onGoing, justFinished, shipDead;
    int scene;  // -1: no switch
  };
  const Case cases[] = {
      {false, false, false, -1}, {false, true, true, -1}, {true, false, false, 1},
      {true, false, true, 1},    {true, true, false, 1},  {true, true, true, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.onGoing) + std::to_string(c.justFinished) + std::to_string(c.shipDead));
    enter({{"On Going GAME", c.onGoing},
           {"JUST FINISHED", c.justFinished},
           {"SHIP IS DEAD", c.shipDead},
           {"Pilot NAME", "ACE"},
           {"TUTORIAL", true},
           {"MenuType", "options"},
           {"TempBuyType", "hull"}});
    openMenu();
    auto& button = script<scripts::ActorEvents_852>(one(ContinueButton), "ActorEvents_852");
    steps(1);
    EXPECT_EQ(button._Text, c.onGoing ? "[CONTINUE AS ACE]" : "[NO PILOT DETECTED]");
    ASSERT_TRUE(player->click(ContinueButton));
    EXPECT_FALSE(attr("TUTORIAL").toBool());
    EXPECT_FALSE(attr("JUST FINISHED").toBool() && c.onGoing) << "the just-won path clears it at the click";
    if (c.scene < 0) {
      steps(60);
      EXPECT_EQ(MenuPlayer::sceneID(), 4);
      EXPECT_FALSE(Script::isTransitioning());
      EXPECT_EQ(attr("MenuType").toString(), "options") << "nothing else changes without a run";
      continue;
    }
    EXPECT_EQ(attr("MenuType").toString(), "null");
    EXPECT_EQ(attr("TempBuyType").toString(), "null");
    ASSERT_TRUE(player->waitForScene(c.scene)) << "scene " << MenuPlayer::sceneID();
  }
}

TEST_F(Continue, ASecondClickWhileTheSwitchIsPendingDoesNothing) {
  enter({{"On Going GAME", true}, {"JUST FINISHED", true}, {"SHIP IS DEAD", false}});
  openMenu();
  ASSERT_TRUE(player->click(ContinueButton));
  set("JUST FINISHED", true);  // were the click taken again, it would run the just-won path a second time
  steps(18);  // the click below lands 200 ms after the first: the lock has run out, the switch not yet begun
  const auto b = one(ContinueButton);
  input->click(b->getX() + 5, b->getY() + 5);
  steps(2);
  EXPECT_TRUE(attr("JUST FINISHED").toBool());
  ASSERT_TRUE(player->waitForScene(1));
}
