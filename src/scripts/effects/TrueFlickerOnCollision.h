#pragma once
// "True Flicker On Collision": a flicker of its actor, hidden and shown again every _Period seconds until
// _Duration seconds have passed; a flicker asked for while one runs changes nothing. No actor type carries it
// yet: the effects subsystem attaches it.
#include "orlinth/behavior/ScriptClass.h"

namespace scripts {

class TrueFlickerOnCollision : public orlinth::ActorScriptOf<TrueFlickerOnCollision> {
public:
  static constexpr const char* NAME = "True Flicker On Collision";

  double _Period, _Duration;
  bool _Flickering;

  ORLINTH_EVENT(Flicker);
};

}  // namespace scripts
