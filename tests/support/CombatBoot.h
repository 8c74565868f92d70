#pragma once
// The game booted headless on the stand-in data of the build, landed on the combat board (scene 0) with fixture
// game attributes, and stepped on the framework's headless clock.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "GameBoot.h"
#include "LiveActors.h"
#include "orlinth/behavior/BehaviorManager.h"
#include "orlinth/behavior/Script.h"
#include "orlinth/models/Actor.h"
#include "scripts/combat/Design_67_67_SceneStuff.h"

struct CombatBoot : GameBoot {
  using Attrs = std::vector<std::pair<std::string, rt::Value>>;

  void SetUp() override {
    GameBoot::SetUp();
    orlinth::Script::seedRandom(1234);
  }

  // Sets the game attributes, then loads the combat scene; its landing runs during the load.
  void land(const Attrs& attrs = {}) {
    for (const auto& [name, value] : attrs) orlinth::Script::setGameAttribute(name, value);
    ASSERT_TRUE(switchTo(0)) << "the combat scene did not load";
  }
  // Moves the stage's mouse to a game pixel (through the engine's scale, the root's scale and its letterbox).
  static void pointAt(double gameX, double gameY) {
    const auto s = [](double v) { return v == 0 ? 1.0 : v; };
    platform::Lib::stage()->injectMouse(
        "mouseMove", gameX * orlinth::Engine::SCALE * s(orlinth::Engine::screenScaleX) + orlinth::Engine::screenOffsetX,
        gameY * orlinth::Engine::SCALE * s(orlinth::Engine::screenScaleY) + orlinth::Engine::screenOffsetY);
  }
  // Runs logic steps of 10 ms.
  void steps(int n) {
    for (int i = 0; i < n; ++i) platform::Lib::advance(10);
  }

  // Throws when the scene did not load: the test fails, the test program goes on with the next one.
  scripts::Design_67_67_SceneStuff& stuff() {
    auto b = engine->tables.behaviors ? engine->tables.behaviors->find(scripts::Design_67_67_SceneStuff::NAME) : nullptr;
    if (!b || !b->script) throw std::runtime_error("Scene Stuff is not attached");
    return *std::static_pointer_cast<scripts::Design_67_67_SceneStuff>(b->script);
  }
  static rt::Value attr(const std::string& name) { return orlinth::Script::getGameAttribute(name); }

  // The live actors of a type, in creation order.
  std::vector<orlinth::ActorPtr> actorsOf(int type) const { return liveActorsOf(*engine, type); }
  int layerOf(const std::string& name) const { return engine->getLayer(1, name)->ID; }
  static rt::ListPtr list(std::initializer_list<rt::Value> items) {
    auto l = rt::newList();
    for (const auto& v : items) l->items.push_back(v);
    return l;
  }
};
