#include "scripts/routes/Design_337_337_createjumplist.h"

#include "scripts/GameAttributes.h"
#include "scripts/ScriptFunctions.h"
#include "scripts/combat/Design_67_67_SceneStuff.h"
#include "scripts/routes/RouteIds.h"

namespace scripts {

using orlinth::Script;
using Self = Design_337_337_createjumplist;

namespace {

std::string coin(const std::string& a, const std::string& b, const Self::Roll& roll) {
  return roll(0, 1) == 1 ? b : a;
}

// A shop of empty space: "normalUpgrade" one half, "normalUpgradeWeapom" and "normalWeapom" a quarter each.
std::string shopDraw(const Self::Roll& roll) {
  const std::string second = coin("normalUpgradeWeapom", "normalWeapom", roll);
  return coin("normalUpgrade", second, roll);
}

const char* ambienceOfRoll(int r) {
  if (r <= 29) return "normal";
  if (r <= 45) return "meteors";
  if (r <= 61) return "storm";
  if (r <= 77) return "nebula";
  if (r <= 93) return "wind";
  return "wreckage";
}

bool numberAtMost(const rt::Value& v, double n) { return v.isNumber() && v.toFloat() <= n; }
bool numberAtLeast(const rt::Value& v, double n) { return v.isNumber() && v.toFloat() >= n; }
bool numberIs(const rt::Value& v, double n) { return v.isNumber() && v.toFloat() == n; }

}  // namespace

int Self::startStations() {
  if (ga::textIs("Game MODE", "bets")) return 1;
  return ga::textIs("Dificulty MODE", "hard") ? 2 : 3;
}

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
    entry = event <= 79 ? "nebula" : event <= 90 ? "nebulaSOS" : "nebulaUnidentifiedSignal";
  } else {
    entry = ambience + (event <= 79 ? "" : event <= 89 ? "SOS" : "UnidentifiedSignal");
  }
  if (j <= 23 && ambience == "normal") entry = shopDraw(roll);
  if (j <= stations) entry = j <= 1 ? "normalUpgradeWeapom" : coin("normalUpgrade", "normalUpgradeWeapom", roll);
  return entry;
}

void Self::_customEvent_CreateGalaxy() {
  if (ga::textIs("Game MODE", "bets")) _customEvent_SetDificultyBets();
  else _customEvent_SetDificulty();
  ga::set("CurrentJumpList", routes::routeIndex(ga::get("Actual Jump List")));
  _customEvent_CreateList();
  ga::set("Jump Point List 0", rt::Value(std::make_shared<rt::List>(_JumpPointListLocal->items)));
  for (int route = 1; route <= 2; ++route)
    Script::runLater(100.0 * route, whileAlive(this, [this, route] {
                       _customEvent_CreateList();
                       ga::set("Jump Point List " + std::to_string(route),
                               rt::Value(std::make_shared<rt::List>(_JumpPointListLocal->items)));
                     }));
}

void Self::_customEvent_CreateList() {
  routes::put(*this, _StartStationsNumber, "_StartStationsNumber", static_cast<double>(startStations()));
  ga::set("CurrentJumpList", routes::routeIndex(ga::get("Actual Jump List")));
  routes::put(*this, _JumpPointListLocal, "_JumpPointListLocal", rt::newList());
  // The rolls go through the attributes they are kept in, as the game data may watch them.
  int draws = 0;
  const Roll roll = [this, &draws](int lo, int hi) {
    const int v = Script::randomInt(lo, hi);
    if (lo == 0 && hi == 100) {
      if (draws++ % 2 == 0) routes::put(*this, _RoletaEspacial, "_RoletaEspacial", static_cast<double>(v));
      else routes::put(*this, _RoletaLocal, "_RoletaLocal", static_cast<double>(v));
    }
    return v;
  };
  const int stations = static_cast<int>(_StartStationsNumber);
  for (int j = 0; j < ROUTE_LENGTH; ++j) {
    draws = 0;
    routes::put(*this, _AmbientType, "_AmbientType", entryAt(j, stations, roll));
    _JumpPointListLocal->items.emplace_back(_AmbientType);
  }
}

void Self::_customEvent_SetDificulty() { resetRun(false); }
void Self::_customEvent_SetDificultyBets() { resetRun(true); }

void Self::chooseMothership() {
  const rt::Value dragons = ga::get("Dragons Defeated");
  if (!dragons.isNumber()) return;
  const double d = dragons.toFloat();
  if (d <= 0) ga::set("Boss Type", "a");
  else if (d == 1) ga::set("Boss Type", "b");
  else if (d == 2) ga::set("Boss Type", "c");
  else if (d >= 3) {
    routes::put(*this, _RandomNumber, "_RandomNumber", static_cast<double>(Script::randomInt(1, 3)));
    ga::set("Boss Type", _RandomNumber == 1 ? "a" : _RandomNumber == 2 ? "b" : "c");
  }
}

void Self::resetRun(bool bets) {
  ga::set("ach_without_upgrading_bool", true);
  ga::set("ach_jump_seven_bool", false);
  ga::set("Did Event", false);
  ga::set("Event Type", "null");
  ga::set("Event Name", "null");
  ga::set("MenuType", "null");
  ga::set("TempBuyType", "null");
  chooseMothership();
  ga::set("game clock min", 0);
  ga::set("game clock sec", 0);
  ga::set("Game TIME total", ga::get("game clock min").toString() + "m" + ga::get("game clock sec").toString() + "s");
  ga::set("Distance To BOSS", bets ? 7 : 33);
  ga::set("Amount of JUMPS", 0);
  ga::set("JumpNumber", 0);
  ga::set("CurrentReputation", 1);
  ga::set("RepMultiplier", bets ? 2 : 3);
  ga::set("Ending Type", "null");
  ga::set("BossAmbient", "null");
  ga::set("BossMovePlus", 0);
  ga::set("BossBattery1", 9);
  ga::set("BossBattery2", 9);
  ga::set("NoToolTip", false);
  ga::set("Rank Up", false);
  if (ga::isTrue("On Going GAME")) {
    ga::set("New Game Plus bool", true);
    ga::add("New game Plus", 1);
    ga::set("CurrentReputation", ga::get("Reputation"));
    if (!bets) {
      const rt::Value plus = ga::get("New game Plus");
      if (numberIs(plus, 1)) ga::set("Distance To BOSS", 23);
      else if (numberAtLeast(plus, 2)) ga::set("Distance To BOSS", 13);
    }
    ga::set("RepMultiplier", 1);
    ga::set("Dificulty Level", 4);
    ga::add("Dificulty Level", ga::number("New game Plus"));
    return;
  }
  ga::set("New Game Plus bool", false);
  if (bets) ga::set("BEATED BET", false);
  ga::set("CurrentReputation", 1);
  ga::set("New game Plus", 0);
  ga::set("Rank", bets ? 5 : 1);
  ga::set("Reputation", 1);
  ga::set("Total Scrap", 0);
  ga::set("Enemies Killed", 0);
  ga::set("Mines in Cargo", bets ? 9 : 0);
  ga::set("Missiles in Cargo", bets ? 9 : 0);
  ga::set("Scrap", 0);
  ga::set("Scrap Bank", 99);
  const rt::Value dragons = ga::get("Dragons Defeated");
  if (numberAtMost(dragons, 0)) {
    const bool manyDead = numberAtLeast(ga::get("Dead Pilots"), 13);
    ga::set("Dificulty Level", bets && !manyDead ? 2 : 1);
  } else if (numberAtLeast(dragons, 1)) {
    ga::set("Dificulty Level", 2);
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
