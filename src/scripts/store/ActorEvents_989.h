#pragma once
// The event sheet of the upgrade sell backdrop (actor type 989): shown on the panel's layer while the store shows its
// upgrade page and a sale is pending, hidden beneath the panel otherwise; it goes with an upgrade store panel.
#include "orlinth/behavior/ScriptClass.h"

namespace scripts {

class ActorEvents_989 : public orlinth::ActorScriptOf<ActorEvents_989> {
public:
  double _StateNumber = 1;
  void init() override;
};

}  // namespace scripts
