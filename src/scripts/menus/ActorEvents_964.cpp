/*
 * Plays the click sound at once and switches to the credits scene from a callback delayed by 100.
 */
#include "scripts/menus/ActorEvents_964.h"

namespace scripts {

using Self = ActorEvents_964;
using namespace menu;

void Self::clicked() {
  if (!accept()) return;
  lock();
  play(ClickSound, 5);
  actLater(100, [] { switchTo(CreditsScene, 1, 0, 1, 0); });
}

RT_REGISTER {
  orlinth::ScriptClass<Self> c;
  c.eventSheet(964, "ActorEvents_964");
  Self::declareAbort(Self::declare(c));
}

}  // namespace scripts
