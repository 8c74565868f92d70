#pragma once
// The new-game menu's [CLOSE MENU AND CANCEL] button: clears the mode and difficulty choice, closes the menu and
// brings back the main menu. It has no key: the menu closes through this button only.
#include "scripts/menus/MenuButton.h"

namespace scripts {

class ActorEvents_1058 : public menu::MenuButton<ActorEvents_1058> {
public:
  static constexpr const char* CLASS_NAME = "scripts.ActorEvents_1058";
  using MenuButton::MenuButton;

protected:
  void created() override { put(_Text, "_Text", std::string("[CLOSE MENU AND CANCEL]")); }
  void caption() override { put(_Text, "_Text", std::string("[CLOSE MENU AND CANCEL]")); }
  bool alignLeft() const override { return true; }
  void clicked() override;
};

}  // namespace scripts
