#pragma once
// The start screen's options panel (SettingsPanel, actor type 861): opens with the menu-panel pattern, creates the
// volume, shader, full-screen, extra and close buttons, and draws the build label at the screen's bottom-right
// corner for as long as it lives.
#include <string>

#include "scripts/menus/MenuPanel.h"

namespace scripts {

class ActorEvents_861 : public menu::MenuPanel<ActorEvents_861> {
public:
  static constexpr const char* CLASS_NAME = "scripts.ActorEvents_861";
  static constexpr const char* NAME = "ActorEvents_861";
  using MenuPanel::MenuPanel;

  std::string _buildnumber = "[build ]";

  void init() override;

protected:
  void createButtons() override;
  void killButtons() override;

private:
  void drawBuildLabel(orlinth::G& g);
};

}  // namespace scripts
