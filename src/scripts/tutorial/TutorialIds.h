#pragma once
// Ids of the game data that the training names, and its parts: the slides each part shows and where it leads.
#include "scripts/ResourceIds.h"

namespace scripts::tutorial {

// Actor types.
constexpr int ResetTrainingButton = res::actor::ResetTrainingButton, PauseStatusPanel = res::actor::PauseStatusPanel;
// Group: the pieces that the slide keys nudge.
constexpr int PanelButtons = res::group::PanelButtons;
// Sounds.
constexpr int ClickSound = res::sound::ClickSound, JumpStartSound = res::sound::JumpStartSound,
              DeniedSound = res::sound::DeniedSound, MenuOpenSound = res::sound::MenuOpenSound;
// Fonts.
constexpr int TitleFont = res::font::TitleFont, TooltipFont = res::font::TooltipFont;
// Scenes.
constexpr int CombatScene = res::scene::CombatScene, StationScene = res::scene::JumpGateStoreScene,
              StartMenuScene = res::scene::StartMenu, TutorialScene = res::scene::Tutorial,
              TutorialEndScene = res::scene::TutorialEND;

// One part of the training: its slides, its slide actor, the part that follows and the scene it leads to.
struct Part {
  const char* name;
  int first, last;
  int slideActor;
  const char* next;
  int nextScene;
  double fadeOut, fadeIn;  // seconds
};
inline constexpr Part Parts[] = {
    {"part1", 0, 22, res::actor::TutorialSlidesPart1, "part2", TutorialScene, 1, 0.5},
    {"part2", 23, 41, res::actor::TutorialSlidesPart2, "part3", CombatScene, 1, 1},
    {"part3", 42, 47, res::actor::TutorialSlidesPart3, "part4", CombatScene, 1, 1},
    {"part4", 48, 61, res::actor::TutorialSlidesPart4, "end", StationScene, 1, 1},
};
// The extra scrap of the station visit after the fourth part.
constexpr double StationScrap = 999;

}  // namespace scripts::tutorial
