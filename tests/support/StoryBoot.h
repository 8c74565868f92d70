#pragma once
// The game booted headless on the stand-in data for the story and result scenes: saves in a scratch folder, a
// recording Steam kit, fixture game attributes, and the scene under test entered and stepped on the engine clock.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "GameBoot.h"
#include "LiveActors.h"
#include "orlinth/behavior/BehaviorManager.h"
#include "orlinth/graphics/transitions/Transition.h"
#include "orlinth/behavior/Script.h"
#include "orlinth/models/Actor.h"
#include "orlinth/models/SoundChannel.h"
#include "orlinth/models/Sound.h"
#include "platform/steam/SteamWrap.h"
#include "platform/store/SharedObject.h"
#include "scripts/SceneRoutines.h"

// A Steam client that answers as running (or not) and records what the game sends it.
struct RecordingSteam : platform::steam::SteamKit {
  bool running = true;
  int initialisedWith = -1;
  std::vector<std::pair<std::string, int>> uploads;
  std::vector<std::string> achievements;
  bool init(int appId) override {
    initialisedWith = appId;
    return running;
  }
  bool isSteamRunning() override { return running; }
  void uploadScore(const std::string& board, int score) override { uploads.emplace_back(board, score); }
  bool setAchievement(const std::string& id) override {
    achievements.push_back(id);
    return true;
  }
};

struct StoryBoot : GameBoot {
  using Attrs = std::vector<std::pair<std::string, rt::Value>>;
  std::filesystem::path saves;
  std::shared_ptr<RecordingSteam> steam = std::make_shared<RecordingSteam>();

  void SetUp() override {
    saves = std::filesystem::temp_directory_path() /
            ("fd-story-" + std::to_string(::getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(saves);
    std::filesystem::create_directories(saves);
    ::setenv("XDG_DATA_HOME", saves.c_str(), 1);
    steam = std::make_shared<RecordingSteam>();
    platform::steam::SteamWrap::use(steam);
    GameBoot::SetUp();
    orlinth::Script::seedRandom(99);
  }
  void TearDown() override {
    GameBoot::TearDown();
    platform::steam::SteamWrap::use(nullptr);
    scripts::routines::useSaver(nullptr);
    platform::SharedObject::writeProbe = nullptr;
    std::filesystem::remove_all(saves);
  }

  static void set(const Attrs& attrs) {
    for (const auto& [name, value] : attrs) orlinth::Script::setGameAttribute(name, value);
  }
  static rt::Value attr(const std::string& name) { return orlinth::Script::getGameAttribute(name); }
  // Writes the slot "mySave" holding exactly these fields.
  void writeSave(const Attrs& attrs) {
    auto slot = platform::SharedObject::getLocal("mySave");
    for (const auto& [name, value] : attrs) slot->data->set(rt::Value(name), value);
    slot->flush();
  }
  static rt::MapPtr readSave() { return platform::SharedObject::getLocal("mySave")->data; }
  std::string slotFile() const { return platform::SharedObject::slotPath("mySave"); }

  // Enters the scene and runs to the frame in which it is up; steps are then counted from its load.
  void enter(int id) {
    ASSERT_TRUE(switchTo(id)) << "scene " << id << " did not load";
    now = 0;
  }
  int sceneID() const { return engine->scene ? engine->scene->ID : -1; }
  // Runs 10 ms frames; `each` is called after every one.
  template <class F>
  void run(double ms, F each) {
    for (double t = 0; t < ms; t += 10) {
      platform::Lib::advance(10);
      now += 10;
      each();
    }
  }
  void run(double ms) {
    run(ms, [] {});
  }
  double now = 0;  // ms since the scene under test was entered

  template <class T>
  T* sheet() const {
    auto b = engine->tables.behaviors ? engine->tables.behaviors->find(T::CLASS_NAME + std::string_view("scripts.").size()) : nullptr;
    return b && b->script ? static_cast<T*>(b->script.get()) : nullptr;
  }
  std::vector<orlinth::ActorPtr> actorsOf(int type) const { return liveActorsOf(*engine, type); }
  // The sound resource a channel plays, or -1.
  int playing(int channel) const {
    const auto& c = engine->channels.at(channel);
    return c && c->currentClip ? c->currentClip->ID : -1;
  }
  double volume(int channel) const { return engine->channels.at(channel)->volume; }
};
