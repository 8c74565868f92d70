#pragma once
// The event sheet of the accessory row's back arrow (actor type 1080): says "_customEvent_rotate_acess_n" to the store panels.
#include "orlinth/behavior/ScriptOf.h"
#include "scripts/store/ListArrow.h"

namespace scripts {

class ActorEvents_1080 : public orlinth::ScriptOf<ActorEvents_1080, store::ListArrow> {
public:
  static constexpr const char* CLASS_NAME = "scripts.ActorEvents_1080";

protected:
  const rt::Name& message() const override;
};

}  // namespace scripts
