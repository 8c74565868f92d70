#pragma once
// The engine booted headless on the game data of the build (assets next to the test programs), on the
// framework's headless clock. Frames are run with platform::Lib::advance.
#include <gtest/gtest.h>

#include <memory>

#include "EngineStatics.h"
#include "app/DefaultAssetLibrary.h"
#include "orlinth/Data.h"
#include "orlinth/Engine.h"
#include "orlinth/Input.h"
#include "orlinth/models/Scene.h"
#include "platform/Assets.h"
#include "platform/Lib.h"
#include "platform/tween/Actuate.h"
#include "scripts/MyAssets.h"
#include "TestPaths.h"

using namespace orlinth;

struct GameBoot : ::testing::Test {
  void SetUp() override {
    root = support::startHeadless(1088, 672, 2, "2x");
    platform::Assets::initialize(
        std::make_shared<app::DefaultAssetLibrary>(app::DefaultAssetLibrary::Options{FD_BUILD_DIR, {}}));
    engine = std::make_unique<Engine>(root, EngineOptions{true, false});
  }
  void TearDown() override {
    engine.reset();
    support::resetEngineStatics();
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

