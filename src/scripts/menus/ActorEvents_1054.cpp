/*
 * Registers the normal button's sheet, its behaviour inherited from DifficultyButton.
 */
#include "scripts/menus/ActorEvents_1054.h"

namespace scripts {

using Self = ActorEvents_1054;

RT_REGISTER {
  orlinth::ScriptClass<Self> c;
  c.eventSheet(1054, "ActorEvents_1054");
  Self::declareTip(Self::declare(c, 1));
}

}  // namespace scripts
