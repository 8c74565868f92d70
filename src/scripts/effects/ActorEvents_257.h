#pragma once
// The event sheet of the scrap bit (actor type 257): it only declares its "Random Move"; the bit's motion and
// pickup are its behaviour's.
#include "orlinth/behavior/ScriptClass.h"

namespace scripts {

class ActorEvents_257 : public orlinth::ActorScriptOf<ActorEvents_257> {
public:
  double _RandomMove;
};

}  // namespace scripts
