// The board roster's data file: the shipped table against the stand-in data, and the faults a damaged table is
// reported with.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "../support/CombatBoot.h"
#include "orlinth/io/Xml.h"
#include "scripts/combat/BoardRoster.h"

using scripts::BoardRoster;
using scripts::RosterCell;
using scripts::RosterStep;

namespace {

// Feeds the roster parser a small text table and checks the steps it yields, then damages that
// table one place at a time and checks the reported fault. The fixture text, the id check and the
// file name go into each parse together, so the expected messages depend on the fixture's exact
// lines. The last test leaves the fixture and reads the table loaded with the game data.
const char* const kFile = "fixture/roster.txt";

// Takes the place of the game data's type lookup. Ids outside these three, such as 13 and 999, are
// unknown to the parser, which the fault cases rely on.
bool fixtureType(int id) { return id == 12 || id == 18 || id == 65; }

// Shared by all nine lane boards. Its lanes cover a plain value, an unchanged lane, a two-way
// choice, a choice on S and a pick from a list, so level 1 alone exercises each form.
const char* const kLaneBody =
    "lane | first type | second type | shield | count\n"
    "A | Drone | 12 | true | 1\nB | - | - | - | 0\nC | 65 or 18 | 12 | false or true | S<=2: 1; else 2\n"
    "D | one of 12, 18, 65, Drone | 12 | false | 4\n\n";

// A small roster: every board a lane table of drones, but level 6, which rolls.
std::string fixture() {
  std::string text = "# fixture\n[names]\nDrone = 12\n\n";
  const char* lanes[] = {"level 1", "level 2",  "level 3", "level 4",   "level 5",
                         "level 7", "level 8+", "boss",    "final_boss"};
  for (const char* board : lanes) text += std::string("[") + board + "]\n" + kLaneBody;
  // The second R1 row leaves "drawn as" blank and so reuses the roll drawn in the row above; the
  // row marked "-" depends on no roll. Level 6 comes last in the text, out of board order.
  text +=
      "[level 6]\nroll | drawn as | attribute | roll 1 | roll 2 | roll 3\n"
      "R1 | S<=2: 1 or 2; else random 1-3 | _EnemiesA | 12 | 18 | S<=2: 65; else (S<=4: 12; else 18)\n"
      "R1 | | _EnemiesA2 | 12 | 12 | 12\n"
      "- | | _EnemieAShield | true | |\n"
      "R2 | random 1-3 | _EnemiesD2 | 18 | 18 | 65\n"
      "counts | 1 | 2 | 3 | 4 or 3\n";
  return text;
}

// Changes the first match only, so a lane edit lands in level 1 although the body is repeated.
// Text that is not found throws, otherwise a mistyped case would parse an undamaged fixture.
std::string replaced(std::string text, const std::string& what, const std::string& with) {
  const size_t at = text.find(what);
  if (at == std::string::npos) throw std::logic_error("the fixture has no \"" + what + "\"");
  return text.replace(at, what.size(), with);
}

// Returns the message of the parser's DataError, or "(no error)" when the text parses, which then
// fails the caller's search with a readable result. Any other exception passes through and fails
// the test.
std::string errorOf(const std::string& text) {
  try {
    BoardRoster::parse(text, kFile, fixtureType);
  } catch (const orlinth::DataError& e) {
    EXPECT_EQ(e.file(), kFile);
    return e.what();
  }
  return "(no error)";
}

}  // namespace

