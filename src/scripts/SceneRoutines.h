#pragma once
// Routines the game's scenes share: the post-processing chain that follows the option "Shaders on_off", the
// saved-volume set-up, and the save with its feedback (the saved icon, or the could-not-save notice). They keep no
// state; a scene keeps what they hand back (its bloom shader, its saved flag). The saves of the game with that
// feedback go through routines::save (the station's run and the start screen's too), but for the options' save
// (options::saveOptions), which shows the could-not-save notice itself when the write fails and sets no time limit
// on its answer; the background music sets the master volume itself.
//
//   _Bloom = routines::applyShaders(routines::ResultShaders);        // in a scene's _customEvent_ApplyShaders
//   routines::applySavedVolumes();                                   // at a scene's start
//   routines::save(100, [this](bool ok) { put(_saved, "_saved", true); });   // a scene's _customEvent_save
#include <functional>
#include <memory>

#include "orlinth/graphics/shaders/StockShaders.h"
#include "runtime/Value.h"

namespace scripts::routines {

// One scene's chain: the bloom's three multipliers, then a sharpen of that amount before it (0: none) and a grain
// after it.
struct ShaderSet {
  double lowMultiplier, mediumMultiplier, highMultiplier;
  double sharpen;
  bool grain;
};
// Scenes 3, 6, 14 (result and credits screens); 8 sharpens more; 9 adds grain; 10 is the bloom alone.
inline constexpr ShaderSet ResultShaders{0.002, 0.007, 0.008, 0.1, false};
inline constexpr ShaderSet BossEntryShaders{0.002, 0.007, 0.008, 0.2, false};
inline constexpr ShaderSet IntroShaders{0.001, 0.004, 0.007, 0.1, true};
inline constexpr ShaderSet ComicShaders{0.001, 0.004, 0.007, 0.0, false};

// Clears the engine's full-screen passes; then, while "Shaders on_off" is true, builds the chain (sharpen, bloom,
// grain as the set says) and enables it. The bloom it made, or null when the option is off.
std::shared_ptr<orlinth::BloomShader> applyShaders(const ShaderSet& set);

// Master volume "Global Volume" / 100, channels 0 and 1 "Music Volume" / 100, channels 2 to 30 "Sounds Volume" /
// 100; channel 31 keeps its own. An unset volume counts as 0. `afterMusic` runs between the music and the sounds.
void applySavedVolumes(const std::function<void()>& afterMusic = {});

// How long a save may stay unanswered before the scene treats it as failed (ms).
inline constexpr double SaveAnswerLimitMs = 3000;

// The attribute map a save writes, made when it writes (a copy of the whole game state); none: the game attributes
// themselves.
using SaveContents = std::function<rt::MapPtr()>;

// Writes every game attribute (or the caller's contents) to the slot "mySave" after delayMs (0: at once), then shows
// the saved icon (850) at (485, 5) or the notice (804) "[COULD NOT SAVE GAME]" at (380, 20), sliding to (380, 35), on
// the layer "ship_stats" (or the layers the caller names), and calls done with the outcome. A save that has not
// answered after SaveAnswerLimitMs counts as failed; a late answer then changes nothing. The delayed steps are the
// scene's tasks: they end with the scene.
inline constexpr const char* FeedbackLayer = "ship_stats";
void save(double delayMs, std::function<void(bool saved)> done = {}, const char* iconLayer = FeedbackLayer,
          const char* noticeLayer = FeedbackLayer, SaveContents contents = {});

// The feedback pieces alone.
void showSavedIcon(const char* layer = FeedbackLayer);
void showCouldNotSave(const char* layer = FeedbackLayer);

// The call that writes the slot: Script::saveGame (Script::saveGameFrom the caller's contents) unless a test
// puts in another (null: the engine's call again).
using Saver = std::function<void(const rt::Value& callback)>;
void useSaver(Saver saver);

}  // namespace scripts::routines
