#pragma once
// The start screen's shared pieces: the ids its panels and buttons name, and the few steps every one of them takes
// the same way (a sound on a channel, a message to every live actor of a type, the caption sent to "Label").
#include <string>

#include "orlinth/behavior/Script.h"
#include "orlinth/models/Actor.h"
#include "runtime/Value.h"
#include "scripts/ResourceIds.h"

namespace orlinth {
class G;
}

namespace scripts::menu {

// Actor types.
enum Type : int {
  TitleLogo = res::actor::TitleLogo,
  EventsBoxText = res::actor::EventsBoxText,
  NoticeLabel = res::actor::NoticeLabel,
  NewPilotButton = res::actor::NewPilotButton,
  StartMenuPanel = res::actor::StartMenuPanel,
  SavedIcon = res::actor::SavedIcon,
  ContinueButton = res::actor::ContinueButton,
  TrainingButton = res::actor::TrainingButton,
  ManualButton = res::actor::ManualButton,
  OptionsButton = res::actor::OptionsButton,
  SettingsPanel = res::actor::SettingsPanel,
  QuitGameButton = res::actor::QuitGameButton,
  HallButton = res::actor::HallButton,
  CreditsButton = res::actor::CreditsButton,
  PilotRegistrationPanel = res::actor::PilotRegistrationPanel,
  ConfirmPilotButton = res::actor::ConfirmPilotButton,
  CancelRegistrationButton = res::actor::CancelRegistrationButton,
  NewGamePanel = res::actor::NewGamePanel,
  OriginalModeButton = res::actor::OriginalModeButton,
  BetsModeButton = res::actor::BetsModeButton,
  EasyModeButton = res::actor::EasyModeButton,
  NormalModeButton = res::actor::NormalModeButton,
  HardModeButton = res::actor::HardModeButton,
  CancelNewGameButton = res::actor::CancelNewGameButton,
  RedTitle = res::actor::RedTitle,
};

// Fonts.
enum FontId : int {
  TitleFont = res::font::TitleFont,
  TooltipFont = res::font::TooltipFont,
  MenuFont = res::font::MenuFont,
  MenuOverFont = res::font::MenuOverFont,
  MenuDimFont = res::font::MenuDimFont,
};

// Sounds.
enum SoundId : int {
  ClickSound = res::sound::ClickSound,
  JumpStartSound = res::sound::JumpStartSound,
  HoverSound = res::sound::HoverSound,
  DeniedSound = res::sound::DeniedSound,
  UnlockSound = res::sound::UnlockSound,
  MenuOpenSound = res::sound::MenuOpenSound,
  TitleSound = res::sound::TitleSound,
  StartMenuMusic = res::sound::StartMenuMusic,
};

// Scenes.
enum SceneId : int {
  StationScene = res::scene::JumpGateStoreScene,
  StartMenuScene = res::scene::StartMenu,
  ShipSelectScene = res::scene::ShipSelectScreen,
  ManualScene = res::scene::ManualScene,
  TutorialScene = res::scene::Tutorial,
  CreditsScene = res::scene::CreditsThanks,
  HallScene = res::scene::VuzaDiRidevova,
};

constexpr const char* SaveSlot = "mySave";
constexpr const char* MenuLayer = "Layer 0";
constexpr const char* StatsLayer = "ship_stats";
// Where every start-screen panel stands.
constexpr double PanelX = 202, PanelY = 146;

void play(int sound, int channel);
void loop(int sound, int channel);

// Says the message, without arguments, to that behaviour of every live actor of the type.
void sayToAll(int type, const char* behaviour, const char* message);
// Recycles every live actor of the type.
void recycleAll(int type);
// The number of live actors of the type.
int countLive(int type);

// An actor of the type from its pool at (x, y) on the layer of that name; null when the type is missing.
orlinth::ActorPtr create(int type, double x, double y, const char* layer);
// The same on the engine's front layer.
orlinth::ActorPtr createInFront(int type, double x, double y);

// Feeds the actor's "Label" its text, font and alignment: vertical middle, then horizontal left when asked.
void label(orlinth::Actor& a, const std::string& text, int font, bool alignLeft, bool alignMiddle = true);

// Hover tips, in screen coordinates: a black rounded box at 65 % opacity as wide as `first` in TooltipFont plus 5
// and `lines` font heights high, then lines of text fully opaque. The context goes back to the actor afterwards.
double tipLineHeight();
void tipBox(orlinth::G& g, double x, double y, const std::string& first, double lines);
void tipText(orlinth::G& g, const std::string& text, double x, double y);
void tipDone(orlinth::G& g, orlinth::Actor& a);

// "Dragons Defeated" holds a number of at least 1: the modes for experienced pilots are open.
bool veteran();

// Leaves for a scene through a fade out and a fade in (seconds, 0xRRGGBB); nothing while a transition runs.
void switchTo(int scene, double fadeOut, int outColor, double fadeIn, int inColor);

// A brightness filter of 100 %: the panel washed to white while it opens and closes.
void brighten(orlinth::Actor& a);

// The whole run of typed text as code points, and back.
std::u32string decodeUtf8(const std::string& s);
std::string encodeUtf8(const std::u32string& s);
// The text of a typed character code: empty for control codes (below 32 and 127 to 159) and for code points no
// text can hold, otherwise the character in UTF-8.
std::string typedText(int charCode);

// A notice on the layer of notices at (380, 20), sliding down to (380, 35).
void notice(const std::string& text);

// Saves every game attribute unless the training runs ("TUTORIAL"), delayMs later, through routines::save (the
// saved icon, or the could-not-save notice for a save that fails or never answers).
void saveUnlessTraining(int delayMs);

}  // namespace scripts::menu
