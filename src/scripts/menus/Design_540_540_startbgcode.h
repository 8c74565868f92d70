#pragma once
// "start_bg_code": the main menu of the start screen, on the start-menu panel. It reloads the save, opens the
// panel with the menu-panel pattern and creates the eight main-menu buttons beneath it; told MenuOUT it removes
// them, shrinks away and recycles the panel.
#include "scripts/menus/MenuPanel.h"

namespace scripts {

class Design_540_540_startbgcode : public menu::MenuPanel<Design_540_540_startbgcode> {
public:
  static constexpr const char* CLASS_NAME = "scripts.Design_540_540_startbgcode";
  static constexpr const char* NAME = "start_bg_code";
  static constexpr int BEHAVIOR_ID = 10540;
  using MenuPanel::MenuPanel;

  void init() override;

protected:
  void createButtons() override;
  void killButtons() override;
};

}  // namespace scripts
