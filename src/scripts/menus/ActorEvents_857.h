#pragma once
// The start menu's [MANUAL] button: leads to the manual.
#include "scripts/menus/MenuButton.h"

namespace scripts {

class ActorEvents_857 : public menu::MenuButton<ActorEvents_857> {
public:
  static constexpr const char* CLASS_NAME = "scripts.ActorEvents_857";
  static constexpr const char* CAPTION = "[MANUAL]";
  using MenuButton::MenuButton;

protected:
  void created() override { put(_Text, "_Text", std::string(CAPTION)); }
  void clicked() override;
};

}  // namespace scripts
