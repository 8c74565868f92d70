#pragma once
// The 51 achievement ids and the resources the achievements use. An id is at once the key of the achievement's
// flag (a boolean game attribute), the suffix of its unlock event "_customEvent_<id>" and its Steam id.
#include <array>
#include <string_view>

#include "scripts/GameAttributes.h"
#include "scripts/ResourceIds.h"

namespace scripts::achievements {

// The 50 ordinary achievements, in the unlock behaviour's declaration order (also the statistics list's order).
#define FD_ORDINARY_ACHIEVEMENTS(X)                                                                                \
  X(ach_thinker) X(ach_know_the_saying) X(ach_dont_trust) X(ach_safe_money) X(ach_hard_life) X(ach_combo_spree)     \
  X(ach_game_plus) X(ach_defeat_mothership) X(ach_second_mothership) X(ach_third_mothership)                        \
  X(ach_vandrelix_maneuver) X(ach_killed_dragon) X(ach_not_killed_dragon) X(ach_equip_all)                          \
  X(ach_complete_upgrades) X(ach_pass_zelvina) X(ach_trap) X(ach_fix_at_blackmarket) X(ach_dagger) X(ach_staff)      \
  X(ach_knight) X(ach_full_fleet) X(ach_kool_code) X(ach_read_manual) X(ach_basic_training) X(ach_rank_five)         \
  X(ach_finish_hard) X(ach_win_bets) X(ach_clearing_jump) X(ach_turn_clearing_jump) X(ach_mult_enemies_explosion)   \
  X(ach_mult_enemies_exp_nine) X(ach_hold_finger) X(ach_without_scraps) X(ach_without_upgrading) X(ach_sos_calls)   \
  X(ach_investigate_signals) X(ach_shopping) X(ach_not_cheating) X(ach_eject_safe) X(ach_almost_there)              \
  X(ach_movement_combos) X(ach_jump_seven) X(ach_jump_seven_dmg) X(ach_bites_dust) X(ach_defeat_min_normal)          \
  X(ach_defeat_min_hard) X(ach_defeat_min_new) X(ach_shopping_time) X(ach_purple_death)

// The award for the other 50.
inline constexpr std::string_view LegendJumper = "ach_legend_jumper";

#define FD_ACHIEVEMENT_TEXT(id) #id,
// Every id, the 50 ordinary ones first, then the award.
inline constexpr std::array<std::string_view, 51> Ids = {FD_ORDINARY_ACHIEVEMENTS(FD_ACHIEVEMENT_TEXT) LegendJumper};
#undef FD_ACHIEVEMENT_TEXT
#define FD_ACHIEVEMENT_FLAG(id) ga::declaredAs<ga::Flag>(#id),
// The achievements' flags, in the order of Ids: a flag is the game attribute of its id.
inline constexpr std::array<ga::Flag, 51> Flags = {FD_ORDINARY_ACHIEVEMENTS(FD_ACHIEVEMENT_FLAG)
                                                       ga::declaredAs<ga::Flag>(LegendJumper)};
#undef FD_ACHIEVEMENT_FLAG
inline constexpr std::size_t OrdinaryCount = 50;

// The unlock counter kept beside the flags.
inline constexpr const ga::Number& UnlockCount = ga::LegendDrunkNumber;

enum : int {
  AchievementRow = res::actor::AchievementRow,  // the icon actor type: a pop-up, or a row of the statistics list
  AchievementSound = res::sound::AchievementSound,
  TooltipFont = res::font::TooltipFont,
  HallHeadingFont = res::font::HallHeadingFont,
  HallListFont = res::font::HallListFont,
  HallOpenSound = res::sound::HallOpenSound,
  BannerSound = res::sound::BannerSound,
  ClickSound = res::sound::ClickSound,
  AlertSound = res::sound::AlertSound,
  PageFlipSound1 = res::sound::PageFlipSound1,
  PageFlipSound2 = res::sound::PageFlipSound2,
  StartMenuScene = res::scene::StartMenu,
  StatisticsScene = res::scene::VuzaDiRidevova,
};

inline constexpr const char* StatisticsSceneName = "Vuza di Ridevova";

}  // namespace scripts::achievements
