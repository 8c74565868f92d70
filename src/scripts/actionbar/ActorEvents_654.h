#pragma once
// The event sheet of the events box's text (actor type 654): marks the actor deletable with its panel and, 10 ms
// after its creation, shows the actor value "text" its creator set.
#include "orlinth/behavior/ScriptClass.h"

namespace scripts {

class ActorEvents_654 : public orlinth::ActorScriptOf<ActorEvents_654> {
public:
  void init() override;
};

}  // namespace scripts
