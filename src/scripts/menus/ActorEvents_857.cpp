/*
 * Locks the button on an accepted click, then switches to the manual scene from a callback delayed
 * by 100.
 */
#include "scripts/menus/ActorEvents_857.h"

namespace scripts {

using Self = ActorEvents_857;
using namespace menu;

void Self::clicked() {
  if (!accept()) return;
  lock();
  actLater(100, [] { switchTo(ManualScene, 1, 0, 1, 0); });
}

RT_REGISTER {
  orlinth::ScriptClass<Self> c;
  c.eventSheet(857, "ActorEvents_857");
  Self::declareAbort(Self::declare(c));
}

}  // namespace scripts
