#pragma once
// The game booted headless on the stand-in data, on one of the menu-like scenes (ship select, manual, training),
// with fixture game attributes, driven by real input through SDL's queue in 10 ms steps.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "GameBoot.h"
#include "InputDriver.h"
#include "LiveActors.h"
#include "orlinth/behavior/BehaviorManager.h"
#include "orlinth/behavior/Script.h"
#include "orlinth/models/Actor.h"

struct MenuSceneBoot : GameBoot {
  using Attrs = std::vector<std::pair<std::string, rt::Value>>;
  std::unique_ptr<InputDriver> input;

  void SetUp() override {
    GameBoot::SetUp();
    orlinth::Script::seedRandom(1234);
    input = std::make_unique<InputDriver>();
  }
  void TearDown() override {
    input.reset();
    GameBoot::TearDown();
  }
  // Sets the attributes (the options off and silent unless given), then shows the scene.
  void go(int scene, const Attrs& attrs = {}) {
    orlinth::Script::setGameAttribute("Shaders on_off", false);
    for (const auto& [name, value] : attrs) orlinth::Script::setGameAttribute(name, value);
    ASSERT_TRUE(switchTo(scene)) << "scene " << scene << " did not load";
  }
  void steps(int n) { input->frames(n); }
  // Steps until the condition holds: the steps it took, or -1 after `limit`.
  int stepsUntil(const std::function<bool()>& done, int limit) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return i;
      input->frame();
    }
    return done() ? limit : -1;
  }
  // A click as a player makes it: move there, press, release, a step each.
  void clickAt(double x, double y) {
    input->moveTo(x, y);
    input->frame();
    input->mouseDown(x, y);
    input->frame();
    input->mouseUp(x, y);
    input->frame();
  }
  // Presses and releases a control's key, a step each.
  void tapKey(const std::string& control) {
    input->downControl(control);
    input->frame();
    input->upControl(control);
    input->frame();
  }
  int sceneID() const { return engine->scene ? engine->scene->ID : -1; }
  // The scene a switch is under way to, or -1.
  int leavingFor() const { return engine->leave ? engine->sceneToEnter : -1; }
  static rt::Value attr(const std::string& name) { return orlinth::Script::getGameAttribute(name); }
  static void attrSet(const std::string& name, const rt::Value& v) { orlinth::Script::setGameAttribute(name, v); }
  // The live actors of a type.
  static std::vector<orlinth::ActorPtr> liveOfType(int type) { return aliveOfType(type); }
  // The scene's behaviour script of that name, as its class; null when absent.
  template <class T>
  T* sceneScript(const std::string& name) const {
    auto b = engine->tables.behaviors ? engine->tables.behaviors->find(name) : nullptr;
    return b && b->script ? static_cast<T*>(b->script.get()) : nullptr;
  }
};
