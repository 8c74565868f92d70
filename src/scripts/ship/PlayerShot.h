#pragma once
// "Player Shot": the least life of a player shot: it carries its damage and damage kind as actor values, takes one
// tile up its heading at each player step and goes after its steps or off the screen.
#include <string>

#include "orlinth/behavior/ScriptClass.h"

namespace scripts {

class PlayerShot : public orlinth::ActorScriptOf<PlayerShot> {
public:
  static constexpr const char* NAME = "Player Shot";
  static constexpr int BEHAVIOR_ID = 20044;

  double _Damage, _Steps;
  std::string _DamageType;

  void init() override;
  ORLINTH_EVENT(UPDATE_SHIP);

private:
  int taken_ = 0;
};

}  // namespace scripts
