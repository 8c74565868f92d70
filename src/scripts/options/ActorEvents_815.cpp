#include "scripts/options/ActorEvents_815.h"

namespace scripts {

using Self = ActorEvents_815;
using namespace options;

// The tip lies to the left of the read-out, so both lines end in ">" to point back at it.
Tip Self::tip(double x, double y, double w) const {
  return {x - 1.3 * w + 1, y + 1, x - 1.3 * w + 3, "[SCRAP IN SHIP]>", "[SCRAP IN BANK]>", "[SCRAP IN SHIP]>"};
}

RT_REGISTER { orlinth::ScriptClass<Self>().eventSheet(815, "ActorEvents_815"); }

}  // namespace scripts
