#pragma once
// The new-game menu's NORMAL MODE button: selects or confirms the normal difficulty, preselected.
#include "scripts/menus/DifficultyButton.h"

namespace scripts {

class ActorEvents_1054 : public menu::DifficultyButton<ActorEvents_1054> {
public:
  static constexpr const char* CLASS_NAME = "scripts.ActorEvents_1054";
  static constexpr const char* VALUE = "normal";
  static constexpr const char* CAPTION = "NORMAL MODE";
  static constexpr const char* TIP = "<[ENEMIES HAVE BALANCED ENERGY AMOUNT]";
  static constexpr const char* TIP2 = nullptr;
  static constexpr bool LOCKABLE = false;
  using DifficultyButton::DifficultyButton;
};

}  // namespace scripts
