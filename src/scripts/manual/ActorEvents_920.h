#pragma once
// The manual page's event sheet: at every drawn frame the page shows the picture named by the game attribute
// "Manual Page".
#include "orlinth/behavior/ScriptClass.h"

namespace scripts {

class ActorEvents_920 : public orlinth::ActorScriptOf<ActorEvents_920> {
public:
  static constexpr const char* CLASS_NAME = "scripts.ActorEvents_920";
  static constexpr int SHEET_ID = 920;
  using Registered::Registered;

  void init() override;
  void forwardMessage(const std::string&) override {}
};

}  // namespace scripts
