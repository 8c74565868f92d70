/*
 * Plays the click sound in the delayed callback, together with the switch to the hall scene, not
 * at the click itself.
 */
#include "scripts/menus/ActorEvents_873.h"

namespace scripts {

using Self = ActorEvents_873;
using namespace menu;

void Self::clicked() {
  if (!accept()) return;
  lock();
  actLater(100, [] {
    play(ClickSound, 4);
    switchTo(HallScene, 1, 0, 1, 0);
  });
}

RT_REGISTER {
  orlinth::ScriptClass<Self> c;
  c.eventSheet(873, "ActorEvents_873");
  Self::declareAbort(Self::declare(c));
}

}  // namespace scripts
