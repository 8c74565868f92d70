/*
 * Holds the achievements' texts as one constant table and turns a row into the title to display. A
 * caller takes the whole table or looks up one row by its id, then passes the row to titleOf. The
 * table itself does not change: a row only points at its counter, and the number is read from the
 * game attributes each time a title is built. Building a title can also write to the game
 * attributes, for the rows that ask for it.
 */
#include "scripts/achievements/AchievementTable.h"

#include <array>

#include "orlinth/behavior/Script.h"
#include "scripts/GameAttributes.h"

namespace scripts::achievements {

namespace {

// The rows follow the order of Ids in AchievementIds.h, with the award for the other 50 last;
// nothing here checks that, so a change to one list has to be made in the other. In a row with a
// null counter the next two fields are not used, since titleOf returns before it reads them. In a
// row with a counter the title ends in an opening bracket and titleEnd closes it: "Nice [" and
// "x]" around a counter that reads as 2 give "Nice [2x]".
constexpr std::array<TableRow, 51> kRows = {{
    {ga::AchThinker, "Thinker", nullptr, false, "", "Think for a while in a Turn"},
    {ga::AchKnowTheSaying, "You know the saying [", &ga::AchKnowTheSayingNum, true, "x]",
     "Destroy 3 or more enemies with a single blow, 3 times"},
    {ga::AchDontTrust, "I don't trust banks", nullptr, false, "", "Have a balance of 3.000 or more scraps on the Ship"},
    {ga::AchSafeMoney, "Safe money", nullptr, false, "", "Have a balance of 4.000 or more scraps in the Bank"},
    {ga::AchHardLife, "It's a hard life", nullptr, false, "", "Have a negative balance of scraps at the Bank"},
    {ga::AchComboSpree, "Combo Spree!", nullptr, false, "", "Make 30 or more Reputation Combos"},
    {ga::AchGamePlus, "''+1''", nullptr, false, "", "Do a New Game plus with the same pilot"},
    {ga::AchDefeatMothership, "To the Bastards!", nullptr, false, "", "Defeat a mothership!"},
    {ga::AchSecondMothership, "Let's drink this victory!", nullptr, false, "", "Defeat the SECOND mothership!!"},
    {ga::AchThirdMothership, "Winning is the new normal", nullptr, false, "", "Defeat the THIRD mothership!!!"},
    {ga::AchVandrelixManeuver, "The real Vandrelix Maneuver", nullptr, false, "",
     "Defeat a mothership using the ejection explosion"},
    {ga::AchKilledDragon, "No mercy", nullptr, false, "", "Defeat a mothership killing the Dragon"},
    {ga::AchNotKilledDragon, "They also love Elixir", nullptr, false, "", "Defeat a mothership without killing the Dragon"},
    {ga::AchEquipAll, "Magnum Opus", nullptr, false, "", "Equip all the Slots of a ship"},
    {ga::AchCompleteUpgrades, "Pimp my ship", nullptr, false, "", "Complete all upgrades on one ship"},
    {ga::AchPassZelvina, "But can you sing like her?!", nullptr, false, "",
     "Pass Zelvina Quostad's score of 75.000 reputation"},
    {ga::AchTrap, "It's a Trap!", nullptr, false, "", "Take damage in an Event"},
    {ga::AchFixAtBlackmarket, "Do you have skull stickers?", nullptr, false, "",
     "Fix or Reinforce your ship on a black market"},
    {ga::AchDagger, "The Dagger", nullptr, false, "", "Unlock the Dagger"},
    {ga::AchStaff, "The Staff", nullptr, false, "", "Unlock the Staff"},
    {ga::AchKnight, "The Knight", nullptr, false, "", "Unlock the legendary ship, the Knight"},
    {ga::AchFullFleet, "Full Fleet!", nullptr, false, "", "Find all the blueprints of the ships"},
    {ga::AchKoolCode, "Kool code", nullptr, false, "", "Do the famous code, on the right place"},
    {ga::AchReadManual, "Student", nullptr, false, "", "Read the manual"},
    {ga::AchBasicTraining, "Rookie", nullptr, false, "", "Finish the basic training"},
    {ga::AchRankFive, "Drunk Jumper", nullptr, false, "", "Reach reputation Rank 5"},
    {ga::AchFinishHard, "Doable", nullptr, false, "", "Finish a game mode on Hard"},
    {ga::AchWinBets, "Poker face", nullptr, false, "", "Win a Bet on the Reputation Bets mode"},
    {ga::AchClearingJump, "Nice [", &ga::ClearingJump, false, "x]", "Clear a jump of enemies 3 times"},
    {ga::AchTurnClearingJump, "Feels goood", nullptr, false, "", "Clear a jump of enemies on the first turn"},
    {ga::AchMultEnemiesExplosion, "Fireworks", nullptr, false, "", "Take out multiple enemies using a Explosion!"},
    {ga::AchMultEnemiesExpNine, "Is it New Year already? [", &ga::AchMultEnemiesExplNumber, true, "x]",
     "Take out multiple enemies using a Explosion, 9 times!"},
    {ga::AchHoldFinger, "Holding the Finger?", nullptr, false, "", "Survive a jump without firing a shot"},
    {ga::AchWithoutScraps, "Ooops!", nullptr, false, "", "Use a weapon that uses scraps without having enough scraps"},
    {ga::AchWithoutUpgrading, "Skillful", nullptr, false, "", "Complete a run without upgrading at all"},
    {ga::AchSosCalls, "Handy...", nullptr, false, "", "Attend to 16 SOS calls"},
    {ga::AchInvestigateSignals, "Curious", nullptr, false, "", "Investigate 16 Unidentified signals"},
    {ga::AchShopping, "Shoooppiiing!!!", nullptr, false, "", "Visit 32 space stations"},
    {ga::AchNotCheating, "I'm not cheating", nullptr, false, "", "Pick up Scrap during the end of a jump"},
    {ga::AchEjectSafe, "Better safe than sorry", nullptr, false, "", "Eject the ship in a dangerous situation, with low hull"},
    {ga::AchAlmostThere, "Almost There!", nullptr, false, "", "Die 7 jumps or less away from a mothership (Original mode)"},
    {ga::AchMovementCombos, "faster than light [", &ga::AchMovementCombosNumb, true, "x]",
     "Make 4 or more movement combos, 9 times"},
    {ga::AchJumpSeven, "In a hurry!", nullptr, false, "", "Jump 7 jump points at once and survive"},
    {ga::AchJumpSevenDmg, "Invictus", nullptr, false, "", "Make 7 jumps without taking any damage"},
    {ga::AchBitesDust, "Another bites the space dust", nullptr, false, "", "Destroy 99 or more enemy drones"},
    {ga::AchDefeatMinNormal, "The F-Type", nullptr, false, "", "Reach 75.000 REP in 16 min or less on Normal, Original mode"},
    {ga::AchDefeatMinHard, "The FH-Type", nullptr, false, "", "Reach 75.000 REP in 16 min or less on Hard, Original mode"},
    {ga::AchDefeatMinNew, "Tolvaren", nullptr, false, "", "Reach 150.000 REP in 9 min or less in a New game+"},
    {ga::AchShoppingTime, "Wasn't me at the bar!", nullptr, false, "", "Spend a lot of time upgrading in a Station..."},
    {ga::AchPurpleDeath, "Purple death [", &ga::AchPurpleDeathNum, true, "x]", "Destroy 9 enemy drones using Toxic damage"},
    {ga::AchLegendJumper, "Legend of the Zevaviv Araror [", &ga::LegendDrunkNumber, false, "/50]",
     "Get all the achievements for FAR DRIFT: Fleet gambit!"},
}};

}  // namespace

// A view of the table, not a copy; the rows last as long as the program, so the span and pointers
// into it stay valid.
std::span<const TableRow> table() { return kRows; }

// Goes through the rows in order and returns a pointer into the table, which the caller must not
// delete. The whole id has to match, so "ach_jump_seven" does not find the row of
// "ach_jump_seven_dmg".
const TableRow* find(std::string_view id) {
  for (const TableRow& r : kRows)
    if (r.flag.name() == id) return &r;
  // Callers must test for this null before they pass the row on: titleOf takes a reference.
  return nullptr;
}

// Reads the counter at the moment of the call, so a title that was built earlier does not follow
// later changes; build it again to show the new count.
std::string titleOf(const TableRow& row) {
  if (!row.counter) return std::string(row.title);
  const ga::Number& counter = *row.counter;
  // The write comes before the read below, so the title shows the stored number. An unset counter
  // of "You know the saying [" thus becomes 0 and shows as zero. Rows without the rewrite, such as
  // "Nice [", leave the attribute alone, and an unset counter there gives "Nice [nullx]".
  if (row.rewriteCounter) ga::setNumber(counter, orlinth::Script::asNumber(ga::get(counter)));
  const rt::Value v = ga::get(counter);
  // An unset counter reads as the text "null".
  const std::string shown = v.isNull() ? std::string("null") : v.toString();
  // The two halves are string views, which cannot be joined to a string with +, so each is made a
  // string first.
  return std::string(row.title) + shown + std::string(row.titleEnd);
}

}  // namespace scripts::achievements
