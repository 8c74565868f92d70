/*
 * Brings up the whole engine without a window for one test, lands it on the combat board and gives
 * the test short readers of the result. SetUp builds the stage, the assets and the engine; land()
 * writes game attributes and loads scene 0; steps() then moves the clock, and attr(), actorsOf()
 * and stuff() look at what came of it. Much of this state is static and shared by the process, so
 * TearDown puts it back.
 */
#pragma once
// The game booted headless on the stand-in data of the build, landed on the combat board (scene 0) with fixture
// game attributes, and stepped on the framework's headless clock.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/DefaultAssetLibrary.h"
#include "orlinth/Data.h"
#include "orlinth/Engine.h"
#include "orlinth/Input.h"
#include "orlinth/behavior/BehaviorManager.h"
#include "orlinth/behavior/Script.h"
#include "orlinth/models/Actor.h"
#include "orlinth/models/Scene.h"
#include "platform/Assets.h"
#include "platform/Lib.h"
#include "platform/tween/Actuate.h"
#include "scripts/MyAssets.h"
#include "scripts/combat/Design_67_67_SceneStuff.h"

struct CombatBoot : ::testing::Test {
  using Attrs = std::vector<std::pair<std::string, rt::Value>>;

  // The stage must exist before its pointer is stored and before root is added to it, and the
  // engine is built on root, so the order matters. The fixed seed makes random draws start alike
  // in each test.
  void SetUp() override {
    scripts::MyAssets::resetSettings();
    orlinth::Engine::SCALE = 2;
    orlinth::Engine::IMG_BASE = "2x";
    platform::Lib::createHeadless(1088, 672, 65.0);
    orlinth::Engine::stage = platform::Lib::stage().get();
    platform::Assets::initialize(
        std::make_shared<app::DefaultAssetLibrary>(app::DefaultAssetLibrary::Options{FD_BUILD_DIR, {}}));
    orlinth::Data::reset();
    root = platform::Sprite::create();
    platform::Lib::current()->addChild(root);
    engine = std::make_unique<orlinth::Engine>(root, orlinth::EngineOptions{true, false});
    orlinth::Script::seedRandom(1234);
  }
  // The engine goes first, while the assets and the stage it was built on still exist.
  void TearDown() override {
    engine.reset();
    orlinth::Data::reset();
    platform::Assets::reset();
    platform::tween::Actuate::reset();
    platform::Lib::shutdown();
    orlinth::Input::reset();
    orlinth::Engine::stage = nullptr;
    orlinth::Engine::SCALE = 1;
    orlinth::Engine::paused = false;
    scripts::MyAssets::resetSettings();
  }

  // Sets the game attributes, then loads the combat scene; its landing runs during the load.
  void land(const Attrs& attrs = {}) {
    for (const auto& [name, value] : attrs) orlinth::Script::setGameAttribute(name, value);
    engine->enter = nullptr;
    engine->switchScene(0);
    // At most 200 frames of 16 ms, 3.2 s on the headless clock. The test on leave matters on a
    // repeated landing, where the scene being left has ID 0 as well.
    for (int i = 0; i < 200; ++i) {
      platform::Lib::advance(16);
      if (engine->scene && engine->scene->ID == 0 && !engine->leave) break;
    }
    ASSERT_TRUE(engine->scene && engine->scene->ID == 0) << "the combat scene did not load";
  }
  // Runs logic steps of 10 ms.
  void steps(int n) {
    for (int i = 0; i < n; ++i) platform::Lib::advance(10);
  }

  // Needs a landed scene. The script belongs to that scene's behaviors, so fetch it again after
  // each landing.
  scripts::Design_67_67_SceneStuff& stuff() {
    auto b = engine->behaviors->find(scripts::Design_67_67_SceneStuff::NAME);
    EXPECT_TRUE(b) << "Scene Stuff is not attached";
    return *std::static_pointer_cast<scripts::Design_67_67_SceneStuff>(b->script);
  }
  static rt::Value attr(const std::string& name) { return orlinth::Script::getGameAttribute(name); }

  // The live actors of a type, in creation order.
  std::vector<orlinth::ActorPtr> actorsOf(int type) const {
    std::vector<orlinth::ActorPtr> out;
    for (const auto& a : engine->allActors->values())
      if (a && a->typeID == type && !a->isDead() && !a->recycled) out.push_back(a);
    return out;
  }
  int layerOf(const std::string& name) const { return engine->getLayer(1, name)->ID; }
  static rt::ListPtr list(std::initializer_list<rt::Value> items) {
    auto l = rt::newList();
    for (const auto& v : items) l->items.push_back(v);
    return l;
  }

  std::shared_ptr<platform::Sprite> root;
  std::unique_ptr<orlinth::Engine> engine;
};
