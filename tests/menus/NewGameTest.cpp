// The new-game menu: the mode toggles and the difficulty buttons write "Game MODE" and "Dificulty MODE", refuse
// what is locked or not yet possible, and a click on the selected difficulty hands over to the registration.
#include "../support/MenuBoot.h"

using orlinth::Script;

namespace {
constexpr int NewPilotButton = 846, NewGamePanel = 1044, Original = 1048, Bets = 1050, Easy = 1052, Normal = 1054,
              Hard = 1056, PilotRegistrationPanel = 966;
}  // namespace

struct NewGame : MenuBoot {
  void openNewGame(const Attrs& attrs) {
    Attrs all = {{"TUTORIAL DONE", true}};
    all.insert(all.end(), attrs.begin(), attrs.end());
    enter(all);
    openMenu();
    ASSERT_TRUE(player->click(NewPilotButton));
    ASSERT_TRUE(player->waitFor(Original));
  }
  void click(int type) {
    ASSERT_TRUE(player->click(type));
    steps(25);  // past the button's lock
  }
};

TEST_F(NewGame, ModeAndDifficultyClicksWriteTheirAttributes) {
  struct Case {
    double dragons;
    std::vector<int> clicks;
    const char* mode;
    const char* difficulty;
    bool registration;
  };
  const Case cases[] = {
      {0, {Normal}, "null", "normal", false},  // no mode chosen yet: refused
      {0, {Original, Normal}, "original", "normal", true},
      {0, {Original, Bets}, "original", "normal", false},  // bets locked for beginners
      {1, {Bets, Original, Bets}, "bets", "normal", false},
      {0, {Original, Easy}, "original", "easy", false},
      {0, {Original, Easy, Easy}, "original", "easy", true},
      {0, {Original, Hard}, "original", "normal", false},  // hard locked
      {1, {Original, Hard, Easy, Hard, Hard}, "original", "hard", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(&c - cases) + ": " + c.mode + " " + c.difficulty);
    openNewGame({{"Dragons Defeated", c.dragons}, {"Game MODE", "original"}, {"Dificulty MODE", "easy"}});
    EXPECT_EQ(attr("Game MODE").toString(), "null") << "the menu starts with no mode";
    EXPECT_EQ(attr("Dificulty MODE").toString(), "normal");
    for (int type : c.clicks) {
      if (!actorsOf(type).empty()) click(type);
    }
    steps(40);  // a confirmed menu has closed
    EXPECT_EQ(attr("Game MODE").toString(), c.mode);
    EXPECT_EQ(attr("Dificulty MODE").toString(), c.difficulty);
    EXPECT_EQ(actorsOf(PilotRegistrationPanel).size(), c.registration ? 1u : 0u);
    EXPECT_EQ(actorsOf(NewGamePanel).size(), c.registration ? 0u : 1u);
  }
}

TEST_F(NewGame, ARunInProgressAsksTwiceAndEscapeTakesTheQuestionBack) {
  enter({{"TUTORIAL DONE", true}, {"On Going GAME", true}, {"TUTORIAL", true}});
  openMenu();
  ASSERT_TRUE(player->click(NewPilotButton));
  steps(25);
  EXPECT_FALSE(attr("TUTORIAL").toBool());
  EXPECT_TRUE(actorsOf(NewGamePanel).empty());
  input->tapControl("ESC QUIT");
  steps(2);
  ASSERT_TRUE(player->click(NewPilotButton));
  steps(25);
  EXPECT_TRUE(actorsOf(NewGamePanel).empty()) << "Escape made the next click ask again";
  ASSERT_TRUE(player->click(NewPilotButton));
  steps(5);
  EXPECT_EQ(actorsOf(NewGamePanel).size(), 1u);
}

TEST_F(NewGame, WithoutTheTrainingANewPilotIsRefused) {
  enter({{"TUTORIAL DONE", false}, {"Dead Pilots", 3}});
  openMenu();
  ASSERT_TRUE(player->click(NewPilotButton));
  steps(30);
  EXPECT_TRUE(actorsOf(NewGamePanel).empty());
  EXPECT_EQ(actorsOf(NewPilotButton).size(), 1u);
}

// The mode menu has no key: Escape leaves it open with its choice, and only its cancel button closes it.
TEST_F(NewGame, EscapeLeavesTheMenuOpenAndItsCancelButtonClosesIt) {
  constexpr int CancelButton = 1058, StartMenuPanel = 848;
  openNewGame({});
  ASSERT_TRUE(player->click(Original));
  steps(25);
  input->tapControl("ESC QUIT");
  steps(60);
  EXPECT_EQ(actorsOf(NewGamePanel).size(), 1u) << "Escape closed the menu";
  EXPECT_EQ(actorsOf(CancelButton).size(), 1u);
  EXPECT_TRUE(actorsOf(StartMenuPanel).empty());
  EXPECT_EQ(attr("Game MODE").toString(), "original") << "the choice stays";
  ASSERT_TRUE(player->click(CancelButton));
  steps(60);
  EXPECT_TRUE(actorsOf(NewGamePanel).empty());
  EXPECT_EQ(actorsOf(StartMenuPanel).size(), 1u);
  EXPECT_EQ(attr("Game MODE").toString(), "null") << "the choice is dropped";
}
