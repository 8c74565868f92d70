#pragma once
// The event sheet of the backdrop of the accessory slots (actor type 589): raised while a "access" order or a sale is pending.
#include "orlinth/behavior/ScriptOf.h"
#include "scripts/store/SlotBackdrop.h"

namespace scripts {

class ActorEvents_589 : public orlinth::ScriptOf<ActorEvents_589, store::SlotBackdrop> {
public:
  static constexpr const char* CLASS_NAME = "scripts.ActorEvents_589";

protected:
  const char* kind() const override { return "access"; }
};

}  // namespace scripts
