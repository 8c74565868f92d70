#pragma once
// The game booted headless on the stand-in data with a save folder of its own, landed on the start screen (scene 4)
// with fixture game attributes, and stepped on the framework's headless clock in 10 ms logic steps.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "GameBoot.h"
#include "InputDriver.h"
#include "LiveActors.h"
#include "MenuPlayer.h"
#include "orlinth/behavior/BehaviorManager.h"
#include "orlinth/behavior/Script.h"
#include "orlinth/models/Actor.h"
#include "platform/store/SharedObject.h"

struct MenuBoot : GameBoot {
  using Attrs = std::vector<std::pair<std::string, rt::Value>>;

  void SetUp() override {
    namespace fs = std::filesystem;
    saves = fs::temp_directory_path() / ("fd-menus-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(saves);
    fs::create_directories(saves);
    ::setenv("XDG_DATA_HOME", saves.c_str(), 1);
    GameBoot::SetUp();
    orlinth::Script::seedRandom(1234);
    input = std::make_unique<InputDriver>();
    player = std::make_unique<MenuPlayer>(*input);
  }
  void TearDown() override {
    player.reset();
    input.reset();
    GameBoot::TearDown();
    std::filesystem::remove_all(saves);
  }

  // Sets the game attributes, then enters the start screen.
  void enter(const Attrs& attrs = {}) {
    for (const auto& [name, value] : attrs) orlinth::Script::setGameAttribute(name, value);
    ASSERT_TRUE(switchTo(4)) << "the start screen did not load";
  }
  // Writes the attributes into the save slot as a save of the game would.
  static void saveSlot(const Attrs& attrs) {
    auto slot = platform::SharedObject::getLocal("mySave");
    for (const auto& [name, value] : attrs) slot->data->set(rt::Value(name), value);
    slot->flush();
  }
  static rt::Value saved(const std::string& name) {
    return platform::SharedObject::getLocal("mySave")->data->get(rt::Value(name));
  }
  void steps(int n) { input->frames(n); }
  static rt::Value attr(const std::string& name) { return orlinth::Script::getGameAttribute(name); }
  static void set(const std::string& name, const rt::Value& v) { orlinth::Script::setGameAttribute(name, v); }

  // The live actors of a type, in creation order.
  std::vector<orlinth::ActorPtr> actorsOf(int type) const { return aliveActorsOf(*engine, type); }
  orlinth::ActorPtr one(int type) const {
    auto all = actorsOf(type);
    if (all.size() != 1) throw std::runtime_error("expected one live actor of type " + std::to_string(type) +
                                                  ", found " + std::to_string(all.size()));
    return all.front();
  }
  // The script of the actor's behaviour of that name.
  template <class T>
  static T& script(const orlinth::ActorPtr& a, const std::string& behaviour) {
    auto b = a && a->behaviors ? a->behaviors->find(behaviour) : nullptr;
    if (!b || !b->script) throw std::runtime_error("no behaviour " + behaviour);
    return static_cast<T&>(*b->script);
  }
  template <class T>
  T& sceneScript(const std::string& behaviour) {
    auto b = engine->tables.behaviors ? engine->tables.behaviors->find(behaviour) : nullptr;
    if (!b || !b->script) throw std::runtime_error("no scene behaviour " + behaviour);
    return static_cast<T&>(*b->script);
  }
  // Opens the main menu with a key and waits for its buttons.
  void openMenu() { ASSERT_TRUE(player->openMainMenu()) << "the main menu did not open"; }

  std::filesystem::path saves;
  std::unique_ptr<InputDriver> input;
  std::unique_ptr<MenuPlayer> player;
};
