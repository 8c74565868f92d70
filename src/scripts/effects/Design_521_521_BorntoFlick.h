#pragma once
// "Born to Flick": shows the player's ship type, flickers when created and again 5 s later, then goes. It owns
// its flicker settings and state.
#include "orlinth/behavior/ScriptClass.h"

namespace scripts {

class Design_521_521_BorntoFlick : public orlinth::ActorScriptOf<Design_521_521_BorntoFlick> {
public:
  static constexpr const char* NAME = "Born to Flick";
  static constexpr int BEHAVIOR_ID = 10521;

  double _FlickerTime, _FlickerLength;
  bool _TrueFlicker;
  double _FlickerOpacity;
  bool _Fade, _Flickering, _Stop;

  void init() override;
  ORLINTH_EVENT(Flicker);
};

}  // namespace scripts
