#pragma once
// "Fleeting Effect": a short-lived effect actor (spark, debris, flash, blast). It publishes the damage of a blast
// and recycles its actor when its lifetime is over; it owns nothing else.
#include <string>

#include "orlinth/behavior/ScriptClass.h"

namespace scripts {

class Design_10901_10901_FleetingEffect : public orlinth::ActorScriptOf<Design_10901_10901_FleetingEffect> {
public:
  static constexpr const char* NAME = "Fleeting Effect";
  static constexpr int BEHAVIOR_ID = 10901;

  double _Lifetime, _Damage;
  std::string _ExplosionType;

  void init() override;

private:
  double stir_ = 1;
};

}  // namespace scripts
