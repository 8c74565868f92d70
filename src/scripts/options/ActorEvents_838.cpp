#include "scripts/options/ActorEvents_838.h"

namespace scripts {

using Self = ActorEvents_838;
using orlinth::Script;

void Self::leaveTraining() { later(100, [] { Script::exitGame(); }); }
// exitGame() ends the program, so whatever the save has started gets these 2 seconds to finish.
void Self::leaveSaved() { later(2000, [] { Script::exitGame(); }); }

RT_REGISTER {
  orlinth::ScriptClass<Self> c;
  c.eventSheet(838, "ActorEvents_838");
  options::declareOptionButton(c);
}

}  // namespace scripts
