#pragma once
// The options area's shared pieces: the ids its panels, buttons and read-outs name, the volumes as the sound
// channels take them, the immediate save of the options, and the hover tip of the read-outs.
#include <string>

#include "orlinth/models/Actor.h"
#include "scripts/GameAttributes.h"
#include "scripts/ResourceIds.h"

namespace orlinth {
class G;
}

namespace scripts::options {

// Actor types.
enum Type : int {
  FloatingNotice = res::actor::FloatingNotice,
  ShipPropertiesButton = res::actor::ShipPropertiesButton,
  ReputationTip = res::actor::ReputationTip,
  ReputationReadout = res::actor::ReputationReadout,
  BannerLabel = res::actor::BannerLabel,
  PauseStatusPanel = res::actor::PauseStatusPanel,
  PanelTabLeft = res::actor::PanelTabLeft,
  PanelTabRight = res::actor::PanelTabRight,
  NoticeLabel = res::actor::NoticeLabel,
  MunitionsReadout = res::actor::MunitionsReadout,
  DistanceReadout = res::actor::DistanceReadout,
  ScrapReadout = res::actor::ScrapReadout,
  ReputationStatusReadout = res::actor::ReputationStatusReadout,
  HullBatteryReadout = res::actor::HullBatteryReadout,
  GlobalVolumeButton = res::actor::GlobalVolumeButton,
  MusicVolumeButton = res::actor::MusicVolumeButton,
  SoundsVolumeButton = res::actor::SoundsVolumeButton,
  ShadersToggleButton = res::actor::ShadersToggleButton,
  FullscreenToggleButton = res::actor::FullscreenToggleButton,
  QuitToStartButton = res::actor::QuitToStartButton,
  QuitToDesktopButton = res::actor::QuitToDesktopButton,
  CloseOptionsButton = res::actor::CloseOptionsButton,
  ShipOptionsButton = res::actor::ShipOptionsButton,
  StartMenuPanel = res::actor::StartMenuPanel,
  SavedIcon = res::actor::SavedIcon,
  SettingsPanel = res::actor::SettingsPanel,
  ResetDataButton = res::actor::ResetDataButton,
  BannerFrame = res::actor::BannerFrame,
  HullIndicator = res::actor::HullIndicator,
  TextPopupLabel = res::actor::TextPopupLabel,
};

enum FontId : int {
  HudFont = res::font::HudFont,
  TitleFont = res::font::TitleFont,
  TooltipFont = res::font::TooltipFont,
  MenuFont = res::font::MenuFont,
  MenuOverFont = res::font::MenuOverFont,
};
enum SoundId : int {
  ClickSound = res::sound::ClickSound,
  HoverSound = res::sound::HoverSound,
  DeniedSound = res::sound::DeniedSound,
  MenuOpenSound = res::sound::MenuOpenSound,
};
enum SceneId : int { StartMenuScene = res::scene::StartMenu };

constexpr const char* StatsLayer = "ship_stats";
constexpr const char* StandbyLayer = "interface_0";
constexpr const char* TipLayer = "interface_2";
constexpr const char* HudLayer = "interface_front";
constexpr const char* MenuLayer = "Layer 0";

constexpr const char* StartMenuName = "Start Menu";
constexpr const char* CombatName = "Combat Scene";
constexpr const char* StationName = "JumpGate Store Scene";
constexpr const char* TutorialName = "Tutorial";

bool inScene(const char* name);

// A volume attribute (percent) as a channel takes it: / 100, held to 0 .. 1 (unset or not a number: 0).
double volumeFraction(const ga::Number& attribute);
// "Global Volume" to the master volume; "Music Volume" to channels 0 and 1; "Sounds Volume" to channels 2 to 30.
void applyMasterVolume();
void applyMusicVolume();
void applySoundsVolume();

// Writes the option attributes (volumes, shaders, full screen) into the save slot at once, and nothing else: an
// option kept even when the game ends before the next whole save, and during the training, whose run is never
// saved. A failed write shows the could-not-save notice.
void saveOptions();

// The status read-outs' hover tip: a black rounded box at `boxAlpha`, as wide as `widthText` in TooltipFont plus
// 5 and `heightLines` font heights high, at (bx, by), then line 1 at (tx, by - fh / 4) and line 2 at
// (tx, by + 1 + fh / 4), in screen coordinates.
struct Tip {
  double bx, by, tx;
  std::string line1, line2, widthText;
  double boxAlpha = 0.9;
};
void drawTip(orlinth::G& g, const Tip& tip);
// TooltipFont's height and a text's width in it, in stage pixels (0 without the font).
double tipFontHeight();
double tipTextWidth(const std::string& text);
// Selects TooltipFont unless it is the context's font already.
void useTipFont(orlinth::G& g);
// "[BEAT " + the bet opponent in upper case + ": " + the top reputation grouped with "." + "]".
std::string betText();

// The attribute's text as the engine's general conversion writes it ("null" when unset).
std::string textOf(const ga::Attribute& attribute);

}  // namespace scripts::options
