#pragma once
// The engine booted headless on the game data of the build (assets next to the test programs), on the
// framework's headless clock. Frames are run with platform::Lib::advance.
#include <gtest/gtest.h>

#include <memory>

#include "app/DefaultAssetLibrary.h"
#include "orlinth/Data.h"
#include "orlinth/Engine.h"
#include "orlinth/Input.h"
#include "orlinth/models/Scene.h"
#include "platform/Assets.h"
#include "platform/Lib.h"
#include "platform/tween/Actuate.h"
#include "scripts/MyAssets.h"

using namespace orlinth;

struct GameBoot : ::testing::Test {
  void SetUp() override {
    scripts::MyAssets::resetSettings();
    Engine::SCALE = 2;
    Engine::IMG_BASE = "2x";
    platform::Lib::createHeadless(1088, 672, 65.0);
    Engine::stage = platform::Lib::stage().get();
    platform::Assets::initialize(
        std::make_shared<app::DefaultAssetLibrary>(app::DefaultAssetLibrary::Options{FD_BUILD_DIR, {}}));
    Data::reset();
    root = platform::Sprite::create();
    platform::Lib::current()->addChild(root);
    engine = std::make_unique<Engine>(root, EngineOptions{true, false});
  }
  void TearDown() override {
    engine.reset();
    Data::reset();
    platform::Assets::reset();
    platform::tween::Actuate::reset();
    platform::Lib::shutdown();
    Input::reset();
    Engine::stage = nullptr;
    Engine::SCALE = 1;
    Engine::paused = false;
    scripts::MyAssets::resetSettings();
  }
  // Runs frames until the engine shows the scene (or gives up after 3 s of frames).
  bool switchTo(int id) {
    engine->enter = nullptr;  // the enter transition of the last switch has no bearing here
    engine->switchScene(id);
    for (int i = 0; i < 200; ++i) {
      platform::Lib::advance(16);
      if (engine->scene && engine->scene->ID == id && !engine->leave) return true;
    }
    return false;
  }
  std::shared_ptr<platform::Sprite> root;
  std::unique_ptr<Engine> engine;
};

