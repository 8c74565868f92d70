#pragma once
// The event sheet of the backdrop of the weapon slots (actor type 591): raised while a "weapom" order or a sale is pending.
#include "orlinth/behavior/ScriptOf.h"
#include "scripts/store/SlotBackdrop.h"

namespace scripts {

class ActorEvents_591 : public orlinth::ScriptOf<ActorEvents_591, store::SlotBackdrop> {
public:
  static constexpr const char* CLASS_NAME = "scripts.ActorEvents_591";

protected:
  const char* kind() const override { return "weapom"; }
};

}  // namespace scripts
