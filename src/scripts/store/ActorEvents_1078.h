#pragma once
// The event sheet of the weapon row's forward arrow (actor type 1078): says "_customEvent_rotate_weapoms_p" to the store panels.
#include "orlinth/behavior/ScriptOf.h"
#include "scripts/store/ListArrow.h"

namespace scripts {

class ActorEvents_1078 : public orlinth::ScriptOf<ActorEvents_1078, store::ListArrow> {
public:
  static constexpr const char* CLASS_NAME = "scripts.ActorEvents_1078";

protected:
  const rt::Name& message() const override;
};

}  // namespace scripts
