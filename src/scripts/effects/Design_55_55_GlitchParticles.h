#pragma once
// "Glitch Particles": a short-lived particle that takes one of four looks, flies off spinning, shrinks to 5 % and
// goes after its lifetime. It owns its look number and its lifetime.
#include "orlinth/behavior/ScriptClass.h"

namespace scripts {

class Design_55_55_GlitchParticles : public orlinth::ActorScriptOf<Design_55_55_GlitchParticles> {
public:
  static constexpr const char* NAME = "Glitch Particles";
  static constexpr int BEHAVIOR_ID = 10055;

  double _temp, _time;

  void init() override;
};

}  // namespace scripts
