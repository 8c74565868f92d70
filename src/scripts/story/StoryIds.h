#pragma once
// The ids of the game data that the story and result scenes name: scenes, actor types, sounds and fonts.
#include "scripts/ResourceIds.h"

namespace scripts::story {

// Scenes.
constexpr int CombatScene = res::scene::CombatScene, DiedScene = res::scene::Died,
              StartMenuScene = res::scene::StartMenu, LogoScene = res::scene::Logo, WonScene = res::scene::WONEnd,
              BossEntryScene = res::scene::EnterBOSS, IntroScene = res::scene::IntroLore,
              ComicScene = res::scene::IntroLore2, CreditsScene = res::scene::CreditsThanks;

// Actor types.
constexpr int LogoSplash = res::actor::LogoSplash, IntroBackdrop = res::actor::IntroBackdrop,
              LorePicture = res::actor::LorePicture, LoreText = res::actor::LoreText,
              ComicPanel = res::actor::ComicPanel, ComicBalloon = res::actor::ComicBalloon,
              KillerPicture = res::actor::KillerPicture;

// Sounds.
constexpr int IntroMusic = res::sound::LoreMusic, ComicMusic = res::sound::ComicMusic,
              BannerSound = res::sound::BannerSound, MoveSound = res::sound::MoveSound,
              HyperJumpSound = res::sound::HyperJumpSound;

// Fonts.
constexpr int EndingTitleFont = res::font::EndingTitleFont, ReportFont = res::font::ReportFont,
              EndingSubtextFont = res::font::EndingSubtextFont;

}  // namespace scripts::story
