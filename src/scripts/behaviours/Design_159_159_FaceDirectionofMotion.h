#pragma once
// "Face Direction of Motion": turns its actor along its velocity while it moves faster than the idle threshold.
#include <string>

#include "orlinth/behavior/ScriptClass.h"
#include "orlinth/models/Actor.h"

namespace scripts {

class Design_159_159_FaceDirectionofMotion : public orlinth::ActorScriptOf<Design_159_159_FaceDirectionofMotion> {
public:
  static constexpr const char* CLASS_NAME = "scripts.Design_159_159_FaceDirectionofMotion";
  static constexpr const char* NAME = "Face Direction of Motion";
  static constexpr int BEHAVIOR_ID = 10159;
  using Registered::Registered;

  double _Facing = -90, _IdleThreshold = 1;

  void init() override;
  void forwardMessage(const std::string&) override {}

private:
  void step();
};

}  // namespace scripts
