// The start screen's road to a new run, played through the real input path by the menu player: the title, the main
// menu, a new pilot, the game mode and difficulty, the registration, and the ship select scene. Also the panel rule
// on the way: opening one start-screen panel closes the one before it.
#include "../support/MenuBoot.h"

using orlinth::Script;

namespace {
constexpr int StartMenuPanel = 848, NewGamePanel = 1044, PilotRegistrationPanel = 966, TitleLogo = 149;
}  // namespace

struct MenuRoad : MenuBoot {};

TEST_F(MenuRoad, APersonGoesFromTheTitleThroughRegistrationToTheShipSelectScene) {
  enter({{"TUTORIAL DONE", true}, {"On Going GAME", false}, {"Game MODE", "bets"}, {"Dificulty MODE", "hard"}});
  openMenu();
  EXPECT_EQ(actorsOf(StartMenuPanel).size(), 1u);
  ASSERT_TRUE(player->registerPilot("ace 7", 1048, 1052));
  EXPECT_EQ(attr("Pilot NAME").toString(), "ACE 7");
  EXPECT_EQ(attr("Last Pilot Name").toString(), "ACE 7");
  EXPECT_EQ(attr("Game MODE").toString(), "original");
  EXPECT_EQ(attr("Dificulty MODE").toString(), "easy");
  EXPECT_FALSE(attr("On Going GAME").toBool());
  EXPECT_FALSE(attr("TUTORIAL").toBool());
}

TEST_F(MenuRoad, OpeningAPanelClosesTheOneBeforeAndCancelBringsTheMainMenuBack) {
  enter({{"TUTORIAL DONE", true}});
  openMenu();
  ASSERT_TRUE(player->click(846));
  steps(50);
  EXPECT_TRUE(actorsOf(StartMenuPanel).empty()) << "the main menu closes when the new-game menu opens";
  EXPECT_TRUE(actorsOf(846).empty());
  ASSERT_EQ(actorsOf(NewGamePanel).size(), 1u);
  ASSERT_TRUE(player->waitFor(1058));
  EXPECT_EQ(one(1058)->getX(), 205);
  EXPECT_EQ(one(1058)->getY(), 266);
  EXPECT_EQ(one(1058)->getLayerName(), "ship_stats");

  ASSERT_TRUE(player->click(1058));
  steps(60);
  EXPECT_TRUE(actorsOf(NewGamePanel).empty());
  EXPECT_TRUE(actorsOf(1048).empty());
  EXPECT_EQ(actorsOf(StartMenuPanel).size(), 1u);
  ASSERT_TRUE(player->waitFor(846));

  // On to the registration: the new-game menu and the title logo leave, the registration panel comes.
  ASSERT_TRUE(player->click(846));
  ASSERT_TRUE(player->waitFor(1048));
  ASSERT_TRUE(player->click(1048));
  steps(25);
  ASSERT_EQ(actorsOf(TitleLogo).size(), 1u);
  ASSERT_TRUE(player->click(1054));
  steps(50);
  EXPECT_TRUE(actorsOf(NewGamePanel).empty());
  EXPECT_TRUE(actorsOf(TitleLogo).empty());
  ASSERT_EQ(actorsOf(PilotRegistrationPanel).size(), 1u);
  EXPECT_EQ(one(PilotRegistrationPanel)->getX(), 86);
  EXPECT_EQ(one(PilotRegistrationPanel)->getY(), 70);

  // Cancel: the main menu and the title logo return, the registration goes.
  ASSERT_TRUE(player->waitFor(974));
  ASSERT_TRUE(player->click(974));
  steps(60);
  EXPECT_TRUE(actorsOf(PilotRegistrationPanel).empty());
  EXPECT_TRUE(actorsOf(972).empty());
  EXPECT_EQ(actorsOf(StartMenuPanel).size(), 1u);
  EXPECT_EQ(actorsOf(TitleLogo).size(), 1u);
  EXPECT_FALSE(attr("TUTORIAL").toBool());
}
