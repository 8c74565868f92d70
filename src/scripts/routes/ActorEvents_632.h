#pragma once
// The event sheet of the jump radar's path line (actor type 632): every frame it shows the animation named by the
// chosen route and distance ("CurrentPath" then "JumpNumber", "00" when nothing is chosen). It holds no state.
#include "orlinth/behavior/ScriptClass.h"

namespace scripts {

class ActorEvents_632 : public orlinth::ActorScriptOf<ActorEvents_632> {
public:
  static constexpr const char* CLASS_NAME = "scripts.ActorEvents_632";
  using Registered::Registered;
  // The animation of the choice the two game attributes hold.
  static std::string pathName();
  void init() override;
  void forwardMessage(const std::string&) override {}
};

}  // namespace scripts
