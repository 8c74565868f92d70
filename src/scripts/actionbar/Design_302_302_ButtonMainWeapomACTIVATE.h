#pragma once
// The main-weapon button of the action bar: keeps the basic attack's energy cost and pierce flag in step with the
// ship type and main-weapon level, takes the price on a press and hands the basic attack and the turn step to the
// player ship; shows the weapon's name, damage and cost while hovered.
#include "orlinth/behavior/ScriptClass.h"
#include "orlinth/models/Font.h"

namespace scripts {

class Design_302_302_ButtonMainWeapomACTIVATE
    : public orlinth::ActorScriptOf<Design_302_302_ButtonMainWeapomACTIVATE> {
public:
  static constexpr const char* CLASS_NAME = "scripts.Design_302_302_ButtonMainWeapomACTIVATE";
  static constexpr const char* NAME = "Button Main Weapom ACTIVATE";
  static constexpr int BEHAVIOR_ID = 10302;
  using Registered::Registered;

  bool _showtext = false;
  std::string _Bullettype, _MeleeType = "null";
  double _MainWeapomEnergyCost = 0;
  bool _IsPierceDamage = false;
  orlinth::FontPtr _DMGFont;
  double _HudBoxSize = 1.3, _WBoxSize = 0, _YBoxCenter = 0, _YTextCenter = 0;
  std::string _KeyboardText = "[C]>", _EnergyText, _DMGText;

  // One row of the basic attack's table.
  struct Row {
    double cost = 0;
    bool pierce = false;
    const char* name = "";
    const char* damage = "";
    int dmgFont = 612;
  };
  // The row of the ship type, level and (for the knight) stance; null when none matches.
  static const Row* rowOf(const std::string& shipType, const rt::Value& level, const std::string& knightMode);

  void init() override;
  void forwardMessage(const std::string&) override {}
  void _customEvent_activate_button();

  void step();
  void draw(orlinth::G& g);

private:
  template <class F>
  void put(F& field, const char* name, F value) {
    field = std::move(value);
    propertyChanged(name, rt::Conv<F>::to(field));
  }
};

}  // namespace scripts
