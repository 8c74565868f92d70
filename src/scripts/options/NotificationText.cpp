#include "scripts/options/NotificationText.h"

#include "scripts/ScriptFunctions.h"
#include "scripts/options/OptionsKit.h"

namespace scripts {

using orlinth::Script;
using Self = NotificationText;

void Self::init() {
  if (!actor) return;
  if (options::inScene(options::StationName)) put(_Timealive, "_Timealive", _Timealive + 3);
  // Read 10 ms later, so that a value its creator sets in the step of creation is the one counted.
  runLater(10, whileAlive(this, [this] {
             runLater(static_cast<double>(static_cast<long long>(_Timealive * 1000)), whileAlive(this, [this] {
                        if (actor && actor->isAlive()) Script::recycleActor(actor);
                      }),
                      actor);
           }),
           actor);
}

RT_REGISTER {
  orlinth::ScriptClass<Self>().behavior(Self::BEHAVIOR_ID, Self::NAME).attr("Time alive", &Self::_Timealive, "number", 2.0);
}

}  // namespace scripts
