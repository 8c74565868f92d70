#pragma once
// The check a game runs over the values a game load brought in (Script::loadGame, loadAttributes): it is run on
// the attribute map after the slot's values are copied in and before the load's callback. None by default.
#include <functional>
#include <string>

#include "runtime/Value.h"

namespace orlinth {

inline std::function<void(rt::Map& loaded, const std::string& slot)> loadCheck;

}  // namespace orlinth
