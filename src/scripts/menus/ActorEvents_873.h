#pragma once
// The start menu's [HALL OF LOST BASTARDS] button: leads to the statistics hall.
#include "scripts/menus/MenuButton.h"

namespace scripts {

class ActorEvents_873 : public menu::MenuButton<ActorEvents_873> {
public:
  static constexpr const char* CLASS_NAME = "scripts.ActorEvents_873";
  static constexpr const char* CAPTION = "[HALL OF LOST BASTARDS]";
  using MenuButton::MenuButton;

protected:
  void created() override { put(_Text, "_Text", std::string(CAPTION)); }
  void clicked() override;
};

}  // namespace scripts
