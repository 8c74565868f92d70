#pragma once
// The energy beam: stands above the player ship and follows it every frame; from 400 ms after its creation every
// player step drains one energy from the ship, and the beam shrinks out and ends when the energy is spent or the
// ship's hull falls to its "ZERO".
#include "orlinth/behavior/ScriptClass.h"

namespace scripts {

class Design_289_289_EnergyBeamShot : public orlinth::ActorScriptOf<Design_289_289_EnergyBeamShot> {
public:
  static constexpr const char* NAME = "EnergyBeamShot";
  static constexpr int BEHAVIOR_ID = 289;

  std::string _DamageType;
  double _damage, _lifespan, _life, _ZERO;
  bool _Created;
  double _ActualEngines;

  void init() override;
  ORLINTH_EVENT(UPDATE_SHIP);
  ORLINTH_EVENT(die);
  ORLINTH_EVENT(growIN);
  ORLINTH_EVENT(growOUT);

private:
  void drain();
};

}  // namespace scripts
