/*
 * Turns each achievement event into a flag among the game attributes. The handlers do nothing but
 * pass their id to unlock, which holds the one rule: write only if the flag is not true yet. The
 * object keeps no state of its own, so what is unlocked lives entirely in the game attributes.
 */
#include "scripts/achievements/Achievements.h"

#include "scripts/GameAttributes.h"

namespace scripts {

using Self = Achievements;

// The id is plain text used as the attribute's key, so a misspelt one still compiles and sets a
// different attribute.
void Self::unlock(const char* id) {
  if (!ga::isTrue(id)) ga::set(id, rt::Value(true));
}

void Self::_customEvent_ach_thinker() { unlock("ach_thinker"); }
void Self::_customEvent_ach_defeat_min_normal() { unlock("ach_defeat_min_normal"); }
void Self::_customEvent_ach_defeat_min_hard() { unlock("ach_defeat_min_hard"); }
void Self::_customEvent_ach_defeat_min_new() { unlock("ach_defeat_min_new"); }
// No counting happens here: the first event sets the flag, even where the achievement's
// description asks for several times, as this one does with 3.
void Self::_customEvent_ach_know_the_saying() { unlock("ach_know_the_saying"); }
void Self::_customEvent_ach_clearing_jump() { unlock("ach_clearing_jump"); }
void Self::_customEvent_ach_turn_clearing_jump() { unlock("ach_turn_clearing_jump"); }
void Self::_customEvent_ach_bites_dust() { unlock("ach_bites_dust"); }
void Self::_customEvent_ach_not_cheating() { unlock("ach_not_cheating"); }
void Self::_customEvent_ach_win_bets() { unlock("ach_win_bets"); }
void Self::_customEvent_ach_hold_finger() { unlock("ach_hold_finger"); }
void Self::_customEvent_ach_eject_safe() { unlock("ach_eject_safe"); }
void Self::_customEvent_ach_movement_combos() { unlock("ach_movement_combos"); }
void Self::_customEvent_ach_without_scraps() { unlock("ach_without_scraps"); }
void Self::_customEvent_ach_purple_death() { unlock("ach_purple_death"); }
void Self::_customEvent_ach_combo_spree() { unlock("ach_combo_spree"); }
void Self::_customEvent_ach_mult_enemies_explosion() { unlock("ach_mult_enemies_explosion"); }
void Self::_customEvent_ach_mult_enemies_exp_nine() { unlock("ach_mult_enemies_exp_nine"); }
void Self::_customEvent_ach_shopping() { unlock("ach_shopping"); }
void Self::_customEvent_ach_safe_money() { unlock("ach_safe_money"); }
void Self::_customEvent_ach_equip_all() { unlock("ach_equip_all"); }
void Self::_customEvent_ach_complete_upgrades() { unlock("ach_complete_upgrades"); }

RT_REGISTER { orlinth::ScriptClass<Self>().unlisted(Self::NAME); }

}  // namespace scripts
