#pragma once
// The saved icon: recycles itself 2200 ms after it appears.
#include "orlinth/behavior/ScriptClass.h"

namespace scripts {

class ActorEvents_850 : public orlinth::ActorScriptOf<ActorEvents_850> {
public:
  static constexpr const char* CLASS_NAME = "scripts.ActorEvents_850";
  using Registered::Registered;
  void init() override;
  void forwardMessage(const std::string&) override {}
};

}  // namespace scripts
