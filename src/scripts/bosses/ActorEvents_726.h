#pragma once
// The event sheet of the boss part BossBattery (726) as far as the board needs it: the damage gate _damageperturn that
// the board re-arms after each player move. No actor type carries it yet: the bosses subsystem attaches it (with
// its id) and adds its events.
#include "orlinth/behavior/ScriptClass.h"

namespace scripts {

class ActorEvents_726 : public orlinth::ActorScriptOf<ActorEvents_726> {
public:
  static constexpr const char* NAME = "ActorEvents_726";

  bool _damageperturn;
};

}  // namespace scripts
