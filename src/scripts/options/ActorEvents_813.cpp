#include "scripts/options/ActorEvents_813.h"

namespace scripts {

using Self = ActorEvents_813;
using namespace options;

// For x 200 and w 50 the box starts at 200 - 115 + 1 = 86 and the text at 88.
Tip Self::tip(double x, double y, double w) const {
  return {x - 2.3 * w + 1, y, x - 2.3 * w + 3, "[DISTANCE FROM DRAGONS]>", "[MEASURED IN PARSECS]",
          "[DISTANCE FROM DRAGONS]>"};
}

RT_REGISTER { orlinth::ScriptClass<Self>().eventSheet(813, "ActorEvents_813"); }

}  // namespace scripts
