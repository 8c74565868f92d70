#include "scripts/menus/ActorEvents_859.h"

#include <string>

#include "runtime/Trace.h"

namespace scripts {

using Self = ActorEvents_859;
using namespace menu;

void Self::clicked() {
  if (!accept()) return;
  lock();
  actLater(100, [] {
    // Without an options panel in the game data the main menu stays: closing it would leave the screen empty.
    if (!orlinth::Script::getActorType(SettingsPanel)) {
      rt::trace("[OPTIONS]: the game data has no options panel (actor type " + std::to_string(SettingsPanel) + ")");
      play(DeniedSound, 5);
      return;
    }
    sayToAll(StartMenuPanel, "start_bg_code", "_customEvent_MenuOUT");
    create(SettingsPanel, PanelX, PanelY, MenuLayer);
  });
}

RT_REGISTER {
  orlinth::ScriptClass<Self> c;
  c.eventSheet(859, "ActorEvents_859");
  Self::declareAbort(Self::declare(c));
}

}  // namespace scripts
