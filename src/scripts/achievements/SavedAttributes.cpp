/*
 * Decides what a progress reset writes and writes it. One table lists the keys; resetAll walks it,
 * gives the three table attributes copies of the lists and map passed in, and asks resetOf for the
 * value of every other key. The default builders derive the list rows and the map entries from the
 * same names and scores, so the two agree.
 */
#include "scripts/achievements/SavedAttributes.h"

#include <array>
#include <cmath>

#include "orlinth/models/GameModel.h"
#include "orlinth/utils/Utils.h"
#include "scripts/GameAttributes.h"

namespace scripts::saved {

namespace {

// Built on the first call and not changed afterwards, so the span from keys and the pointers from
// find stay valid. A key that is not listed here keeps its value through a reset, while the
// settings in the list are reset along with the progress.
const std::vector<Key>& table() {
  static const std::vector<Key> k = {
      // run and game-state flags
      ga::TUTORIAL, ga::TUTORIALDONE, ga::OnGoingGAME, ga::NewGamePlusBool, ga::BEATEDBET, ga::JUSTFINISHED,
      ga::DidEvent, ga::RankUp, ga::SHIPISDEAD, ga::ShipIsUpdating, ga::ShipStats,
      // settings
      ga::FullscreenONOFF, ga::ShadersOnOff, ga::GlobalVolume, ga::MusicVolume, ga::SoundsVolume, ga::SlowTime,
      // unlocked ships
      ga::UnlockedDagger, ga::UnlockedStaff, ga::UnlockedKnight,
      // statistics over all runs
      ga::EnemiesKilledTOTAL, ga::StoppedMotherships, ga::BetsWon, ga::TotalShopsVisited, ga::TotalScrapCOLLECTED,
      ga::TotalEjections, ga::TotalJUMPS, ga::TotalSOSCalls, ga::TotalUnknownEvents, ga::DeadPilots,
      ga::DragonsDefeated, ga::DragonsKilled, ga::DragonsDefeatedOnHARD,
      // leaderboard, bets and missing-in-action tables
      ga::TOPPilot, ga::TOPReputation, ga::BetCurrentTopRep, ga::BetCurrentName, ga::GamblersNames, ga::LastMIALists,
      ga::LastMIAMap,
      // run progress
      ga::DificultyMODE, ga::GameMODE, ga::AmountOfJUMPS, ga::COMBO, ga::CurrentReputation, ga::CurrentReptutation,
      ga::DificultyLevel, ga::DificultySubLevel, ga::DistanceToBOSS, ga::EnemiesKilled, ga::NewGamePlus, ga::Rank,
      ga::Reputation, ga::EndingType, ga::EventName, ga::EventType, ga::LandingShopType,
      // economy and cargo
      ga::ScrapBank, ga::Scrap, ga::TotalScrap, ga::MinesInCargo, ga::MissilesInCargo, ga::ExtraBatteries,
      // ship, pilot and equipment
      ga::ShipType, ga::ShipNAME, ga::PilotNAME, ga::AccessorieType, ga::AccessoriesButton1, ga::AccessoriesButton2,
      ga::AccessoriesButton3, ga::WeapomType, ga::WeapomsButton1, ga::WeapomsButton2, ga::ShipBatteries,
      ga::ShipEnergyCap, ga::ShipEnergy, ga::ShipHullMAX, ga::ShipHull, ga::ShipBasicAttack, ga::ShipEngines,
      // upgrades owned and accessories active
      ga::DashUP, ga::PiercingDashUP, ga::StealthSystemUP, ga::ShieldUP, ga::TeleportUP, ga::KineticEMP,
      ga::EnergyMagnet, ga::AdvancedJumpLanding, ga::EnergyEater, ga::Scanner, ga::SpikedHull, ga::ScrapMagnet,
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
// Length of a finished list row in characters: name, dots and score together.
constexpr std::size_t kRowWidth = 49;

}  // namespace

std::span<const Key> keys() { return table(); }

// Compares the exact name, key by key, and returns null when none matches.
const Key* find(std::string_view name) {
  for (const Key& k : table())
    if (k.name() == name) return &k;
  return nullptr;
}

rt::Value resetOf(const Key& k) {
  // The top record is fixed here and not taken from the game data; its text and its number must
  // show the same score, as must the first default row.
  if (k.attribute == ga::TOPPilot) return rt::Value("Zelvina Quostad [75.000]");
  if (k.attribute == ga::TOPReputation) return rt::Value(75000);
  // Null covers both the list and map keys, which resetAll fills from its arguments, and the case
  // that no game model exists yet.
  if (k.type == Type::List || k.type == Type::Map || !orlinth::GameModel::instance) return rt::Value();
  const orlinth::GameAttributeDeclaration* d =
      orlinth::GameModel::instance->attributeDeclarations.find(std::string(k.name()));
  if (!d) return rt::Value();
  const rt::Value& v = d->initial;
  // Whole numbers become integers, so 5.0 is written as 5 while 0.5 stays a float. The size limit
  // keeps the cast within the range of int; larger values and infinity are returned unchanged, and
  // so is NaN, which does not equal itself.
  if (v.isFloat() && v.toFloat() == std::trunc(v.toFloat()) && std::fabs(v.toFloat()) < 2147483648.0)
    return rt::Value(static_cast<int>(v.toFloat()));
  return v;
}

rt::ListPtr defaultMIAList() {
  auto l = std::make_shared<rt::List>();
  for (const auto& [name, score] : kMIA) {
    std::string row(name);
    // Dots fill the gap so that the score ends at the same column in each row: a name of 15
    // characters and a score of 6 get 28 dots. Name and score together must not exceed 49, since
    // the unsigned subtraction would wrap round to a huge count.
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
    // The dots in a score separate thousands, and the map holds the score without them: "64.737"
    // becomes "64737". It stays text, so "01.010" keeps its leading zero as "01010".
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
    // These three come before the general case, where resetOf would give null. Copies are stored
    // so that later changes to the attributes do not reach the caller's tables, which may serve
    // for another reset.
    if (k.attribute == ga::GamblersNames) ga::set(ga::GamblersNames, std::make_shared<rt::List>(gamblers.items));
    else if (k.attribute == ga::LastMIALists) ga::set(ga::LastMIALists, std::make_shared<rt::List>(miaList.items));
    else if (k.attribute == ga::LastMIAMap) ga::set(ga::LastMIAMap, orlinth::Utils::copyMap(miaMap));
    else ga::setValue(k.attribute, resetOf(k));
  }
}

bool hasType(const rt::Value& v, Type t) {
  switch (t) {
    // Both number kinds are accepted, since resetOf may turn a float into an integer.
    case Type::Number: return v.kind() == rt::Kind::Int || v.kind() == rt::Kind::Float;
    case Type::Text: return v.kind() == rt::Kind::Text;
    case Type::Flag: return v.kind() == rt::Kind::Bool;
    case Type::List: return v.kind() == rt::Kind::List;
    case Type::Map: return v.kind() == rt::Kind::Map;
  }
  // Reached only when t is none of the cases above.
  return false;
}

}  // namespace scripts::saved
