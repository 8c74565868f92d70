#pragma once
// The pop-up banner of the menu-like screens: it grows in, shows the text its creator stored in its actor value
// "text" through its label, and after four seconds shrinks away and returns to its pool. It holds nothing.
#include "orlinth/behavior/ScriptClass.h"

namespace scripts {

class ActorEvents_706 : public orlinth::ActorScriptOf<ActorEvents_706> {
public:
  static constexpr const char* CLASS_NAME = "scripts.ActorEvents_706";
  static constexpr int SHEET_ID = 706;
  using Registered::Registered;

  void init() override;
  void forwardMessage(const std::string&) override {}
};

}  // namespace scripts