TEST(BoardRoster, FixtureReadsIntoStepsInFileOrder) {
  const BoardRoster roster = BoardRoster::parse(fixture(), kFile, fixtureType);
  using K = RosterStep::Kind;
  // Level 1: lane A's three writes, lane B unchanged, C's and D's writes, then the counts.
  const auto& level1 = roster.steps(BoardRoster::Level1);
  // Three writes each for lanes A, C and D, none for B, and one counts step: 3 + 0 + 3 + 3 + 1 =
  // 10.
  ASSERT_EQ(level1.size(), 10u);
  EXPECT_EQ(level1[0].kind, K::Write);
  EXPECT_EQ(level1[0].cells[0].kind, RosterCell::Kind::Type);
  EXPECT_EQ(level1[0].cells[0].value, 12) << "a name of [names] stands for its id";
  EXPECT_EQ(level1[2].slot, RosterStep::Slot::Shield);
  // Lanes are numbered from 0, so 2 is lane C, whose writes directly follow A's.
  EXPECT_EQ(level1[3].lane, 2) << "lane B writes nothing";
  EXPECT_EQ(level1[3].cells[0].kind, RosterCell::Kind::Coin);
  EXPECT_EQ(level1[6].cells[0].kind, RosterCell::Kind::OneOf);
  EXPECT_EQ(level1[9].kind, K::Counts);
  ASSERT_EQ(level1[9].cells.size(), 4u);
  // The counts step holds one cell per lane, so index 2 is lane C's count, the choice on S.
  EXPECT_EQ(level1[9].cells[2].kind, RosterCell::Kind::Sub);
  EXPECT_EQ(level1[9].cells[2].value, 2);

  const auto& level6 = roster.steps(BoardRoster::Level6);
  // A row that draws gives two steps, Roll then ByRoll; a row reusing the roll gives ByRoll alone,
  // and the "-" row a plain Write. The draw has to precede the steps that read it.
  const K kinds[] = {K::Roll, K::ByRoll, K::ByRoll, K::Write, K::Roll, K::ByRoll, K::Counts};
  ASSERT_EQ(level6.size(), std::size(kinds));
  for (size_t i = 0; i < level6.size(); ++i) EXPECT_EQ(level6[i].kind, kinds[i]) << "step " << i;
  // R1's draw is "S<=2: 1 or 2; else random 1-3": the operands keep the written order, the first
  // branch and then the else branch.
  const RosterCell& drawn = level6[0].cells[0];
  ASSERT_EQ(drawn.kind, RosterCell::Kind::Sub);
  EXPECT_EQ(drawn.operands[0].kind, RosterCell::Kind::Coin);
  EXPECT_EQ(drawn.operands[1].kind, RosterCell::Kind::Random13);
  // Step 1 is the _EnemiesA row and its cell 2 the "roll 3" column, whose else branch is itself a
  // choice on S.
  const RosterCell& nested = level6[1].cells[2];
  ASSERT_EQ(nested.kind, RosterCell::Kind::Sub);
  EXPECT_EQ(nested.operands[1].kind, RosterCell::Kind::Sub) << "a bracketed choice nests";
}

