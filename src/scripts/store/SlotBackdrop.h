#pragma once
// What the two slot backdrops of the dock column share: resting beneath the panel, rising while the pending order
// concerns their slots (their kind, or a sale), and going with a store panel that sells equipment.
#include "orlinth/behavior/ActorScript.h"

namespace scripts::store {

class SlotBackdrop : public orlinth::ActorScript {
public:
  using ActorScript::ActorScript;
  void init() override;

protected:
  // The order kind that raises the backdrop ("weapom" or "access").
  virtual const char* kind() const = 0;
};

}  // namespace scripts::store
