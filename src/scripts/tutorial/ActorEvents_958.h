#pragma once
// The reset-training-step button in the corner of the training's scenes: a click restarts the current scene (in a
// training battle with the hull repaired); under the mouse it shows its hint. It holds nothing.
#include "orlinth/behavior/ScriptClass.h"

namespace scripts {

class ActorEvents_958 : public orlinth::ActorScriptOf<ActorEvents_958> {
public:
  static constexpr const char* CLASS_NAME = "scripts.ActorEvents_958";
  static constexpr int SHEET_ID = 958;
  using Registered::Registered;

  void init() override;
  void forwardMessage(const std::string&) override {}

  static constexpr const char* Hint = "<[RESET TRAINING STEP]";
};

}  // namespace scripts
