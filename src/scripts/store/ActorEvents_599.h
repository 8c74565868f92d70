#pragma once
// The event sheet of the scrap bank's the deposit button: ship to bank, a right click moves all (actor type 599).
#include "orlinth/behavior/ScriptOf.h"
#include "scripts/store/BankButton.h"

namespace scripts {

class ActorEvents_599 : public orlinth::ScriptOf<ActorEvents_599, store::BankButton> {
public:
  static constexpr const char* CLASS_NAME = "scripts.ActorEvents_599";
  void _customEvent_full_transfer();

protected:
  bool deposit() const override { return true; }
  void fullTransfer() override { _customEvent_full_transfer(); }
};

}  // namespace scripts
