/*
 * Places its tip to the left, 1.6 times the width w from x, and names its animation after the ship
 * type's text, set anew every frame.
 */
#include "scripts/options/ActorEvents_808.h"
#include "scripts/GameAttributes.h"

namespace scripts {

using Self = ActorEvents_808;
using namespace options;

Tip Self::tip(double x, double y, double w) const {
  Tip t{x - 1.6 * w, y + 6, x - 1.6 * w + 3, "[MINES & MISSILES]>", "[SHIP LIMIT: 9]", "[MINES & MISSILES]>"};
  t.boxAlpha = 0.8;
  return t;
}

void Self::everyFrame() { actor->setAnimation(textOf(ga::ShipType)); }

RT_REGISTER { orlinth::ScriptClass<Self>().eventSheet(808, "ActorEvents_808"); }

}  // namespace scripts
