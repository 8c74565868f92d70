#pragma once
// "Pirates Ships": the enemy ship behaviour. Holds the ship's life, shield and action programme; the set-up of a
// board gives each ship its shield and its starting step.
#include "orlinth/behavior/ScriptClass.h"

namespace scripts {

class Design_43_43_PiratesShips : public orlinth::ActorScriptOf<Design_43_43_PiratesShips> {
public:
  static constexpr const char* CLASS_NAME = "scripts.Design_43_43_PiratesShips";
  static constexpr const char* NAME = "Pirates Ships";
  static constexpr int BEHAVIOR_ID = 43;
  using Registered::Registered;

  double _Life = 3, _maxlife = 0, _shieldbroken = 1;
  double _StepTurns = 2, _CountTurnSteps = 0;
  bool _damageperturn = true, _RandomTurnSteps = false, _ForceResetActionCounter = false, _HaveShield = false, _IsBOSS = false;

  void init() override;
  void forwardMessage(const std::string&) override {}
  void _customEvent_ActionPass() {}
  void _customEvent_UPDATE() {}

private:
  // 10 ms after creation: the shield becomes a life point, and the programme may start over.
  void startUp();
};

}  // namespace scripts
