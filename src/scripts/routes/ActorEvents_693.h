#pragma once
// The event sheet of a rescue-ship button (actor type 693) of the post-ejection dialog: it offers the ship type in
// its actor value "ship_type"; a click selects it as the new ship, or takes the selection back. It owns whether it
// holds the current selection.
#include "orlinth/behavior/ScriptClass.h"

namespace scripts {

class ActorEvents_693 : public orlinth::ActorScriptOf<ActorEvents_693> {
public:
  static constexpr const char* CLASS_NAME = "scripts.ActorEvents_693";
  using Registered::Registered;

  bool _CallRescueLocal = false;

  void init() override;
  void forwardMessage(const std::string&) override {}
  void _customEvent_click();
};

}  // namespace scripts
