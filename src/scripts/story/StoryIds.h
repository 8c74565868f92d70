#pragma once
// The ids of the game data that the story and result scenes name: scenes, actor types, sounds and fonts.
namespace scripts::story {

// Scenes.
constexpr int CombatScene = 0, DiedScene = 3, StartMenuScene = 4, LogoScene = 5, WonScene = 6, BossEntryScene = 8,
              IntroScene = 9, ComicScene = 10, CreditsScene = 14;

// Actor types.
constexpr int LogoSplash = 151, IntroBackdrop = 875, LorePicture = 877, LoreText = 879, ComicPanel = 910,
              ComicBalloon = 912, KillerPicture = 991;

// Sounds.
constexpr int IntroMusic = 881, ComicMusic = 914, BannerSound = 917, MoveSound = 580, HyperJumpSound = 577;

// Fonts.
constexpr int EndingTitleFont = 788, ReportFont = 789, EndingSubtextFont = 790;

}  // namespace scripts::story
