/*
 * A click presses the control and shows the next list, but does nothing during a scene transition.
 */
#include "scripts/achievements/ActorEvents_1094.h"

namespace scripts {

using Self = ActorEvents_1094;

void Self::clicked() {
  if (orlinth::Script::isTransitioning()) return;
  press();
  hall::nextList();
}

RT_REGISTER {
  orlinth::ScriptClass<Self> c;
  c.eventSheet(1094, "ActorEvents_1094");
  Self::declare(c);
}

}  // namespace scripts
