#pragma once
// "create jump list": the scene behaviour of the new-game menu that starts a run. `_customEvent_CreateGalaxy`
// resets the run's game attributes for the game mode and lays out the run's three routes of 999 jump points,
// "Jump Point List 0" at once and lists 1 and 2 100 and 200 ms later. It owns only the list being generated.
#include <functional>
#include <string>

#include "orlinth/behavior/ScriptClass.h"
#include "runtime/Value.h"

namespace scripts {

class Design_337_337_createjumplist : public orlinth::SceneScriptOf<Design_337_337_createjumplist> {
public:
  static constexpr const char* CLASS_NAME = "scripts.Design_337_337_createjumplist";
  static constexpr const char* NAME = "create jump list";
  static constexpr int BEHAVIOR_ID = 337;
  static constexpr int ROUTE_LENGTH = 999;
  // The highest index that is always a shop: "bets" 1; otherwise 3, or 2 on "hard".
  static int startStations();
  // A uniform whole number between the bounds, both included (the game's source, or a test's).
  using Roll = std::function<int(int lo, int hi)>;
  // The entry at index j of a route with the given start stations, drawing its rolls from roll.
  static std::string entryAt(int j, int startStations, const Roll& roll);

  using Registered::Registered;

  rt::ListPtr _JumpPointListLocal;
  double _RoletaEspacial = 0;
  std::string _AmbientType;
  double _RoletaLocal = 0;
  double _RandomNumber = 0;
  double _StartStationsNumber = 3;

  void init() override {}
  void forwardMessage(const std::string&) override {}

  void _customEvent_CreateGalaxy();
  void _customEvent_SetDificulty();
  void _customEvent_SetDificultyBets();
  void _customEvent_CreateList();

private:
  void resetRun(bool bets);
  void chooseMothership();
};

}  // namespace scripts