TEST(BoardRoster, BadDataNamesTheFileTheLineAndTheFault) {
  struct Case {
    const char* what;
    std::string from, to;
    const char* message;
  };
  // Each case makes a single edit, and its message is the part that must appear, from the place
  // down to the quoted cell. Some edits break two rules: renaming [level 8+] to [level 7] also
  // leaves level 8+ missing, yet the repeated board is what gets reported.
  const Case cases[] = {
      {"unknown id", "A | Drone | 12 | true | 1", "A | Drone | 999 | true | 1",
       "fixture/roster.txt: line 7: [level 1] lane A, second type: the cell \"999\" names actor type 999, which the "
       "game data does not have"},
      {"unknown name", "A | Drone | 12 | true | 1", "A | Drones | 12 | true | 1",
       "line 7: [level 1] lane A, first type: the cell \"Drones\" names \"Drones\", which is neither"},
      {"unknown id in names", "Drone = 12", "Drone = 13", "line 3: the cell \"13\" names actor type 13"},
      {"missing column", "A | Drone | 12 | true | 1", "A | Drone | 12 | 1",
       "line 7: [level 1] lane A has 4 cells; the row takes 5"},
      {"missing roll column", "R1 | | _EnemiesA2 | 12 | 12 | 12", "R1 | | _EnemiesA2 | 12 | 12",
       "[level 6] row \"R1\" has 5 cells; the row takes 6"},
      {"dangling or", "C | 65 or 18 |", "C | 65 or |",
       "[level 1] lane C, first type: the cell \"65 or\" lacks a value"},
      {"choice without colon", "S<=2: 1; else 2", "S<=2 1; else 2",
       "lane C, count: the cell \"S<=2 1; else 2\" lacks \":\""},
      {"unclosed bracket", "(S<=4: 12; else 18)", "(S<=4: 12; else 18", "lacks \")\" at its end"},
      {"boolean as type", "A | Drone | 12 | true | 1", "A | true | 12 | true | 1",
       "lane A, first type: the cell \"true\" names \"true\""},
      {"number as shield", "A | Drone | 12 | true | 1", "A | Drone | 12 | 1 | 1",
       "lane A, shield: the cell \"1\" has \"1\" where true or false belongs"},
      {"text as count", "A | Drone | 12 | true | 1", "A | Drone | 12 | true | many",
       "lane A, count: the cell \"many\" has \"many\" where a number belongs"},
      {"odd character", "counts | 1 | 2 | 3 | 4 or 3", "counts | 1 | 2 | 3 | 4 ~ 3", "unexpected character '~'"},
      {"other random", "random 1-3 | _EnemiesD2", "random 1-4 | _EnemiesD2", "draws other than random 1-3"},
      {"lanes out of order", "B | - | - | - | 0", "D | - | - | - | 0", "has lane \"D\" where lane B belongs"},
      {"roll out of order", "R2 | random 1-3", "R3 | random 1-3", "the roll \"R3\" is not R2"},
      {"unknown attribute", "_EnemiesD2", "_EnemiesE2", "\"_EnemiesE2\" is not a lane attribute"},
      {"wrong columns", "roll | drawn as | attribute | roll 1 | roll 2 | roll 3", "roll | attribute | roll 1",
       "[level 6] opens with the columns \"roll | attribute | roll 1\""},
      {"no counts", "counts | 1 | 2 | 3 | 4 or 3\n", "", "[level 6] has no counts row"},
      {"unknown board", "[level 8+]", "[level 9]", "[level 9] is not a board"},
      {"board twice", "[level 8+]", "[level 7]", "the board [level 7] is given twice"},
      {"missing board", std::string("[level 8+]\n") + kLaneBody, "", "the board [level 8+] is missing"},
      {"names line", "Drone = 12", "Drone 12", "line 3: [names] has \"Drone 12\""},
  };
  for (const Case& c : cases) {
    const std::string message = errorOf(replaced(fixture(), c.from, c.to));
    EXPECT_NE(message.find(c.message), std::string::npos) << c.what << ": " << message;
    // A reverse search limited to position 0 matches only at the start, so the message has to open
    // with the file name.
    EXPECT_EQ(message.rfind(kFile, 0), 0u) << c.what << ": " << message;
  }
}

// Landing on a board loads the game data first, so that the roster is read against real actor
// types instead of the fixture's three.
TEST_F(CombatBoot, ShippedRosterReadsAgainstTheGameData) {
  land();
  const BoardRoster& roster = BoardRoster::current();
  for (int b = 0; b < BoardRoster::BoardCount; ++b) {
    const auto& steps = roster.steps(static_cast<BoardRoster::Board>(b));
    // Must stop the test on an empty list, because back() on an empty vector is undefined.
    ASSERT_FALSE(steps.empty()) << "board " << b;
    EXPECT_EQ(steps.back().kind, RosterStep::Kind::Counts) << "board " << b << " writes its counts last";
  }
  // Compares addresses, not contents: a second call has to hand out the same object.
  EXPECT_EQ(&BoardRoster::current(), &roster) << "the roster is read once per data load";
}
