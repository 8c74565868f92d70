#pragma once
// A secondary-weapon button of the action bar (slot 1 or 2): mirrors its slot's weapon every step, prices it from
// the weapon table, pays energy, scrap or cargo on a press and hands the shot and the turn step to the player
// ship; for the knight, slot 2 switches the stance. In the station it is an equipment slot of the store.
#include "orlinth/behavior/ScriptClass.h"
#include "orlinth/models/Font.h"

namespace scripts {

class Design_303_303_ButtonSecondaryWeapomACTIVATE
    : public orlinth::ActorScriptOf<Design_303_303_ButtonSecondaryWeapomACTIVATE> {
public:
  static constexpr const char* NAME = "Button Secondary Weapom ACTIVATE";
  static constexpr int BEHAVIOR_ID = 303;

  bool _showtext;
  std::string _Bullettype, _WeapomTypeLocal;
  double _WeapomTypeNumber, _WeapomEnergyCost;
  bool _IsSpecialDamage, _IsPierce, _IsMissile, _IsMine;
  std::string _EnergyText, _KeyboardText, _DMGText, _MoveText;
  double _HudBoxSize, _YBoxCenter, _YTextCenter, _WBoxSize;
  orlinth::FontPtr _DMGFont;

  void init() override;
  ORLINTH_EVENT(activate_button);
  ORLINTH_EVENT(knight_switch);

  void step();
  void draw(orlinth::G& g);

private:
  int slot() const;
  void loadSlot();
};

}  // namespace scripts
