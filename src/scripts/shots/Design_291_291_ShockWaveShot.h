#pragma once
// The shock wave: a burst that stays where it was fired, swells to 1.95 times its size and is gone 435 ms after
// its creation; whatever it overlaps meanwhile reads its damage.
#include "orlinth/behavior/ScriptClass.h"

namespace scripts {

class Design_291_291_ShockWaveShot : public orlinth::ActorScriptOf<Design_291_291_ShockWaveShot> {
public:
  static constexpr const char* NAME = "ShockWaveShot";
  static constexpr int BEHAVIOR_ID = 291;

  std::string _DamageType;
  double _damage;

  void init() override;
  ORLINTH_EVENT(die);
};

}  // namespace scripts
