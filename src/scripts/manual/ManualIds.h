#pragma once
// Ids of the game data that the manual names: its page, buttons and tab, sounds and scenes.
namespace scripts::manual {

// Actor types.
constexpr int ManualPage = 920, BannerLabel = 706, OpenManualButton = 948;
constexpr int ChapterButton2 = 946, ChapterButton3 = 934, ChapterButton6 = 936, ChapterButton12 = 938,
              ChapterButton19 = 930, ChapterButton27 = 922, ChapterButton28 = 924, ChapterButton31 = 932;
constexpr int CloseButton = 940, NextButton = 942, PreviousButton = 944;
// Sounds.
constexpr int BannerSound = 917, PageFlipSound1 = 926, PageFlipSound2 = 927, PageFlipSound3 = 928,
              PageFlipSound4 = 929;
// Scenes.
constexpr int StartMenuScene = 4;
constexpr const char* ManualSceneName = "ManualScene";
// The pages: 0 to LastPage.
constexpr int LastPage = 32;

}  // namespace scripts::manual
