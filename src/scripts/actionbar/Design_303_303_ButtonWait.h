#pragma once
// The wait button of the action bar: gives up the rest of the player's turn. The ship takes its turn step, the
// enemy phase is started whatever energy is left, and the ship refills its energy.
#include "orlinth/behavior/ScriptClass.h"

namespace scripts {

class Design_303_303_ButtonWait : public orlinth::ActorScriptOf<Design_303_303_ButtonWait> {
public:
  static constexpr const char* NAME = "Button Wait";
  static constexpr int BEHAVIOR_ID = 10303;
  static constexpr const char* TEXT = "[Wait a turn and Restore ship Energy] [W]>";

  bool _showtext;

  void init() override;
  ORLINTH_EVENT(activate_button);
};

}  // namespace scripts
