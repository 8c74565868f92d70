#pragma once
// The filter list Actor::setFilter takes, holding the one description the game applies at a time.
#include "runtime/Value.h"

namespace scripts {

inline rt::ListPtr onlyFilter(const rt::ListPtr& description) { return rt::newList({rt::Value(description)}); }

}  // namespace scripts
