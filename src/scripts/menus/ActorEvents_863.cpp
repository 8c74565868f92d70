/*
 * Ends the program from a callback delayed by 100, scheduled with later and not with the other
 * buttons' actLater.
 */
#include "scripts/menus/ActorEvents_863.h"

namespace scripts {

using Self = ActorEvents_863;
using namespace menu;

void Self::clicked() {
  if (!accept()) return;
  lock();  // never released: the program ends
  later(100, [] { orlinth::Script::exitGame(); });
}

RT_REGISTER {
  orlinth::ScriptClass<Self> c;
  c.eventSheet(863, "ActorEvents_863");
  Self::declareAbort(Self::declare(c));
}

}  // namespace scripts
