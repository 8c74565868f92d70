#pragma once
// "shield broken": the broken-shield effect actor goes 610 ms after it appears, however long its animation.
#include "orlinth/behavior/ScriptClass.h"

namespace scripts {

class Design_36_36_shieldbroken : public orlinth::ActorScriptOf<Design_36_36_shieldbroken> {
public:
  static constexpr const char* NAME = "shield broken";
  static constexpr int BEHAVIOR_ID = 10036;

  void init() override;
};

}  // namespace scripts
