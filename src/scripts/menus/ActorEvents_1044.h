#pragma once
// The new-game menu's panel: on creation it clears the game mode and presets the normal difficulty, then opens
// with the menu-panel pattern and creates the mode toggles, the three difficulty buttons and the cancel button.
#include "scripts/menus/MenuPanel.h"

namespace scripts {

class ActorEvents_1044 : public menu::MenuPanel<ActorEvents_1044> {
public:
  static constexpr const char* CLASS_NAME = "scripts.ActorEvents_1044";
  static constexpr const char* NAME = "ActorEvents_1044";
  using MenuPanel::MenuPanel;

  void init() override;

protected:
  void createButtons() override;
  void killButtons() override;
};

}  // namespace scripts
