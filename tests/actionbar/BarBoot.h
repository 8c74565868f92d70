#pragma once
// The combat board booted headless with the action bar of scene 0, landed, and the player ship's "ship properties"
// optionally swapped for a recorder of the messages said to it.
#include <memory>
#include <string>
#include <vector>

#include "../support/CombatBoot.h"
#include "orlinth/behavior/Behavior.h"
#include "orlinth/behavior/BehaviorManager.h"
#include "orlinth/models/Sound.h"
#include "orlinth/models/SoundChannel.h"
#include "orlinth/models/actor/ActorType.h"
#include "orlinth/models/actor/Group.h"
#include "platform/Lib.h"
#include "scripts/behaviours/Design_111_111_Label.h"

// Stands in for "ship properties": records every message said to it.
struct ShipSpy : orlinth::ActorScript {
  ShipSpy(orlinth::ActorPtr a, std::vector<std::string>* log) : ActorScript(std::move(a)), log(log) {}
  void forwardMessage(const std::string& m) override { log->push_back(m); }
  std::vector<std::string>* log;
};

struct BarBoot : CombatBoot {
  // The bar's buttons are one actor type each; the two slot kinds stand for their slots' types (actorsOf).
  static constexpr int MainButton = 79, WaitButton = 81, EjectButton = 538, PropertiesButton = 75;
  static constexpr int SecondaryButton = -1, AccessoryButton = -2;
  static constexpr int SecondaryTypes[] = {77, 536}, AccessoryTypes[] = {189, 532, 534};
  // The actor type of a weapon or accessory slot by its number (1 up).
  static int slotType(int kind, int number) { return kind == SecondaryButton ? SecondaryTypes[number - 1] : AccessoryTypes[number - 1]; }

  // The live actors of a type, or of every slot of a kind.
  std::vector<orlinth::ActorPtr> actorsOf(int type) const {
    if (type != SecondaryButton && type != AccessoryButton) return CombatBoot::actorsOf(type);
    std::vector<orlinth::ActorPtr> out;
    for (int t : type == SecondaryButton ? std::vector<int>(std::begin(SecondaryTypes), std::end(SecondaryTypes))
                                         : std::vector<int>(std::begin(AccessoryTypes), std::end(AccessoryTypes)))
      for (const auto& a : CombatBoot::actorsOf(t)) out.push_back(a);
    return out;
  }

  // Lands on a normal board with a balista at 5 energy, waits for the landing, and opens the turn.
  void landBar(const Attrs& extra = {}) {
    Attrs a = {{"CurrentJumpList", 0},      {"Jump Point List 0", list({"normal", "normal", "normal"})},
               {"Amount of JUMPS", 0},      {"BossAmbient", "null"},
               {"time", 0.25},              {"ship_type", "balista"},
               {"Advanced Jump Landing", false}, {"Ship Energy Cap", 5},
               {"ship energy", 5},          {"ship hull", 3},
               {"ship hull MAX", 3},        {"ship_basic_attack", 0},
               {"TUTORIAL", false},         {"Dificulty Level", 1}};
    a.insert(a.end(), extra.begin(), extra.end());
    land(a);
    steps(160);
    for (const auto& [name, value] : extra) orlinth::Script::setGameAttribute(name, value);
    orlinth::Script::setGameAttribute("jumped", true);
    orlinth::Script::setGameAttribute("ship_is_updating", false);
    orlinth::Script::setGameAttribute("Event Name", "null");
    orlinth::Script::setGameAttribute("Event Type", "null");
    steps(1);
  }
  orlinth::ActorPtr ship() const {
    auto g = orlinth::Script::getActorGroup(0);
    for (const auto& a : g->list)
      if (a && !a->recycled && !a->isDead()) return a;
    return nullptr;
  }
  // Swaps the ship's "ship properties" for the recorder; the real script goes, with its listeners.
  void spyOnShip() {
    auto s = ship();
    ASSERT_TRUE(s);
    auto b = s->behaviors->find("ship properties");
    ASSERT_TRUE(b);
    b->script = std::make_shared<ShipSpy>(s, &said);
  }
  template <class T>
  T& button(int type, int index = 0) {
    auto all = actorsOf(type);
    EXPECT_GT(all.size(), static_cast<size_t>(index)) << "no button of type " << type;
    auto b = all.at(index)->behaviors->find(T::NAME);
    EXPECT_TRUE(b) << T::NAME;
    return *std::static_pointer_cast<T>(b->script);
  }
  // The secondary or accessory button of a slot number.
  template <class T>
  T& slotButton(int type, const char* field, int slot) {
    for (const auto& a : actorsOf(type)) {
      auto b = a->behaviors->find(T::NAME);
      if (b && b->script->getField(field).toInt() == slot) return *std::static_pointer_cast<T>(b->script);
    }
    ADD_FAILURE() << "no slot " << slot;
    return button<T>(type);
  }
  // The sound last started on a channel (-1: none since quiet()).
  int clip(int channel) const {
    auto c = engine->channels.at(channel);
    return c && c->currentClip ? c->currentClip->ID : -1;
  }
  void quiet() {
    for (auto& c : engine->channels)
      if (c) c->currentClip = nullptr;
    said.clear();
  }
  // The texts of the live refusal notices, oldest first.
  std::vector<std::string> notices() {
    std::vector<std::string> out;
    for (const auto& a : actorsOf(811)) {
      auto b = a->behaviors->find("Label");
      if (b) out.push_back(std::static_pointer_cast<scripts::Design_111_111_Label>(b->script)->_Text);
    }
    return out;
  }
  void clearNotices() {
    for (const auto& a : actorsOf(811)) orlinth::Script::recycleActor(a);
  }
  // Mouse and keys through the framework's input, in screen pixels (the stage is drawn at scale 2).
  void clickAt(double gx, double gy) {
    platform::Lib::injectMouseMove(gx * 2, gy * 2);
    steps(2);
    platform::Lib::injectMouseButton(platform::Stage::MouseButton::Left, true, gx * 2, gy * 2);
    steps(1);
    platform::Lib::injectMouseButton(platform::Stage::MouseButton::Left, false, gx * 2, gy * 2);
    steps(1);
  }
  void key(int code) {
    platform::Lib::injectKey(true, code);
    steps(1);
    platform::Lib::injectKey(false, code);
    steps(1);
  }
  void rightClick() {
    platform::Lib::injectMouseButton(platform::Stage::MouseButton::Right, true, 10, 10);
    steps(1);
    platform::Lib::injectMouseButton(platform::Stage::MouseButton::Right, false, 10, 10);
    steps(1);
  }
  static void set(const Attrs& attrs) {
    for (const auto& [name, value] : attrs) orlinth::Script::setGameAttribute(name, value);
  }
  static double num(const std::string& name) { return attr(name).toFloat(); }

  std::vector<std::string> said;
};
