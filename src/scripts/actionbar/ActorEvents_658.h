#pragma once
// The event sheet of the events box's first answer (actor type 658): a left click on it answers the open event;
// during an ejection it tells the combat scene.
#include "orlinth/behavior/ScriptClass.h"

namespace scripts {

class ActorEvents_658 : public orlinth::ActorScriptOf<ActorEvents_658> {
public:
  void init() override;
};

}  // namespace scripts
