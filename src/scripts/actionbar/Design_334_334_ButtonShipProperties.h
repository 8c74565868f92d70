#pragma once
// The ship-properties button of the action bar: pauses the combat and opens the pause and ship-status panel, and
// closes it again and resumes the game; owns the panel actor it opened.
#include "orlinth/behavior/ScriptClass.h"

namespace scripts {

class Design_334_334_ButtonShipProperties : public orlinth::ActorScriptOf<Design_334_334_ButtonShipProperties> {
public:
  static constexpr const char* CLASS_NAME = "scripts.Design_334_334_ButtonShipProperties";
  static constexpr const char* NAME = "Button Ship Properties";
  static constexpr int BEHAVIOR_ID = 10334;
  static constexpr const char* TEXT = "[Show Properties menu] [Q]>";
  using Registered::Registered;

  bool _showtext = false, _MenuisAnimating = false, _CreatedMenu = false;
  orlinth::ActorPtr _OptionsMenu;

  void init() override;
  void forwardMessage(const std::string&) override {}
  void _customEvent_PressButton();

private:
  void closed();
  template <class F>
  void put(F& field, const char* name, F value) {
    field = std::move(value);
    propertyChanged(name, rt::Conv<F>::to(field));
  }
};

}  // namespace scripts
