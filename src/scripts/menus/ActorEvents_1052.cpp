/*
 * Registers the easy button's sheet; DifficultyButton does the work from the class constants.
 */
#include "scripts/menus/ActorEvents_1052.h"

namespace scripts {

using Self = ActorEvents_1052;

RT_REGISTER {
  orlinth::ScriptClass<Self> c;
  c.eventSheet(1052, "ActorEvents_1052");
  Self::declareTip(Self::declare(c, 1));
}

}  // namespace scripts
