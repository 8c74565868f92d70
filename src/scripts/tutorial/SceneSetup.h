#pragma once
// The scene-start routines that the ship select, manual and training scenes share: the volumes from the options,
// the bloom-and-sharpen post-processing and the clean-up of flags an interrupted scene can leave set.
#include <memory>

#include "orlinth/graphics/shaders/StockShaders.h"

namespace scripts::scenesetup {

// Master volume "Global Volume" / 100, channels 0 and 1 "Music Volume" / 100, channels 2 to 30 "Sounds Volume" /
// 100; channel 31 is left alone and an unset attribute counts as 0.
void applyVolumes();

// Clears the engine's shaders; with "Shaders on_off" true builds the menu screens' bloom and sharpen and returns the
// bloom, else returns null.
std::shared_ptr<orlinth::BloomShader> applyBloomAndSharpen();

// The jump-sound window "jumping" is only ever open for a moment: a scene left in the middle of a jump leaves it
// set, and every later jump would go silent. Scenes clear it when they start.
void clearInterruptedJump();

}  // namespace scripts::scenesetup
