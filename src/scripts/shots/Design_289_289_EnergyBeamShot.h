#pragma once
// The energy beam: stands above the player ship and follows it every frame; from 400 ms after its creation every
// player step drains one energy from the ship, and the beam shrinks out and ends when the energy is spent or the
// ship's hull falls to its "ZERO".
#include "orlinth/behavior/ScriptClass.h"

namespace scripts {

class Design_289_289_EnergyBeamShot : public orlinth::ActorScriptOf<Design_289_289_EnergyBeamShot> {
public:
  static constexpr const char* CLASS_NAME = "scripts.Design_289_289_EnergyBeamShot";
  static constexpr const char* NAME = "EnergyBeamShot";
  static constexpr int BEHAVIOR_ID = 289;
  using Registered::Registered;

  std::string _DamageType = "hull";
  double _damage = 2, _lifespan = 0, _life = 2, _ZERO = -1;
  bool _Created = false;
  double _ActualEngines = 0;

  void init() override;
  void forwardMessage(const std::string&) override {}
  void _customEvent_UPDATE_SHIP();
  void _customEvent_die();
  void _customEvent_growIN();
  void _customEvent_growOUT();

private:
  void drain();
};

}  // namespace scripts
