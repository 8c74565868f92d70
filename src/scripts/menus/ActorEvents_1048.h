#pragma once
// The new-game menu's [ORIGINAL PURSUIT] toggle: chooses the original game mode ("Game MODE" "original").
#include "scripts/menus/MenuButton.h"

namespace scripts {

class ActorEvents_1048 : public menu::MenuButton<ActorEvents_1048> {
public:
  static constexpr const char* CLASS_NAME = "scripts.ActorEvents_1048";
  using MenuButton::MenuButton;

protected:
  void caption() override;
  std::string labelText() const override { return "[ORIGINAL PURSUIT" + _Text; }
  bool alignLeft() const override { return true; }
  void drawTip(orlinth::G& g) override;
  void clicked() override;
};

}  // namespace scripts
