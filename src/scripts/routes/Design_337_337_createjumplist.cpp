/*
 * Starts a run in two stages: the game attributes are reset for the mode, then the three routes
 * are rolled. One local list is rebuilt for each route and copied into that route's attribute
 * before the next build replaces it. The entry rules take their dice as a parameter, so the same
 * rolls give the same entry.
 */
#include "scripts/routes/Design_337_337_createjumplist.h"

#include "scripts/GameAttributes.h"
#include "scripts/ScriptFunctions.h"
#include "scripts/combat/Design_67_67_SceneStuff.h"
#include "scripts/routes/RouteIds.h"

namespace scripts {

using orlinth::Script;
using Self = Design_337_337_createjumplist;

namespace {

// A roll of 0 picks a, and 1 picks b.
std::string coin(const std::string& a, const std::string& b, const Self::Roll& roll) {
  return roll(0, 1) == 1 ? b : a;
}

// A shop of empty space: "normalUpgrade" one half, "normalUpgradeWeapom" and "normalWeapom" a quarter each.
std::string shopDraw(const Self::Roll& roll) {
  // This coin is rolled even when the next one discards it, so a shop uses two rolls every time.
  // Rolls 1, 1 give "normalWeapom"; any first roll followed by 0 gives "normalUpgrade".
  const std::string second = coin("normalUpgradeWeapom", "normalWeapom", roll);
  return coin("normalUpgrade", second, roll);
}

// For a roll from 0 to 100, which has 101 values, "normal" covers 30, the next four ambiences 16
// each and "wreckage" the last 7.
const char* ambienceOfRoll(int r) {
  if (r <= 29) return "normal";
  if (r <= 45) return "meteors";
  if (r <= 61) return "storm";
  if (r <= 77) return "nebula";
  if (r <= 93) return "wind";
  return "wreckage";
}

// These comparisons are false for a value that is not a number, so an unset attribute matches no
// threshold, low or high.
bool numberAtMost(const rt::Value& v, double n) { return v.isNumber() && v.toFloat() <= n; }
bool numberAtLeast(const rt::Value& v, double n) { return v.isNumber() && v.toFloat() >= n; }
bool numberIs(const rt::Value& v, double n) { return v.isNumber() && v.toFloat() == n; }

}  // namespace

int Self::startStations() {
  // The mode is tested first, so "bets" gives 1 even on "hard".
  if (ga::textIs(ga::GameMODE, "bets")) return 1;
  return ga::textIs(ga::DificultyMODE, "hard") ? 2 : 3;
}

// Later rules overwrite earlier ones, but the rolls already made stay used. At index 30, rolls 40
// and 85 give "meteorsSOS".
std::string Self::entryAt(int j, int stations, const Roll& roll) {
  const int space = roll(0, 100);
  const int event = roll(0, 100);
  const std::string ambience = ambienceOfRoll(space);
  std::string entry;
  if (ambience == "normal") {
    if (event <= 29) entry = "normal";
    else if (event <= 79) entry = shopDraw(roll);
    else entry = coin("normalSOS", "normalUnidentifiedSignal", roll);
  } else if (ambience == "nebula") {
    // Rolls 80 to 90 are SOS here, one value more than the 80 to 89 of the other ambiences.
    entry = event <= 79 ? "nebula" : event <= 90 ? "nebulaSOS" : "nebulaUnidentifiedSignal";
  } else {
    entry = ambience + (event <= 79 ? "" : event <= 89 ? "SOS" : "UnidentifiedSignal");
  }
  // Up to index 23, normal space is a shop whatever the event roll said.
  if (j <= 23 && ambience == "normal") entry = shopDraw(roll);
  // Comes last so that the start stations win over any ambience. Indices 0 and 1 are fixed; a
  // later start station is a coin toss between two shops.
  if (j <= stations) entry = j <= 1 ? "normalUpgradeWeapom" : coin("normalUpgrade", "normalUpgradeWeapom", roll);
  return entry;
}

void Self::_customEvent_CreateGalaxy() {
  if (ga::textIs(ga::GameMODE, "bets")) _customEvent_SetDificultyBets();
  else _customEvent_SetDificulty();
  ga::set(ga::CurrentJumpList, routes::routeIndex(ga::get(ga::ActualJumpList)));
  _customEvent_CreateList();
  // The attribute gets a list of its own, separate from the script's working list.
  ga::set(ga::JumpPointList0, std::make_shared<rt::List>(_JumpPointListLocal->items));
  for (int route = 1; route <= 2; ++route)
    Script::runLater(100.0 * route, whileAlive(this, [this, route] {
                       // Build and copy stay in one task, because all routes share the same
                       // working list.
                       _customEvent_CreateList();
                       ga::set(ga::indexed(ga::JumpPointList, std::to_string(route)),
                               std::make_shared<rt::List>(_JumpPointListLocal->items));
                     }));
}

void Self::_customEvent_CreateList() {
  routes::put(*this, _StartStationsNumber, "_StartStationsNumber", static_cast<double>(startStations()));
  ga::set(ga::CurrentJumpList, routes::routeIndex(ga::get(ga::ActualJumpList)));
  routes::put(*this, _JumpPointListLocal, "_JumpPointListLocal", rt::newList());
  // The rolls go through the attributes they are kept in, as the game data may watch them.
  int draws = 0;
  const Roll roll = [this, &draws](int lo, int hi) {
    const int v = Script::randomInt(lo, hi);
    if (lo == 0 && hi == 100) {
      // Only the 0 to 100 rolls are recorded, alternating between the two fields: the first is the
      // space roll, the second the event roll. Coin tosses are neither recorded nor counted.
      if (draws++ % 2 == 0) routes::put(*this, _RoletaEspacial, "_RoletaEspacial", static_cast<double>(v));
      else routes::put(*this, _RoletaLocal, "_RoletaLocal", static_cast<double>(v));
    }
    return v;
  };
  const int stations = static_cast<int>(_StartStationsNumber);
  for (int j = 0; j < ROUTE_LENGTH; ++j) {
    // Each entry must begin with an even count, or the two recorded rolls would swap fields.
    draws = 0;
    routes::put(*this, _AmbientType, "_AmbientType", entryAt(j, stations, roll));
    _JumpPointListLocal->items.emplace_back(_AmbientType);
  }
}

void Self::_customEvent_SetDificulty() { resetRun(false); }
void Self::_customEvent_SetDificultyBets() { resetRun(true); }

// Zero, one and two dragons defeated give "a", "b" and "c"; from three on the choice is random. A
// value that is not a number keeps the previous boss type.
void Self::chooseMothership() {
  const rt::Value dragons = ga::get(ga::DragonsDefeated);
  if (!dragons.isNumber()) return;
  const double d = dragons.toFloat();
  if (d <= 0) ga::set(ga::BossType, "a");
  else if (d == 1) ga::set(ga::BossType, "b");
  else if (d == 2) ga::set(ga::BossType, "c");
  else if (d >= 3) {
    routes::put(*this, _RandomNumber, "_RandomNumber", static_cast<double>(Script::randomInt(1, 3)));
    ga::set(ga::BossType, _RandomNumber == 1 ? "a" : _RandomNumber == 2 ? "b" : "c");
  }
}

// The first part applies to every run. After it, an ongoing game takes the new-game-plus branch
// and returns early, keeping rank, scrap and cargo, while a fresh game resets those too.
void Self::resetRun(bool bets) {
  ga::set(ga::AchWithoutUpgradingBool, true);
  ga::set(ga::AchJumpSevenBool, false);
  ga::set(ga::DidEvent, false);
  ga::set(ga::EventType, "null");
  ga::set(ga::EventName, "null");
  ga::set(ga::MenuType, "null");
  ga::set(ga::TempBuyType, "null");
  chooseMothership();
  ga::set(ga::GameClockMin, 0);
  ga::set(ga::GameClockSec, 0);
  // Built from the two clock attributes, so they have to be zeroed first.
  ga::set(ga::GameTIMETotal, ga::get(ga::GameClockMin).toString() + "m" + ga::get(ga::GameClockSec).toString() + "s");
  ga::set(ga::DistanceToBOSS, bets ? 7 : 33);
  ga::set(ga::AmountOfJUMPS, 0);
  ga::set(ga::JumpNumber, 0);
  ga::set(ga::CurrentReputation, 1);
  ga::set(ga::RepMultiplier, bets ? 2 : 3);
  ga::set(ga::EndingType, "null");
  ga::set(ga::BossAmbient, "null");
  ga::set(ga::BossMovePlus, 0);
  ga::set(ga::BossBattery1, 9);
  ga::set(ga::BossBattery2, 9);
  ga::set(ga::NoToolTip, false);
  ga::set(ga::RankUp, false);
  if (ga::isTrue(ga::OnGoingGAME)) {
    ga::set(ga::NewGamePlusBool, true);
    // Raised before the distance and level below are read from it. Going from 1 to 2 gives,
    // outside "bets", a distance of 13 and a level of 4 + 2 = 6.
    ga::add(ga::NewGamePlus, 1);
    ga::copy(ga::CurrentReputation, ga::Reputation);
    if (!bets) {
      const rt::Value plus = ga::get(ga::NewGamePlus);
      if (numberIs(plus, 1)) ga::set(ga::DistanceToBOSS, 23);
      else if (numberAtLeast(plus, 2)) ga::set(ga::DistanceToBOSS, 13);
    }
    ga::set(ga::RepMultiplier, 1);
    ga::set(ga::DificultyLevel, 4);
    ga::add(ga::DificultyLevel, ga::number(ga::NewGamePlus));
    return;
  }
  ga::set(ga::NewGamePlusBool, false);
  if (bets) ga::set(ga::BEATEDBET, false);
  ga::set(ga::CurrentReputation, 1);
  ga::set(ga::NewGamePlus, 0);
  ga::set(ga::Rank, bets ? 5 : 1);
  ga::set(ga::Reputation, 1);
  ga::set(ga::TotalScrap, 0);
  ga::set(ga::EnemiesKilled, 0);
  ga::set(ga::MinesInCargo, bets ? 9 : 0);
  ga::set(ga::MissilesInCargo, bets ? 9 : 0);
  ga::set(ga::Scrap, 0);
  ga::set(ga::ScrapBank, 99);
  // With no dragons defeated the level is 1, or 2 in "bets" while fewer than 13 pilots have died;
  // one or more gives 2. If the count is not a number, the level stays as it was.
  const rt::Value dragons = ga::get(ga::DragonsDefeated);
  if (numberAtMost(dragons, 0)) {
    const bool manyDead = numberAtLeast(ga::get(ga::DeadPilots), 13);
    ga::set(ga::DificultyLevel, bets && !manyDead ? 2 : 1);
  } else if (numberAtLeast(dragons, 1)) {
    ga::set(ga::DificultyLevel, 2);
  }
}

RT_REGISTER {
  orlinth::ScriptClass<Self>()
      .behavior(Self::BEHAVIOR_ID, Self::NAME)
      .attr("Jump Point List Local", &Self::_JumpPointListLocal, "list")
      .attr("Roleta Espacial", &Self::_RoletaEspacial, "number", 0.0)
      .attr("Ambient Type", &Self::_AmbientType, "text", "")
      .attr("Roleta Local", &Self::_RoletaLocal, "number", 0.0)
      .attr("Random Number", &Self::_RandomNumber, "number", 0.0)
      .attr("Start Stations Number", &Self::_StartStationsNumber, "number", 3.0)
      .event("CreateGalaxy", &Self::_customEvent_CreateGalaxy)
      .event("SetDificulty", &Self::_customEvent_SetDificulty)
      .event("SetDificultyBets", &Self::_customEvent_SetDificultyBets)
      .event("CreateList", &Self::_customEvent_CreateList);
}

}  // namespace scripts
