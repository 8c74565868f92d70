#pragma once
// The event sheet of the large jump-in/jump-out animation of the space background (actor type 426): its size and
// animation follow the scene it appears in; in the station it goes once its animation has played.
#include "orlinth/behavior/ScriptClass.h"

namespace scripts {

class ActorEvents_426 : public orlinth::ActorScriptOf<ActorEvents_426> {
public:
  void init() override;
  ORLINTH_EVENT(ftl_effect);
};

}  // namespace scripts
