#pragma once
// The station's ship-and-options button (ShipOptionsButton, actor type 842): shows the player's ship, dims while
// it would refuse, and opens or closes the pause and ship-status panel on a click, on the control "Options menu"
// and when other scripts press it; every close saves the game through the scene.
#include "orlinth/behavior/ScriptClass.h"

namespace orlinth {
class G;
}

namespace scripts {

class ActorEvents_842 : public orlinth::ActorScriptOf<ActorEvents_842> {
public:
  static constexpr const char* CLASS_NAME = "scripts.ActorEvents_842";
  static constexpr const char* NAME = "ActorEvents_842";
  static constexpr const char* TIP = "<[SHIP & OPTIONS MENU]";

  bool _CreatedMenu = false, _MenuisAnimating = false;
  orlinth::ActorPtr _OptionsMenu;

  void init() override;
  ORLINTH_EVENT(PressButton);

private:
  void draw(orlinth::G& g);
  void closed();
};

}  // namespace scripts
