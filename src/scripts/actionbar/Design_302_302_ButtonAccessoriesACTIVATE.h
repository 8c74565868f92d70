#pragma once
// An accessory button of the action bar (slot 1, 2 or 3): mirrors its slot's accessory every step, prices it, and
// on a press pays the energy and asks the player ship to apply it; in the station it is an equipment slot of the
// store.
#include "orlinth/behavior/ScriptClass.h"

namespace scripts {

class Design_302_302_ButtonAccessoriesACTIVATE
    : public orlinth::ActorScriptOf<Design_302_302_ButtonAccessoriesACTIVATE> {
public:
  static constexpr const char* CLASS_NAME = "scripts.Design_302_302_ButtonAccessoriesACTIVATE";
  static constexpr const char* NAME = "Button Accessories ACTIVATE";
  static constexpr int BEHAVIOR_ID = 20302;
  using Registered::Registered;

  bool _showtext = false;
  std::string _ButtonText;
  double _AccessorieTypenumber = 0;
  std::string _AccessorieTypeLocal = "null";
  double _AccessorieEnergyCost = 0;
  std::string _KeyboardText;
  double _HudBoxSize = 1.3;
  std::string _EnergyText;
  double _YBoxCenter = 0, _YTextCenter = 0;

  void init() override;
  void forwardMessage(const std::string&) override {}
  void _customEvent_activate_button();

  void step();
  void draw(orlinth::G& g);

private:
  int slot() const;
  void loadSlot();
  template <class F>
  void put(F& field, const char* name, F value) {
    field = std::move(value);
    propertyChanged(name, rt::Conv<F>::to(field));
  }
};

}  // namespace scripts
