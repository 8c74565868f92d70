#pragma once
// The start menu's [CREDITS] button: a click, then the credits scene.
#include "scripts/menus/MenuButton.h"

namespace scripts {

class ActorEvents_964 : public menu::MenuButton<ActorEvents_964> {
public:
  static constexpr const char* CLASS_NAME = "scripts.ActorEvents_964";
  static constexpr const char* CAPTION = "[CREDITS]";
  using MenuButton::MenuButton;

protected:
  void created() override { put(_Text, "_Text", std::string(CAPTION)); }
  void clicked() override;
};

}  // namespace scripts
