#pragma once
// The process-wide state that engine tests change, put back in one place: the game's and the engine's settings,
// every mutable static of the engine, its models and its script API, the headless stage, tweens, input, the loaded
// data, the asset registry, the game model and the game's cached tables. Every harness starts from it and ends
// with it, so a static added to the engine is reset for all of them at once (add it here and to the leak test in
// tests/engine/EngineStaticsTest.cpp).
#include <memory>
#include <string>

#include "orlinth/Engine.h"
#include "platform/display/Sprite.h"

namespace support {

// Puts every such static back as a fresh program has it (the game's settings applied). Call once the harness's
// engine is gone.
void resetEngineStatics();

// Resets the statics, then opens a headless stage of width x height screen pixels at 65 frames a second with the
// engine drawing at `scale` from the `imageBase` folder; returns a sprite on the stage for the engine's root.
std::shared_ptr<platform::Sprite> startHeadless(int width, int height, double scale, const std::string& imageBase);

// An engine on `root` that loads no game data and no scene: its per-scene tables made empty and an empty scene
// record (id 0), so that logic steps run.
std::unique_ptr<orlinth::Engine> bareEngine(const std::shared_ptr<platform::Sprite>& root);

}  // namespace support
