#pragma once
// "Fleeting Effect": a short-lived effect actor (spark, debris, flash, blast). It publishes the damage of a blast
// and recycles its actor when its lifetime is over; it owns nothing else.
#include <string>

#include "orlinth/behavior/ScriptClass.h"

namespace scripts {

class Design_10901_10901_FleetingEffect : public orlinth::ActorScriptOf<Design_10901_10901_FleetingEffect> {
public:
  static constexpr const char* CLASS_NAME = "scripts.Design_10901_10901_FleetingEffect";
  static constexpr const char* NAME = "Fleeting Effect";
  static constexpr int BEHAVIOR_ID = 10901;
  using Registered::Registered;

  double _Lifetime = 300, _Damage = 0;
  std::string _ExplosionType = "null";

  void init() override;
  void forwardMessage(const std::string&) override {}

private:
  double stir_ = 1;
};

}  // namespace scripts
