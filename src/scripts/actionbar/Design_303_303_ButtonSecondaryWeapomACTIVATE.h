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
  static constexpr const char* CLASS_NAME = "scripts.Design_303_303_ButtonSecondaryWeapomACTIVATE";
  static constexpr const char* NAME = "Button Secondary Weapom ACTIVATE";
  static constexpr int BEHAVIOR_ID = 303;
  using Registered::Registered;

  bool _showtext = false;
  std::string _Bullettype = "null", _WeapomTypeLocal = "null";
  double _WeapomTypeNumber = 0, _WeapomEnergyCost = 0;
  bool _IsSpecialDamage = false, _IsPierce = false, _IsMissile = false, _IsMine = false;
  std::string _EnergyText, _KeyboardText, _DMGText, _MoveText;
  double _HudBoxSize = 1.3, _YBoxCenter = 0, _YTextCenter = 0, _WBoxSize = 0;
  orlinth::FontPtr _DMGFont;

  void init() override;
  void forwardMessage(const std::string&) override {}
  void _customEvent_activate_button();
  void _customEvent_knight_switch();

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
