#pragma once
// The faction switch of the ship select screen: a click swaps the row of four "fed" ship icons for the three "leg"
// ones and back. Holds the row on show and whether a swap is still running.
#include <string>

#include "orlinth/behavior/ScriptClass.h"

namespace scripts {

class ActorEvents_1032 : public orlinth::ActorScriptOf<ActorEvents_1032> {
public:
  static constexpr const char* CLASS_NAME = "scripts.ActorEvents_1032";
  static constexpr int SHEET_ID = 1032;
  using Registered::Registered;

  std::string _statefedleg = "fed";
  bool _invoking = false;

  void init() override;
  void forwardMessage(const std::string&) override {}
  void _customEvent_invoke_leg();
  void _customEvent_invoke_fed();

private:
  // Gathers and recycles the icons on show, then builds the row 600 ms later.
  void swapTo(bool leg);
};

}  // namespace scripts
