#pragma once
// The eject button of the action bar: a first press arms the ejection, a second confirms it and opens the eject
// dialog in the events box; a right click while armed, or the dialog's second answer, cancels. Refused in
// training and in the station.
#include "orlinth/behavior/ScriptClass.h"

namespace scripts {

class Design_305_305_ButtonEjectACTIVATE : public orlinth::ActorScriptOf<Design_305_305_ButtonEjectACTIVATE> {
public:
  static constexpr const char* CLASS_NAME = "scripts.Design_305_305_ButtonEjectACTIVATE";
  static constexpr const char* NAME = "Button Eject ACTIVATE";
  static constexpr int BEHAVIOR_ID = 305;
  using Registered::Registered;

  bool _showtext = false;
  std::string _DescriptionText = "[CLICK TO ARM EJECTION]>";
  bool _Clicked = false;

  // The dialog's warning text for the game mode, hull and scrap bank of the moment.
  static std::string warningText();

  void init() override;
  void forwardMessage(const std::string&) override {}
  void _customEvent_cancel();
  void _customEvent_CreateEventBox();
  void _customEvent_activate_button();

private:
  void gate();
  void fillDialog();
  std::string idleLook() const;
  template <class F>
  void put(F& field, const char* name, F value) {
    field = std::move(value);
    propertyChanged(name, rt::Conv<F>::to(field));
  }
};

}  // namespace scripts
