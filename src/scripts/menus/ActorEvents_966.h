#pragma once
// The pilot registration panel: a menu panel with the registration text, the name line and the confirm and cancel
// buttons, and the name entry that edits "TempPilotNAME" (the typed name followed by the cursor bar) from the
// keyboard. It owns the placement of its pieces and the placeholder's blink.
#include <string>

#include "scripts/menus/MenuPanel.h"

namespace scripts {

class ActorEvents_966 : public menu::MenuPanel<ActorEvents_966> {
public:
  static constexpr const char* CLASS_NAME = "scripts.ActorEvents_966";
  static constexpr const char* NAME = "ActorEvents_966";
  static constexpr const char* TEXT =
      "Write your Pilot name below and confirm your registration in the Federation. By confirming your registration "
      "you also agree to the terms of this mission, other terms and conditions may or may not be applicable. Good "
      "luck.";
  static constexpr const char* PLACEHOLDER = "[enter pilot name]";
  static constexpr size_t MAX_LENGTH = 17;  // characters of a name
  using MenuPanel::MenuPanel;

  double _NumberofFlickers = 3, _EventQuestionX = 122, _EventQuestionY = 112, _EventA01X = 109, _EventA0Y = 177,
         _EventA1Y = 196;
  bool _ShowName = false, _blink = false;

  void init() override;
  // One key press: Backspace deletes the last character, any other key adds the character it types.
  void keyPressed(int keyCode, int charCode);

protected:
  Style style() const override { return {0.01, 10}; }
  void createButtons() override;
  void killButtons() override;
  void opened() override { put(_ShowName, "_ShowName", true); }
  void closing() override { put(_ShowName, "_ShowName", false); }

private:
  void drawName(orlinth::G& g);
};

}  // namespace scripts
