#pragma once
// The game booted headless on the stand-in data of the build, for the run's routes, the radar, the events box and
// the rescue: loads a scene with fixture game attributes and steps it on the framework's headless clock.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "GameBoot.h"
#include "InputDriver.h"
#include "LiveActors.h"
#include "orlinth/behavior/BehaviorManager.h"
#include "orlinth/behavior/Script.h"
#include "orlinth/models/Actor.h"

struct RoutesBoot : GameBoot {
  using Attrs = std::vector<std::pair<std::string, rt::Value>>;

  void SetUp() override {
    GameBoot::SetUp();
    orlinth::Script::seedRandom(4321);
  }

  // Sets the game attributes, then loads the scene.
  void enter(int scene, const Attrs& attrs = {}) {
    set(attrs);
    ASSERT_TRUE(switchTo(scene)) << "scene " << scene << " did not load";
  }
  static void set(const Attrs& attrs) {
    for (const auto& [name, value] : attrs) orlinth::Script::setGameAttribute(name, value);
  }
  // Runs logic steps of 10 ms.
  static void steps(int n) {
    for (int i = 0; i < n; ++i) platform::Lib::advance(10);
  }
  static rt::Value attr(const std::string& name) { return orlinth::Script::getGameAttribute(name); }

  // The scene behaviour's script of that name; throws when the scene has none.
  template <class T>
  T& sceneScript(const std::string& name) {
    auto b = engine->tables.behaviors ? engine->tables.behaviors->find(name) : nullptr;
    if (!b || !b->script) throw std::runtime_error("the scene has no behaviour " + name);
    return *std::static_pointer_cast<T>(b->script);
  }
  // An actor's script of that behaviour name; throws when it has none.
  template <class T>
  static T& actorScript(const orlinth::ActorPtr& a, const std::string& name) {
    auto b = a && a->behaviors ? a->behaviors->find(name) : nullptr;
    if (!b || !b->script) throw std::runtime_error("the actor has no behaviour " + name);
    return *std::static_pointer_cast<T>(b->script);
  }

  // The live actors of a type, in creation order.
  std::vector<orlinth::ActorPtr> actorsOf(int type) const { return liveActorsOf(*engine, type); }
  static orlinth::ActorPtr create(int type, double x, double y, const char* layer) {
    return orlinth::Script::createRecycledActorOnLayer(orlinth::Script::getActorType(type), x, y, 1, layer);
  }
  static rt::ListPtr list(std::initializer_list<rt::Value> items) {
    auto l = rt::newList();
    for (const auto& v : items) l->items.push_back(v);
    return l;
  }
  // A route of n entries, all the same text.
  static rt::ListPtr route(const std::string& entry, int n = 999) {
    auto l = rt::newList();
    for (int i = 0; i < n; ++i) l->items.emplace_back(entry);
    return l;
  }
};
