#pragma once
// The event sheet of the station's COM/SHOP button (actor type 526): a click or the control "COM" toggles the
// store under the one-panel rule ("MenuType"). The store panel itself is the store's to build: opening claims
// "MenuType" "shop" and closing gives it back, with nothing drawn in between yet.
#include "orlinth/behavior/ScriptClass.h"

namespace scripts {

class ActorEvents_526 : public orlinth::ActorScriptOf<ActorEvents_526> {
public:
  static constexpr const char* CLASS_NAME = "scripts.ActorEvents_526";
  using Registered::Registered;
  void init() override;
  void forwardMessage(const std::string&) override {}
  void _customEvent_PressButton();

private:
  bool animating_ = false;  // a closing runs: its 420 ms have not passed
};

}  // namespace scripts
