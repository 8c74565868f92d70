#pragma once
// "Reset Button": the settings panel's reset row. A first click asks, a second confirms and starts a countdown
// from 5 that Escape cancels; when it runs out every saved game attribute of the progress is written back to its
// default (the achievements stay) and the game is saved. It holds the question, the countdown and the three
// default tables.
#include <string>

#include "orlinth/behavior/ScriptClass.h"
#include "runtime/Value.h"

namespace scripts {

class Design_489_489_ResetButton : public orlinth::ActorScriptOf<Design_489_489_ResetButton> {
public:
  static constexpr const char* NAME = "Reset Button";
  static constexpr int BEHAVIOR_ID = 10489;
  // From the reset to the save (ms).
  static constexpr double SaveDelayMs = 900;

  std::string _Text;
  double _ResetatN = 5;
  bool _ConfirmReset = false, _Reset = false, _started = false;
  rt::ListPtr _MIAListdefaut, _GamblersPilotsNames;
  rt::MapPtr _MIAMapdefaut;

  void init() override;
  ORLINTH_EVENT(reset);
  ORLINTH_EVENT(save);

  // The label of the current state.
  std::string stateText() const;

private:
  void click();
  void tick();
};

}  // namespace scripts
