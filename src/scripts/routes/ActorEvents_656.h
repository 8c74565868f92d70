#pragma once
// The event sheet of the events box's second answer (actor type 656): a click sends the second answer of the open "Event Type". It holds no state of its own.
#include "orlinth/behavior/ScriptClass.h"

namespace scripts {

class ActorEvents_656 : public orlinth::ActorScriptOf<ActorEvents_656> {
public:
  void init() override;
};

}  // namespace scripts
