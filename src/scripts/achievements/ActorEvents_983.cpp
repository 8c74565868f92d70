/*
 * Sends a click and the Up key through the same event, which scrolls by -1.
 */
#include "scripts/achievements/ActorEvents_983.h"

namespace scripts {

using Self = ActorEvents_983;

void Self::more() {
  addKeyStateListener("up", whileEnabled(this, [this](rt::Args a) {
                        // The key counts only when the first argument is true; an empty list is
                        // ruled out first.
                        if (!a.empty() && a[0].toBool()) _customEvent_Button();
                      }));
}

void Self::clicked() { _customEvent_Button(); }

void Self::_customEvent_Button() {
  press();
  hall::scroll(-1);
}

RT_REGISTER {
  orlinth::ScriptClass<Self> c;
  c.eventSheet(983, "ActorEvents_983");
  Self::declare(c);
}

}  // namespace scripts
