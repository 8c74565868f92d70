#pragma once
// "Buttons": push-button feedback for any actor: lit with a hover sound under the pointer, dark while pressed, a
// flash back to lit 142 ms after a release on it, plain again when the pointer leaves. It starts no action.
#include "orlinth/behavior/ScriptClass.h"

namespace scripts {

class Design_336_336_Buttons : public orlinth::ActorScriptOf<Design_336_336_Buttons> {
public:
  static constexpr const char* CLASS_NAME = "scripts.Design_336_336_Buttons";
  static constexpr const char* NAME = "Buttons";
  static constexpr int BEHAVIOR_ID = 10336;

  bool _Pressed = false;

  void init() override;
};

}  // namespace scripts
