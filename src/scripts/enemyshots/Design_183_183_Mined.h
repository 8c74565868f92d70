#pragma once
// "Mined": the trigger of a space mine. When the player's ship touches it (and is not in stealth) the mine goes off
// through its "Pirates Ships" explosion; it owns only its triggered flag.
#include <string>

#include "orlinth/behavior/ScriptClass.h"

namespace scripts {

class Design_183_183_Mined : public orlinth::ActorScriptOf<Design_183_183_Mined> {
public:
  static constexpr const char* NAME = "Mined";
  static constexpr int BEHAVIOR_ID = 10183;

  bool _Triggered;

  void init() override;
};

}  // namespace scripts
