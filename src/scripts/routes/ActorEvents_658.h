#pragma once
// The event sheet of the events box's first answer (actor type 658): a click sends the first answer of the open "Event Type"; at the station's post-ejection dialog its caption follows the rescue choice. It holds no state of its own.
#include "orlinth/behavior/ScriptClass.h"

namespace scripts {

class ActorEvents_658 : public orlinth::ActorScriptOf<ActorEvents_658> {
public:
  void init() override;
};

}  // namespace scripts
