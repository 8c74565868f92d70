#pragma once
// The event sheet of the scrap bank's the withdraw button: bank to ship (actor type 601).
#include "orlinth/behavior/ScriptOf.h"
#include "scripts/store/BankButton.h"

namespace scripts {

class ActorEvents_601 : public orlinth::ScriptOf<ActorEvents_601, store::BankButton> {
public:
  static constexpr const char* CLASS_NAME = "scripts.ActorEvents_601";

protected:
  bool deposit() const override { return false; }
};

}  // namespace scripts
