#pragma once
// An engine on the framework's headless stage and clock, without game data: the per-scene tables made empty and
// an empty scene record, so that logic steps run. Frames are run with platform::Lib::advance.
#include <memory>

#include "orlinth/Engine.h"
#include "orlinth/Input.h"
#include "orlinth/models/Scene.h"
#include "platform/Lib.h"
#include "platform/tween/Actuate.h"
#include "scripts/MyAssets.h"

struct EngineHarness {
  EngineHarness() {
    scripts::MyAssets::resetSettings();
    orlinth::Engine::SCALE = 2;  // the game's drawing scale in its window
    orlinth::Engine::IMG_BASE = "2x";
    platform::Lib::createHeadless(1088, 672, 65.0);
    orlinth::Engine::stage = platform::Lib::stage().get();
    root = platform::Sprite::create();
    platform::Lib::current()->addChild(root);
    orlinth::EngineOptions options;
    options.loadGameData = false;
    options.loadFirstScene = false;
    engine = std::make_unique<orlinth::Engine>(root, options);
    engine->resetPerSceneTables();
    engine->scene = std::make_shared<orlinth::Scene>(0, "test");
  }
  ~EngineHarness() {
    engine.reset();
    platform::tween::Actuate::reset();
    platform::Lib::shutdown();
    orlinth::Input::reset();
    orlinth::Engine::stage = nullptr;
    orlinth::Engine::SCALE = 1;
    scripts::MyAssets::resetSettings();
  }
  orlinth::Engine& operator*() { return *engine; }
  orlinth::Engine* operator->() { return engine.get(); }

  std::shared_ptr<platform::Sprite> root;
  std::unique_ptr<orlinth::Engine> engine;
};
