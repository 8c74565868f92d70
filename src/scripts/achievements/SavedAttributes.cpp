#include "scripts/achievements/SavedAttributes.h"

#include <array>

#include "orlinth/behavior/Script.h"
#include "orlinth/utils/Utils.h"

namespace scripts::saved {

namespace {

using V = rt::Value;
constexpr Type N = Type::Number, T = Type::Text, B = Type::Boolean;

const std::vector<Key>& table() {
  static const std::vector<Key> k = {
      // run and game-state flags
      {"TUTORIAL", B, V(false)}, {"TUTORIAL DONE", B, V(false)}, {"On Going GAME", B, V(false)},
      {"New Game Plus bool", B, V(false)}, {"BEATED BET", B, V(false)}, {"JUST FINISHED", B, V(false)},
      {"Did Event", B, V(false)}, {"Rank Up", B, V(false)}, {"SHIP IS DEAD", B, V(false)},
      {"ship_is_updating", B, V(false)}, {"ship_stats", B, V(false)},
      // settings
      {"Fullscreen ON_OFF", B, V(false)}, {"Shaders on_off", B, V(true)}, {"Global Volume", N, V(100)},
      {"Music Volume", N, V(100)}, {"Sounds Volume", N, V(100)}, {"Slow Time", B, V(false)},
      // unlocked ships
      {"Unlocked dagger", B, V(false)}, {"Unlocked staff", B, V(false)}, {"Unlocked knight", B, V(false)},
      // statistics over all runs
      {"Enemies Killed TOTAL", N, V(0)}, {"Stopped Motherships", N, V(0)}, {"Bets Won", N, V(0)},
      {"Total Shops visited", N, V(0)}, {"Total scrap COLLECTED", N, V(0)}, {"Total Ejections", N, V(0)},
      {"Total JUMPS", N, V(0)}, {"Total SOS calls", N, V(0)}, {"Total Unknown events", N, V(0)},
      {"Dead Pilots", N, V(0)}, {"Dragons Defeated", N, V(0)}, {"Dragons Killed", N, V(0)},
      {"Dragons Defeated on HARD", N, V(0)},
      // leaderboard, bets and missing-in-action tables
      {"TOP Pilot", T, V("Zelvina Quostad [75.000]")}, {"TOP Reputation", N, V(75000)},
      {"Bet Current Top Rep", N, V(3333)}, {"Bet Current Name", T, V("null")},
      {"Gamblers Names", Type::List, V()}, {"Last MIA lists", Type::List, V()}, {"Last MIA map", Type::Map, V()},
      // run progress
      {"Dificulty MODE", T, V("normal")}, {"Game MODE", T, V("null")}, {"Amount of JUMPS", N, V(0)},
      {"COMBO", N, V(0)}, {"CurrentReputation", N, V(1)}, {"Current Reptutation", N, V(1)},
      {"Dificulty Level", N, V(1)}, {"Dificulty SubLevel", N, V(1)}, {"Distance To BOSS", N, V(33)},
      {"Enemies Killed", N, V(0)}, {"New game Plus", N, V(0)}, {"Rank", N, V(1)}, {"Reputation", N, V(1)},
      {"Ending Type", T, V("null")}, {"Event Name", T, V("null")}, {"Event Type", T, V("null")},
      {"Landing Shop Type", T, V("null")},
      // economy and cargo
      {"Scrap Bank", N, V(0)}, {"Scrap", N, V(0)}, {"Total Scrap", N, V(0)}, {"Mines in Cargo", N, V(0)},
      {"Missiles in Cargo", N, V(0)}, {"Extra Batteries", N, V(0)},
      // ship, pilot and equipment
      {"ship_type", T, V("balista")}, {"Ship NAME", T, V("[insert ship name]")},
      {"Pilot NAME", T, V("[insert pilot name]")}, {"Accessorie Type", T, V("null")},
      {"Accessories Button 1", T, V("null")}, {"Accessories Button 2", T, V("null")},
      {"Accessories Button 3", T, V("null")}, {"Weapom Type", T, V("null")}, {"Weapoms Button 1", T, V("null")},
      {"Weapoms Button 2", T, V("null")}, {"Ship Batteries", N, V(1)}, {"Ship Energy Cap", N, V(1)},
      {"ship energy", N, V(1)}, {"ship hull MAX", N, V(1)}, {"ship hull", N, V(1)}, {"ship_basic_attack", N, V(0)},
      {"Ship_Engines", N, V(1)},
      // upgrades owned and accessories active
      {"Dash UP", B, V(false)}, {"Piercing Dash UP", B, V(false)}, {"Stealth System UP", B, V(false)},
      {"Shield UP", B, V(false)}, {"Teleport UP", B, V(false)}, {"Kinetic EMP", B, V(false)},
      {"Energy Magnet", B, V(false)}, {"Advanced Jump Landing", B, V(false)}, {"Energy Eater", B, V(false)},
      {"Scanner", B, V(false)}, {"Spiked Hull", B, V(false)}, {"Scrap Magnet", B, V(false)},
  };
  return k;
}

// Pilot name and score of the default missing-in-action rows, in list order.
constexpr std::array<std::pair<std::string_view, std::string_view>, 12> kMIA = {{
    {"Zelvina Quostad", "75.000"}, {"Oskar Brandvik", "64.737"}, {"Halvard Pemry", "8.181"},
    {"Mirela Tosk", "14.677"}, {"Jun Arcadio", "7.777"}, {"Pell Varro", "8.221"}, {"Ines Quill", "8.042"},
    {"Dorian Fask", "1.986"}, {"Tamsin Rook", "2.256"}, {"Corvo Lindqvist", "01.010"}, {"Ada Mirren", "69"},
    {"Ulric Ostrand", "999"},
}};
constexpr std::array<std::string_view, 8> kGamblers = {
    "Major Tobin Vesk",  "Capt. Sera Holm",  "Capt. Ivo Marran",   "Major Lise Carrow",
    "Capt. Rune Dalby",  "Major Edda Strom", "Major Pieter Vance", "Capt. Zelvina Quostad",
};
constexpr std::size_t kRowWidth = 49;

}  // namespace

std::span<const Key> keys() { return table(); }

const Key* find(std::string_view name) {
  for (const Key& k : table())
    if (k.name == name) return &k;
  return nullptr;
}

rt::ListPtr defaultMIAList() {
  auto l = std::make_shared<rt::List>();
  for (const auto& [name, score] : kMIA) {
    std::string row(name);
    row.append(kRowWidth - name.size() - score.size(), '.');
    row.append(score);
    l->items.emplace_back(row);
  }
  return l;
}

rt::MapPtr defaultMIAMap() {
  auto m = rt::newMap();
  for (const auto& [name, score] : kMIA) {
    std::string plain;
    for (char c : score)
      if (c != '.') plain += c;
    m->set(rt::Value(std::string(name)), rt::Value(plain));
  }
  return m;
}

rt::ListPtr defaultGamblers() {
  auto l = std::make_shared<rt::List>();
  for (std::string_view g : kGamblers) l->items.emplace_back(std::string(g));
  return l;
}

void resetAll(const rt::List& gamblers, const rt::List& miaList, const rt::Map& miaMap) {
  for (const Key& k : table()) {
    if (k.name == "Gamblers Names") orlinth::Script::setGameAttribute(std::string(k.name), rt::Value(std::make_shared<rt::List>(gamblers.items)));
    else if (k.name == "Last MIA lists") orlinth::Script::setGameAttribute(std::string(k.name), rt::Value(std::make_shared<rt::List>(miaList.items)));
    else if (k.name == "Last MIA map") orlinth::Script::setGameAttribute(std::string(k.name), rt::Value(orlinth::Utils::copyMap(miaMap)));
    else orlinth::Script::setGameAttribute(std::string(k.name), k.reset);
  }
}

bool hasType(const rt::Value& v, Type t) {
  switch (t) {
    case Type::Number: return v.kind() == rt::Kind::Int || v.kind() == rt::Kind::Float;
    case Type::Text: return v.kind() == rt::Kind::Text;
    case Type::Boolean: return v.kind() == rt::Kind::Bool;
    case Type::List: return v.kind() == rt::Kind::List;
    case Type::Map: return v.kind() == rt::Kind::Map;
  }
  return false;
}

}  // namespace scripts::saved
