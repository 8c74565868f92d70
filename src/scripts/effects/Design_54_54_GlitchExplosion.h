#pragma once
// "Glitch Explosion": bursts its actor into five to seven debris particles from its centre when told to. It owns
// only attributes that the game data may set and that the burst does not read.
#include <memory>

#include "orlinth/behavior/ScriptClass.h"
#include "orlinth/models/actor/ActorType.h"

namespace scripts {

class Design_54_54_GlitchExplosion : public orlinth::ActorScriptOf<Design_54_54_GlitchExplosion> {
public:
  static constexpr const char* NAME = "Glitch Explosion";
  static constexpr int BEHAVIOR_ID = 10054;

  double _Horizontal, _Vertical, _Force;
  std::shared_ptr<orlinth::ActorType> _ParticleActor;
  double _Xexplosion, _Yexplosion;

  ORLINTH_EVENT(GlitchExplosion);
};

}  // namespace scripts
