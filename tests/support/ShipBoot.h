#pragma once
// The combat board landed with a balista ship of 3 hull and 3 energy on a normal board, "time" 0.3 s, and the
// ship's behaviour at hand.
#include "CombatBoot.h"
#include "orlinth/models/collision/Collision.h"
#include "scripts/ship/Design_43_43_shipproperties.h"

struct ShipBoot : CombatBoot {
  using Props = scripts::Design_43_43_shipproperties;

  static Attrs defaults() {
    return {{"CurrentJumpList", 0},      {"Jump Point List 0", list({"normal", "normal", "normal"})},
            {"Amount of JUMPS", 0},      {"time", 0.3},
            {"ship_type", "balista"},    {"knight mode", "shield"},
            {"Advanced Jump Landing", false}, {"FirstLastJump", false},
            {"Ship Energy Cap", 3},      {"ship energy", 3},
            {"ship hull", 3},            {"ship hull MAX", 3},
            {"Ship_Engines", 1},         {"Turns Left", 9},
            {"COMBO", 0},                {"Reputation", 10},
            {"Scrap", 0},                {"BossAmbient", "null"},
            {"SHIP IS DEAD", false},     {"Dificulty Level", 1}};
  }
  // Lands with the defaults and then the given attributes, and lets the ship's start tasks run.
  void landShip(const Attrs& extra = {}) {
    Attrs all = defaults();
    all.insert(all.end(), extra.begin(), extra.end());
    land(all);
    steps(3);
  }
  orlinth::ActorPtr ship() {
    orlinth::ActorPtr s = stuff()._Ship;
    if (!s) throw std::runtime_error("the board has no ship");
    return s;
  }
  Props& props() {
    auto b = ship()->behaviors ? ship()->behaviors->find(Props::NAME) : nullptr;
    if (!b || !b->script) throw std::runtime_error("the ship has no behaviour \"ship properties\"");
    return *std::static_pointer_cast<Props>(b->script);
  }
  void say(const char* message) { ship()->say(Props::NAME, rt::Name(message), {}); }
  static double num(const std::string& name) { return attr(name).toFloat(); }
  static void set(const std::string& name, const rt::Value& v) { orlinth::Script::setGameAttribute(name, v); }
};
