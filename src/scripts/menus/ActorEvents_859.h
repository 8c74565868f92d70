#pragma once
// The start menu's [OPTIONS] button: closes the main menu and opens the options panel in its place.
#include "scripts/menus/MenuButton.h"

namespace scripts {

class ActorEvents_859 : public menu::MenuButton<ActorEvents_859> {
public:
  static constexpr const char* CLASS_NAME = "scripts.ActorEvents_859";
  static constexpr const char* CAPTION = "[OPTIONS]";
  using MenuButton::MenuButton;

protected:
  void created() override { put(_Text, "_Text", std::string(CAPTION)); }
  void clicked() override;
};

}  // namespace scripts
