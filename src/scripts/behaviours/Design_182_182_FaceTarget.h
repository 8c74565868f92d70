#pragma once
// "Face Target": turns its actor towards a target actor every step. It owns the last measured distance to the target.
#include <string>

#include "orlinth/behavior/ScriptClass.h"
#include "orlinth/models/Actor.h"

namespace scripts {

class Design_182_182_FaceTarget : public orlinth::ActorScriptOf<Design_182_182_FaceTarget> {
public:
  static constexpr const char* CLASS_NAME = "scripts.Design_182_182_FaceTarget";
  static constexpr const char* NAME = "Face Target";
  static constexpr int BEHAVIOR_ID = 10182;
  using Registered::Registered;

  double _DistanceX = 0, _DistanceY = 0, _Facing = -90;
  orlinth::ActorPtr _TargetActor;

  void init() override;
  void forwardMessage(const std::string&) override {}

private:
  void step();
};

}  // namespace scripts
