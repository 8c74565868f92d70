/*
 * Lets the read-out blink by a shared flag: two timers write _blink, and idle() shows the actor
 * only while the flag and warning() both hold.
 */
#include "scripts/options/ActorEvents_821.h"
#include "scripts/GameAttributes.h"

namespace scripts {

using Self = ActorEvents_821;
using namespace options;

Tip Self::tip(double x, double y, double w) const {
  return {x + w, y + 1, x + w + 2, "<[SHIP HULL]", "<[BATTERY CAPACITY]", "<[BATTERY CAPACITY]"};
}

bool Self::warning() {
  if (!ga::isNumber(ga::ShipHull) || !ga::isNumber(ga::ShipHullMAX)) return false;
  const double hull = ga::number(ga::ShipHull), max = ga::number(ga::ShipHullMAX);
  // 1 of 3 warns and so does 0 of 1, but 1 of 1 does not, being a full hull.
  return (max >= 2 && hull <= 1) || (max <= 1 && hull == 0);
}

void Self::created() {
  orlinth::Script::runPeriodically(200, whileEnabled(this, [this] { put(_blink, "_blink", true); }), actor);
  // Every 600 ms both timers fall due; this one must run last for the dark 200 ms to appear.
  orlinth::Script::runPeriodically(600, whileEnabled(this, [this] { put(_blink, "_blink", false); }), actor);
}

void Self::idle() {
  if (warning() && _blink) actor->enableActorDrawing();
  else actor->disableActorDrawing();
}

RT_REGISTER { orlinth::ScriptClass<Self>().eventSheet(821, "ActorEvents_821").attr("blink", &Self::_blink, "boolean", false); }

}  // namespace scripts
