/*
 * Registers the hard button's sheet; LOCKABLE sets it apart from its siblings.
 */
#include "scripts/menus/ActorEvents_1056.h"

namespace scripts {

using Self = ActorEvents_1056;

RT_REGISTER {
  orlinth::ScriptClass<Self> c;
  c.eventSheet(1056, "ActorEvents_1056");
  Self::declareTip(Self::declare(c, 1));
}

}  // namespace scripts
