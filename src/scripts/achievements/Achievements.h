#pragma once
// The scene's achievements behaviour as far as the combat and the store need it: one event per achievement, each setting the
// game attribute of its id to true the first time; repeated events change nothing more. No scene carries it
// yet: the achievements subsystem attaches it and adds the counting and the unlock notice.
#include "orlinth/behavior/ScriptClass.h"

namespace scripts {

class Achievements : public orlinth::SceneScriptOf<Achievements> {
public:
  static constexpr const char* NAME = "Achievements";

  ORLINTH_EVENT(ach_thinker);
  ORLINTH_EVENT(ach_defeat_min_normal);
  ORLINTH_EVENT(ach_defeat_min_hard);
  ORLINTH_EVENT(ach_defeat_min_new);
  ORLINTH_EVENT(ach_know_the_saying);
  ORLINTH_EVENT(ach_clearing_jump);
  ORLINTH_EVENT(ach_turn_clearing_jump);
  ORLINTH_EVENT(ach_bites_dust);
  ORLINTH_EVENT(ach_not_cheating);
  ORLINTH_EVENT(ach_win_bets);
  ORLINTH_EVENT(ach_hold_finger);
  ORLINTH_EVENT(ach_eject_safe);
  ORLINTH_EVENT(ach_movement_combos);
  ORLINTH_EVENT(ach_without_scraps);
  ORLINTH_EVENT(ach_purple_death);
  ORLINTH_EVENT(ach_combo_spree);
  ORLINTH_EVENT(ach_mult_enemies_explosion);
  ORLINTH_EVENT(ach_mult_enemies_exp_nine);
  ORLINTH_EVENT(ach_shopping);
  ORLINTH_EVENT(ach_safe_money);
  ORLINTH_EVENT(ach_equip_all);
  ORLINTH_EVENT(ach_complete_upgrades);

  // Sets the game attribute of that achievement id to true unless it is true already.
  static void unlock(const char* id);
};

}  // namespace scripts
