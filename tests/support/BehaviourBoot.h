#pragma once
// The game data booted headless on a quiet scene, with a way to attach one of the generic behaviours to an actor
// or to the scene with attribute values, as the game data would.
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "GameBoot.h"
#include "InputDriver.h"
#include "orlinth/behavior/Behavior.h"
#include "orlinth/behavior/BehaviorManager.h"
#include "orlinth/behavior/Script.h"
#include "orlinth/models/Actor.h"

struct BehaviourBoot : GameBoot {
  // (field, kind, value as the data writes it)
  using Values = std::vector<std::tuple<std::string, std::string, std::string>>;
  static constexpr int QuietScene = 15;
  static constexpr int PlainActor = 706;

  void SetUp() override {
    GameBoot::SetUp();
    input = std::make_unique<InputDriver>();
    ASSERT_TRUE(switchTo(QuietScene));
  }
  void TearDown() override {
    input.reset();
    GameBoot::TearDown();
  }

  template <class S>
  std::shared_ptr<S> attach(const orlinth::ActorPtr& a, const Values& values = {}) {
    orlinth::AttributeMap m;
    int id = 0;
    for (const auto& [field, kind, value] : values)
      m.set(field, std::make_shared<orlinth::Attribute>(id++, field, field, rt::Value(value), kind));
    auto b = std::make_shared<orlinth::Behavior>(a ? rt::Value(a->self()) : rt::Value(), engine.get(), S::BEHAVIOR_ID,
                                                 S::NAME, S::CLASS_NAME, true, false, m, a ? "actor" : "scene", false);
    if (a) a->addBehavior(b);
    else engine->tables.behaviors->add(b);
    b->initScript();
    return std::static_pointer_cast<S>(b->script);
  }
  orlinth::ActorPtr actorAt(double x, double y) {
    return orlinth::Script::createRecycledActorOnLayer(orlinth::Script::getActorType(PlainActor), x, y, 1, "front");
  }
  // Logic steps of 10 ms.
  void steps(int n) {
    for (int i = 0; i < n; ++i) input->frame(10);
  }
  std::unique_ptr<InputDriver> input;
};
