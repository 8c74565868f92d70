#pragma once
// Ids of the game data that the training names, and its parts: the slides each part shows and where it leads.
namespace scripts::tutorial {

// Actor types.
constexpr int ResetTrainingButton = 958, PauseStatusPanel = 734;
// Group: the pieces that the slide keys nudge.
constexpr int PanelButtons = 11;
// Sounds.
constexpr int ClickSound = 97, JumpStartSound = 142, DeniedSound = 574, MenuOpenSound = 623;
// Fonts.
constexpr int TitleFont = 135, TooltipFont = 593;
// Scenes.
constexpr int CombatScene = 0, StationScene = 1, StartMenuScene = 4, TutorialScene = 12, TutorialEndScene = 13;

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
    {"part1", 0, 22, 950, "part2", TutorialScene, 1, 0.5},
    {"part2", 23, 41, 952, "part3", CombatScene, 1, 1},
    {"part3", 42, 47, 954, "part4", CombatScene, 1, 1},
    {"part4", 48, 61, 956, "end", StationScene, 1, 1},
};
// The extra scrap of the station visit after the fourth part.
constexpr double StationScrap = 999;

}  // namespace scripts::tutorial
