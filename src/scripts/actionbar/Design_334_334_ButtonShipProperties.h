#pragma once
// The ship-properties button of the action bar: pauses the combat and opens the pause and ship-status panel, and
// closes it again and resumes the game; owns the panel actor it opened.
#include "orlinth/behavior/ScriptClass.h"

namespace scripts {

class Design_334_334_ButtonShipProperties : public orlinth::ActorScriptOf<Design_334_334_ButtonShipProperties> {
public:
  static constexpr const char* NAME = "Button Ship Properties";
  static constexpr int BEHAVIOR_ID = 10334;
  static constexpr const char* TEXT = "[Show Properties menu] [Q]>";

  bool _showtext, _MenuisAnimating, _CreatedMenu;
  orlinth::ActorPtr _OptionsMenu;

  void init() override;
  ORLINTH_EVENT(PressButton);

private:
  void closed();
};

}  // namespace scripts
