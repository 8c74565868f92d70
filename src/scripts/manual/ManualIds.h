#pragma once
// Ids of the game data that the manual names: its page, buttons and tab, sounds and scenes.
#include "scripts/ResourceIds.h"

namespace scripts::manual {

// Actor types.
constexpr int ManualPage = res::actor::ManualPage, BannerLabel = res::actor::BannerLabel,
              OpenManualButton = res::actor::OpenManualButton;
constexpr int ChapterButton2 = res::actor::ManualChapterButton2, ChapterButton3 = res::actor::ManualChapterButton3,
              ChapterButton6 = res::actor::ManualChapterButton6, ChapterButton12 = res::actor::ManualChapterButton12,
              ChapterButton19 = res::actor::ManualChapterButton19, ChapterButton27 = res::actor::ManualChapterButton27,
              ChapterButton28 = res::actor::ManualChapterButton28, ChapterButton31 = res::actor::ManualChapterButton31;
constexpr int CloseButton = res::actor::ManualCloseButton, NextButton = res::actor::ManualNextButton,
              PreviousButton = res::actor::ManualPreviousButton;
// Sounds.
constexpr int BannerSound = res::sound::BannerSound, PageFlipSound1 = res::sound::PageFlipSound1,
              PageFlipSound2 = res::sound::PageFlipSound2, PageFlipSound3 = res::sound::PageFlipSound3,
              PageFlipSound4 = res::sound::PageFlipSound4;
// Scenes.
constexpr int StartMenuScene = res::scene::StartMenu;
constexpr const char* ManualSceneName = "ManualScene";
// The pages: 0 to LastPage.
constexpr int LastPage = 32;

}  // namespace scripts::manual
