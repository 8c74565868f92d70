#pragma once
// The main-weapon button of the action bar: keeps the basic attack's energy cost and pierce flag in step with the
// ship type and main-weapon level, takes the price on a press and hands the basic attack and the turn step to the
// player ship; shows the weapon's name, damage and cost while hovered.
#include "orlinth/behavior/ScriptClass.h"
#include "orlinth/models/Font.h"
#include "scripts/ResourceIds.h"

namespace scripts {

class Design_302_302_ButtonMainWeapomACTIVATE
    : public orlinth::ActorScriptOf<Design_302_302_ButtonMainWeapomACTIVATE> {
public:
  static constexpr const char* NAME = "Button Main Weapom ACTIVATE";
  static constexpr int BEHAVIOR_ID = 10302;

  bool _showtext;
  std::string _Bullettype, _MeleeType;
  double _MainWeapomEnergyCost;
  bool _IsPierceDamage;
  orlinth::FontPtr _DMGFont;
  double _HudBoxSize, _WBoxSize, _YBoxCenter, _YTextCenter;
  std::string _KeyboardText, _EnergyText, _DMGText;

  // One row of the basic attack's table.
  struct Row {
    double cost = 0;
    bool pierce = false;
    const char* name = "";
    const char* damage = "";
    int dmgFont = res::font::Font612;
  };
  // The row of the ship type, level and (for the knight) stance; null when none matches.
  static const Row* rowOf(const std::string& shipType, const rt::Value& level, const std::string& knightMode);

  void init() override;
  ORLINTH_EVENT(activate_button);

  void step();
  void draw(orlinth::G& g);

private:
};

}  // namespace scripts
