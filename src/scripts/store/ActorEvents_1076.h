#pragma once
// The event sheet of the weapon row's back arrow (actor type 1076): says "_customEvent_rotate_weapoms_n" to the store panels.
#include "orlinth/behavior/ScriptOf.h"
#include "scripts/store/ListArrow.h"

namespace scripts {

class ActorEvents_1076 : public orlinth::ScriptOf<ActorEvents_1076, store::ListArrow> {
public:
  static constexpr const char* CLASS_NAME = "scripts.ActorEvents_1076";

protected:
  const rt::Name& message() const override;
};

}  // namespace scripts
