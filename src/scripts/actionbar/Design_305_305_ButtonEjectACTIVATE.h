#pragma once
// The eject button of the action bar: a first press arms the ejection, a second confirms it and opens the eject
// dialog in the events box; a right click while armed, or the dialog's second answer, cancels. Refused in
// training and in the station.
#include "orlinth/behavior/ScriptClass.h"

namespace scripts {

class Design_305_305_ButtonEjectACTIVATE : public orlinth::ActorScriptOf<Design_305_305_ButtonEjectACTIVATE> {
public:
  static constexpr const char* NAME = "Button Eject ACTIVATE";
  static constexpr int BEHAVIOR_ID = 305;

  bool _showtext;
  std::string _DescriptionText;
  bool _Clicked;

  // The dialog's warning text for the game mode, hull and scrap bank of the moment.
  static std::string warningText();

  void init() override;
  ORLINTH_EVENT(cancel);
  ORLINTH_EVENT(CreateEventBox);
  ORLINTH_EVENT(activate_button);

private:
  void gate();
  void fillDialog();
  std::string idleLook() const;
};

}  // namespace scripts
