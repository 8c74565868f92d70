#pragma once
// The comic panel: shows the animation named by "cenaNumber".
#include "orlinth/behavior/ScriptClass.h"

namespace scripts {

class ActorEvents_910 : public orlinth::ActorScriptOf<ActorEvents_910> {
public:
  static constexpr const char* CLASS_NAME = "scripts.ActorEvents_910";
  using Registered::Registered;
  void init() override;
  void forwardMessage(const std::string&) override {}
};

}  // namespace scripts
