#pragma once
// The event sheet of the accessory row's forward arrow (actor type 1082): says "_customEvent_rotate_acess_p" to the store panels.
#include "orlinth/behavior/ScriptOf.h"
#include "scripts/store/ListArrow.h"

namespace scripts {

class ActorEvents_1082 : public orlinth::ScriptOf<ActorEvents_1082, store::ListArrow> {
public:
  static constexpr const char* CLASS_NAME = "scripts.ActorEvents_1082";

protected:
  const rt::Name& message() const override;
};

}  // namespace scripts
