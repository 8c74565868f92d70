#pragma once
// "Hyper Jump Effect": the jump of an actor out of and into the board. The jump-in shows the actor again; the
// jump-out is the effect's length, _TransitionTime seconds; HyperJump jumps the actor out and recycles it once
// that time has passed. No actor type carries it yet: the effects subsystem attaches it and adds the pieces,
// sparks and sound.
#include "orlinth/behavior/ScriptClass.h"

namespace scripts {

class HyperJumpEffect : public orlinth::ActorScriptOf<HyperJumpEffect> {
public:
  static constexpr const char* NAME = "Hyper Jump Effect";

  double _TransitionTime;

  ORLINTH_EVENT(HyperJumpOutEffect);
  ORLINTH_EVENT(HyperJumpInEffect);
  ORLINTH_EVENT(HyperJump);
};

}  // namespace scripts
