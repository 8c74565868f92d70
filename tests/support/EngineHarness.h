#pragma once
// An engine on the framework's headless stage and clock, without game data: the per-scene tables made empty and
// an empty scene record, so that logic steps run. Frames are run with platform::Lib::advance.
#include <memory>

#include "EngineStatics.h"
#include "orlinth/Engine.h"
#include "orlinth/Input.h"
#include "orlinth/models/Scene.h"
#include "platform/Lib.h"
#include "platform/tween/Actuate.h"
#include "scripts/MyAssets.h"

struct EngineHarness {
  EngineHarness() {
    root = support::startHeadless(1088, 672, 2, "2x");  // the game's drawing scale in its window
    engine = support::bareEngine(root);
  }
  ~EngineHarness() {
    engine.reset();
    support::resetEngineStatics();
  }
  orlinth::Engine& operator*() { return *engine; }
  orlinth::Engine* operator->() { return engine.get(); }

  std::shared_ptr<platform::Sprite> root;
  std::unique_ptr<orlinth::Engine> engine;
};
