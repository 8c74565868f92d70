#include "scripts/achievements/Design_536_536_achievements.h"

namespace scripts {

using Self = Design_536_536_achievements;

RT_REGISTER {
  orlinth::ScriptClass<Self>()
      .behavior(Self::BEHAVIOR_ID, Self::NAME)
      .event("ach_almost_there", &Self::unlock)
      .event("ach_basic_training", &Self::unlock)
      .event("ach_dagger", &Self::unlock)
      .event("ach_defeat_mothership", &Self::unlock)
      .event("ach_dont_trust", &Self::unlock)
      .event("ach_finish_hard", &Self::unlock)
      .event("ach_fix_at_blackmarket", &Self::unlock)
      .event("ach_full_fleet", &Self::unlock)
      .event("ach_game_plus", &Self::unlock)
      .event("ach_hard_life", &Self::unlock)
      .event("ach_jump_seven", &Self::unlock)
      .event("ach_jump_seven_dmg", &Self::unlock)
      .event("ach_killed_dragon", &Self::unlock)
      .event("ach_knight", &Self::unlock)
      .event("ach_kool_code", &Self::unlock)
      .event("ach_not_killed_dragon", &Self::unlock)
      .event("ach_pass_zelvina", &Self::unlock)
      .event("ach_rank_five", &Self::unlock)
      .event("ach_read_manual", &Self::unlock)
      .event("ach_second_mothership", &Self::unlock)
      .event("ach_shopping_time", &Self::unlock)
      .event("ach_sos_calls", &Self::unlock)
      .event("ach_staff", &Self::unlock)
      .event("ach_third_mothership", &Self::unlock)
      .event("ach_trap", &Self::unlock)
      .event("ach_vandrelix_maneuver", &Self::unlock)
      .event("ach_without_upgrading", &Self::unlock);
}

}  // namespace scripts
