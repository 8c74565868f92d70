#pragma once
// The game booted headless on the stand-in data, landed at the jump-gate station (scene 1) with fixture game
// attributes and stepped on the framework's headless clock; the saves go to a scratch folder of the test.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "GameBoot.h"
#include "LiveActors.h"
#include "orlinth/behavior/BehaviorManager.h"
#include "orlinth/behavior/Script.h"
#include "orlinth/models/Actor.h"
#include "orlinth/models/Sound.h"
#include "orlinth/models/SoundChannel.h"
#include "scripts/station/Design_354_354_JumpGateandStore.h"

struct StationBoot : GameBoot {
  using Attrs = std::vector<std::pair<std::string, rt::Value>>;
  using Station = scripts::Design_354_354_JumpGateandStore;

  void SetUp() override {
    saves = std::filesystem::temp_directory_path() /
            ("fd-station-" + std::to_string(::getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(saves);
    std::filesystem::create_directories(saves);
    ::setenv("XDG_DATA_HOME", saves.c_str(), 1);
    GameBoot::SetUp();
    orlinth::Script::seedRandom(4321);
  }
  void TearDown() override {
    GameBoot::TearDown();
    std::error_code ec;
    std::filesystem::remove_all(saves, ec);
  }

  // A quiet landing's attributes (no event, not the run's first station, plain space, no shaders), then the given ones, then
  // the station scene; its start runs during the load.
  void land(const Attrs& attrs = {}) {
    const Attrs quiet = {{"TUTORIAL", false},       {"Event Type", "null"}, {"Event Name", "null"},
                         {"Amount of JUMPS", 3},    {"Did Event", true},    {"Shaders on_off", false},
                         {"BossAmbient", "null"},   {"Rank", 1},            {"Scrap Bank", 0},
                         {"Game MODE", "original"}, {"CurrentJumpList", 0}, {"Dificulty Level", 1}};
    for (const auto& [name, value] : quiet) orlinth::Script::setGameAttribute(name, value);
    orlinth::Script::setGameAttribute("Jump Point List 0", rt::Value(list({"normal", "normal", "normal", "normal",
                                                                            "normal", "normal", "normal", "normal"})));
    for (const auto& [name, value] : attrs) orlinth::Script::setGameAttribute(name, value);
    ASSERT_TRUE(switchTo(1)) << "the station scene did not load";
  }
  // Runs logic steps of 10 ms.
  void steps(int n) {
    for (int i = 0; i < n; ++i) platform::Lib::advance(10);
  }
  void ms(int milliseconds) { steps(milliseconds / 10); }

  // Throws when the scene did not load: the test fails, the test program goes on with the next one.
  Station& station() {
    auto b = engine->tables.behaviors ? engine->tables.behaviors->find(Station::NAME) : nullptr;
    if (!b || !b->script) throw std::runtime_error("JumpGate and Store is not attached");
    return *std::static_pointer_cast<Station>(b->script);
  }
  static rt::Value attr(const std::string& name) { return orlinth::Script::getGameAttribute(name); }
  static double num(const std::string& name) { return orlinth::Script::asNumber(attr(name)); }
  static std::string text(const std::string& name) { return attr(name).toString(); }
  static void set(const Attrs& attrs) {
    for (const auto& [name, value] : attrs) orlinth::Script::setGameAttribute(name, value);
  }

  // The live actors of a type, in creation order.
  std::vector<orlinth::ActorPtr> actorsOf(int type) const { return liveActorsOf(*engine, type); }
  // The sound last started on a channel (-1: none since quiet()).
  int clip(int channel) const { return lastClip(*engine, channel); }
  void quiet() {
    silenceChannels(*engine);
  }
  // The caption a "Label" behaviour holds.
  static std::string caption(const orlinth::ActorPtr& a) {
    if (!a) return "<no actor>";
    const rt::Value held = a->getValue("Label", "_Text");
    return held.isText() ? held.text() : a->getActorValue("text").toString();
  }
  static rt::ListPtr list(std::initializer_list<rt::Value> items) {
    auto l = rt::newList();
    for (const auto& v : items) l->items.push_back(v);
    return l;
  }

  std::filesystem::path saves;
};
