#pragma once
// The event sheet of the events box's text block (actor type 654): marks itself deletable with its panel and,
// 10 ms after its creation, shows the actor value "text" its creator set as a wrapped, left-aligned label in the
// menu font. It holds no state of its own.
#include "orlinth/behavior/ScriptClass.h"

namespace scripts {

class ActorEvents_654 : public orlinth::ActorScriptOf<ActorEvents_654> {
public:
  void init() override;
};

}  // namespace scripts
