#pragma once
// The logo splash: appears in four opacity steps, one every "Time" seconds.
#include "orlinth/behavior/ScriptClass.h"

namespace scripts {

class ActorEvents_151 : public orlinth::ActorScriptOf<ActorEvents_151> {
public:
  static constexpr const char* CLASS_NAME = "scripts.ActorEvents_151";
  using Registered::Registered;
  double _Time = 0.1;
  void init() override;
  void forwardMessage(const std::string&) override {}
};

}  // namespace scripts
