#pragma once
// The event sheet of the events box's second answer (actor type 656): a left click on it answers the open event;
// during an ejection it tells the combat scene.
#include "orlinth/behavior/ScriptClass.h"

namespace scripts {

class ActorEvents_656 : public orlinth::ActorScriptOf<ActorEvents_656> {
public:
  void init() override;
};

}  // namespace scripts
