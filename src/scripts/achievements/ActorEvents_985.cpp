/*
 * Sends a click and the Down key through the same event, which scrolls by 1.
 */
#include "scripts/achievements/ActorEvents_985.h"

namespace scripts {

using Self = ActorEvents_985;

void Self::more() {
  addKeyStateListener("down", whileEnabled(this, [this](rt::Args a) {
                        // The emptiness test must come first, since a[0] needs an argument; a
                        // false one does not scroll.
                        if (!a.empty() && a[0].toBool()) _customEvent_Button();
                      }));
}

void Self::clicked() { _customEvent_Button(); }

void Self::_customEvent_Button() {
  press();
  hall::scroll(1);
}

RT_REGISTER {
  orlinth::ScriptClass<Self> c;
  c.eventSheet(985, "ActorEvents_985");
  Self::declare(c);
}

}  // namespace scripts
