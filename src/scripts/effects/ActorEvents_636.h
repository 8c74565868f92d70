#pragma once
// The event sheet of the flicker overlay (actor type 636) of the station's pursuit map: it flickers when created
// and again 5.2 s later, then goes. It owns its flicker settings and state.
#include "orlinth/behavior/ScriptClass.h"

namespace scripts {

class ActorEvents_636 : public orlinth::ActorScriptOf<ActorEvents_636> {
public:
  double _FlickerTime, _FlickerLength;
  bool _TrueFlicker;
  double _FlickerOpacity;
  bool _Fade, _Flickering, _Stop;

  void init() override;
  ORLINTH_EVENT(Flicker);
};

}  // namespace scripts
