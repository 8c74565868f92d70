#pragma once
// The event sheet of the click flash (actor type 595): the flash removes itself 500 ms after its creation.
#include "orlinth/behavior/ScriptClass.h"

namespace scripts {

class ActorEvents_595 : public orlinth::ActorScriptOf<ActorEvents_595> {
public:
  void init() override;
};

}  // namespace scripts
