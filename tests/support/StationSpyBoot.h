#pragma once
// The station scene (scene 1) booted headless for the radar, the events box and the rescue, with the scene's own
// behaviours switched off and a recorder in place of "JumpGate and Store", so that a test sees exactly what the
// pieces under test do and say.
#include <memory>
#include <string>
#include <vector>

#include "RoutesBoot.h"
#include "LiveActors.h"
#include "orlinth/behavior/Behavior.h"
#include "orlinth/behavior/SceneScript.h"
#include "orlinth/models/SoundChannel.h"
#include "orlinth/models/Sound.h"

// Stands in for a scene behaviour: records every message said or shouted to it.
struct SceneSpy : orlinth::SceneScript {
  explicit SceneSpy(std::vector<std::string>* log) : log(log) {}
  void forwardMessage(const std::string& m) override { log->push_back(m); }
  std::vector<std::string>* log;
};

struct StationSpyBoot : RoutesBoot {
  static constexpr int StationScene = 1, CombatScene = 0;

  // Enters the station with the attributes, silences its own behaviours and puts the recorder in. The attributes
  // are set again after the load: the station's own landing (the open panel, the dialog) does not hold here.
  void enterStation(const Attrs& attrs = {}) {
    enter(StationScene, attrs);
    spyOnScene("JumpGate and Store");
    set(attrs);
  }
  void spyOnScene(const std::string& name) {
    for (const auto& b : engine->tables.behaviors->behaviors()) b->enabled = false;
    auto b = std::make_shared<orlinth::Behavior>(rt::Value(), engine.get(), 990001, name, "", true, false,
                                                 orlinth::AttributeMap{}, "scene", false);
    b->script = std::make_shared<SceneSpy>(&said);
    b->script->wrapper = b;
    engine->tables.behaviors->add(b);
  }
  int count(const std::string& message) const {
    int n = 0;
    for (const auto& m : said) n += m == message;
    return n;
  }
  // The sound last started on a channel (-1: none since quiet()).
  int clip(int channel) const { return lastClip(*engine, channel); }
  void quiet() {
    silenceChannels(*engine);
  }
  // Points at the middle of the actor and clicks there, as a player does.
  void clickOn(const orlinth::ActorPtr& a) {
    ASSERT_TRUE(a);
    clickAt(a->getX() + a->getWidth() / 2, a->getY() + a->getHeight() / 2);
  }
  void clickAt(double x, double y) {
    if (!input) input = std::make_unique<InputDriver>();
    input->moveTo(x, y);
    input->frames(3);
    input->click(x, y);
    input->frames(2);
  }
  void pointAt(double x, double y) {
    if (!input) input = std::make_unique<InputDriver>();
    input->moveTo(x, y);
    input->frames(2);
  }
  void TearDown() override {
    input.reset();
    RoutesBoot::TearDown();
  }
  std::unique_ptr<InputDriver> input;
  std::vector<std::string> said;
};
