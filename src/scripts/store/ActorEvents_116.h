#pragma once
// The event sheet of the upgrade page's top side offer (actor type 116): a record of two attributes, no logic.
#include "orlinth/behavior/ScriptClass.h"

namespace scripts {

class ActorEvents_116 : public orlinth::ActorScriptOf<ActorEvents_116> {
public:
  bool _viewtext = false;
  double _cost = 0;
};

}  // namespace scripts
