#pragma once
// The new-game menu's [REPUTATION BETS] toggle: chooses the bets mode ("Game MODE" "bets"), locked until a dragon
// has been defeated.
#include "scripts/menus/MenuButton.h"

namespace scripts {

class ActorEvents_1050 : public menu::MenuButton<ActorEvents_1050> {
public:
  static constexpr const char* CLASS_NAME = "scripts.ActorEvents_1050";
  using MenuButton::MenuButton;

protected:
  void caption() override;
  int idleFont() const override;
  int overFont() const override;
  bool alignLeft() const override { return true; }
  void drawTip(orlinth::G& g) override;
  void clicked() override;
};

}  // namespace scripts
