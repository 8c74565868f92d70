#pragma once
// The registration's cancel button: abandons the registration and brings back the main menu and the title logo; a
// click or the release of Escape presses it, once.
#include "scripts/menus/MenuButton.h"

namespace scripts {

class ActorEvents_974 : public menu::MenuButton<ActorEvents_974> {
public:
  static constexpr const char* CLASS_NAME = "scripts.ActorEvents_974";
  static constexpr const char* CAPTION = "[CANCEL PILOT REGISTRATION]";
  using MenuButton::MenuButton;

  void _customEvent_PressButton();

protected:
  void created() override { caption(); }
  void moreListeners() override;
  void caption() override { put(_Text, "_Text", std::string(CAPTION)); }
  bool alignLeft() const override { return true; }
  bool alignMiddle() const override { return false; }
  void clicked() override { _customEvent_PressButton(); }
};

}  // namespace scripts
