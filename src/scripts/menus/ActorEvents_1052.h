#pragma once
// The new-game menu's EASY MODE button: selects or confirms the easy difficulty.
#include "scripts/menus/DifficultyButton.h"

namespace scripts {

class ActorEvents_1052 : public menu::DifficultyButton<ActorEvents_1052> {
public:
  static constexpr const char* CLASS_NAME = "scripts.ActorEvents_1052";
  static constexpr const char* VALUE = "easy";
  static constexpr const char* CAPTION = "EASY MODE";
  static constexpr const char* TIP = "<[ENEMIES HAVE LESS ENERGY/TURN]";
  static constexpr const char* TIP2 = nullptr;
  static constexpr bool LOCKABLE = false;
  using DifficultyButton::DifficultyButton;
};

}  // namespace scripts
