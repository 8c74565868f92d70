#pragma once
// The new-game menu's HARD MODE button: selects or confirms the hard difficulty once a dragon has been defeated.
#include "scripts/menus/DifficultyButton.h"

namespace scripts {

class ActorEvents_1056 : public menu::DifficultyButton<ActorEvents_1056> {
public:
  static constexpr const char* CLASS_NAME = "scripts.ActorEvents_1056";
  static constexpr const char* VALUE = "hard";
  static constexpr const char* CAPTION = "HARD MODE";
  static constexpr const char* TIP = "<[ENEMIES HAVE MORE ENERGY/TURN]";
  static constexpr const char* TIP2 = " [FOR EXPERIENCED PILOTS]";
  static constexpr bool LOCKABLE = true;
  using DifficultyButton::DifficultyButton;
};

}  // namespace scripts
