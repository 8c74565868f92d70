#include "scripts/achievements/AchievementTable.h"

#include <array>

#include "orlinth/behavior/Script.h"
#include "scripts/GameAttributes.h"

namespace scripts::achievements {

namespace {

constexpr std::array<TableRow, 51> kRows = {{
    {"ach_thinker", "Thinker", "", false, "", "Think for a while in a Turn"},
    {"ach_know_the_saying", "You know the saying [", "ach_know_the_saying_num", true, "x]",
     "Destroy 3 or more enemies with a single blow, 3 times"},
    {"ach_dont_trust", "I don't trust banks", "", false, "", "Have a balance of 3.000 or more scraps on the Ship"},
    {"ach_safe_money", "Safe money", "", false, "", "Have a balance of 4.000 or more scraps in the Bank"},
    {"ach_hard_life", "It's a hard life", "", false, "", "Have a negative balance of scraps at the Bank"},
    {"ach_combo_spree", "Combo Spree!", "", false, "", "Make 30 or more Reputation Combos"},
    {"ach_game_plus", "''+1''", "", false, "", "Do a New Game plus with the same pilot"},
    {"ach_defeat_mothership", "To the Bastards!", "", false, "", "Defeat a mothership!"},
    {"ach_second_mothership", "Let's drink this victory!", "", false, "", "Defeat the SECOND mothership!!"},
    {"ach_third_mothership", "Winning is the new normal", "", false, "", "Defeat the THIRD mothership!!!"},
    {"ach_vandrelix_maneuver", "The real Vandrelix Maneuver", "", false, "",
     "Defeat a mothership using the ejection explosion"},
    {"ach_killed_dragon", "No mercy", "", false, "", "Defeat a mothership killing the Dragon"},
    {"ach_not_killed_dragon", "They also love Elixir", "", false, "", "Defeat a mothership without killing the Dragon"},
    {"ach_equip_all", "Magnum Opus", "", false, "", "Equip all the Slots of a ship"},
    {"ach_complete_upgrades", "Pimp my ship", "", false, "", "Complete all upgrades on one ship"},
    {"ach_pass_zelvina", "But can you sing like her?!", "", false, "",
     "Pass Zelvina Quostad's score of 75.000 reputation"},
    {"ach_trap", "It's a Trap!", "", false, "", "Take damage in an Event"},
    {"ach_fix_at_blackmarket", "Do you have skull stickers?", "", false, "",
     "Fix or Reinforce your ship on a black market"},
    {"ach_dagger", "The Dagger", "", false, "", "Unlock the Dagger"},
    {"ach_staff", "The Staff", "", false, "", "Unlock the Staff"},
    {"ach_knight", "The Knight", "", false, "", "Unlock the legendary ship, the Knight"},
    {"ach_full_fleet", "Full Fleet!", "", false, "", "Find all the blueprints of the ships"},
    {"ach_kool_code", "Kool code", "", false, "", "Do the famous code, on the right place"},
    {"ach_read_manual", "Student", "", false, "", "Read the manual"},
    {"ach_basic_training", "Rookie", "", false, "", "Finish the basic training"},
    {"ach_rank_five", "Drunk Jumper", "", false, "", "Reach reputation Rank 5"},
    {"ach_finish_hard", "Doable", "", false, "", "Finish a game mode on Hard"},
    {"ach_win_bets", "Poker face", "", false, "", "Win a Bet on the Reputation Bets mode"},
    {"ach_clearing_jump", "Nice [", "clearing_jump", false, "x]", "Clear a jump of enemies 3 times"},
    {"ach_turn_clearing_jump", "Feels goood", "", false, "", "Clear a jump of enemies on the first turn"},
    {"ach_mult_enemies_explosion", "Fireworks", "", false, "", "Take out multiple enemies using a Explosion!"},
    {"ach_mult_enemies_exp_nine", "Is it New Year already? [", "ach_mult_enemies_expl_number", true, "x]",
     "Take out multiple enemies using a Explosion, 9 times!"},
    {"ach_hold_finger", "Holding the Finger?", "", false, "", "Survive a jump without firing a shot"},
    {"ach_without_scraps", "Ooops!", "", false, "", "Use a weapon that uses scraps without having enough scraps"},
    {"ach_without_upgrading", "Skillful", "", false, "", "Complete a run without upgrading at all"},
    {"ach_sos_calls", "Handy...", "", false, "", "Attend to 16 SOS calls"},
    {"ach_investigate_signals", "Curious", "", false, "", "Investigate 16 Unidentified signals"},
    {"ach_shopping", "Shoooppiiing!!!", "", false, "", "Visit 32 space stations"},
    {"ach_not_cheating", "I'm not cheating", "", false, "", "Pick up Scrap during the end of a jump"},
    {"ach_eject_safe", "Better safe than sorry", "", false, "", "Eject the ship in a dangerous situation, with low hull"},
    {"ach_almost_there", "Almost There!", "", false, "", "Die 7 jumps or less away from a mothership (Original mode)"},
    {"ach_movement_combos", "faster than light [", "ach_movement_combos_numb", true, "x]",
     "Make 4 or more movement combos, 9 times"},
    {"ach_jump_seven", "In a hurry!", "", false, "", "Jump 7 jump points at once and survive"},
    {"ach_jump_seven_dmg", "Invictus", "", false, "", "Make 7 jumps without taking any damage"},
    {"ach_bites_dust", "Another bites the space dust", "", false, "", "Destroy 99 or more enemy drones"},
    {"ach_defeat_min_normal", "The F-Type", "", false, "", "Reach 75.000 REP in 16 min or less on Normal, Original mode"},
    {"ach_defeat_min_hard", "The FH-Type", "", false, "", "Reach 75.000 REP in 16 min or less on Hard, Original mode"},
    {"ach_defeat_min_new", "Tolvaren", "", false, "", "Reach 150.000 REP in 9 min or less in a New game+"},
    {"ach_shopping_time", "Wasn't me at the bar!", "", false, "", "Spend a lot of time upgrading in a Station..."},
    {"ach_purple_death", "Purple death [", "ach_purple_death_num", true, "x]", "Destroy 9 enemy drones using Toxic damage"},
    {"ach_legend_jumper", "Legend of the Zevaviv Araror [", "legend_drunk_number", false, "/50]",
     "Get all the achievements for FAR DRIFT: Fleet gambit!"},
}};

}  // namespace

std::span<const TableRow> table() { return kRows; }

const TableRow* find(std::string_view id) {
  for (const TableRow& r : kRows)
    if (r.id == id) return &r;
  return nullptr;
}

std::string titleOf(const TableRow& row) {
  if (row.counter.empty()) return std::string(row.title);
  const std::string key(row.counter);
  if (row.rewriteCounter) ga::setNumber(key, orlinth::Script::asNumber(ga::get(key)));
  const rt::Value v = ga::get(key);
  // An unset counter reads as the text "null".
  const std::string shown = v.isNull() ? std::string("null") : v.toString();
  return std::string(row.title) + shown + std::string(row.titleEnd);
}

}  // namespace scripts::achievements
