#pragma once
// An accessory button of the action bar (slot 1, 2 or 3): mirrors its slot's accessory every step, prices it, and
// on a press pays the energy and asks the player ship to apply it; in the station it is an equipment slot of the
// store.
#include "orlinth/behavior/ScriptClass.h"

namespace scripts {

class Design_302_302_ButtonAccessoriesACTIVATE
    : public orlinth::ActorScriptOf<Design_302_302_ButtonAccessoriesACTIVATE> {
public:
  static constexpr const char* NAME = "Button Accessories ACTIVATE";
  static constexpr int BEHAVIOR_ID = 20302;

  bool _showtext;
  std::string _ButtonText;
  double _AccessorieTypenumber;
  std::string _AccessorieTypeLocal;
  double _AccessorieEnergyCost;
  std::string _KeyboardText;
  double _HudBoxSize;
  std::string _EnergyText;
  double _YBoxCenter, _YTextCenter;

  void init() override;
  ORLINTH_EVENT(activate_button);

  void step();
  void draw(orlinth::G& g);

private:
  int slot() const;
  void loadSlot();
};

}  // namespace scripts
