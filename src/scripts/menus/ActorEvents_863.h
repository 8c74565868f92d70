#pragma once
// The start menu's [QUIT GAME] button: ends the program, without a sound and without saving.
#include "scripts/menus/MenuButton.h"

namespace scripts {

class ActorEvents_863 : public menu::MenuButton<ActorEvents_863> {
public:
  static constexpr const char* CLASS_NAME = "scripts.ActorEvents_863";
  static constexpr const char* CAPTION = "[QUIT GAME]";
  using MenuButton::MenuButton;

protected:
  void created() override { put(_Text, "_Text", std::string(CAPTION)); }
  void clicked() override;
};

}  // namespace scripts
