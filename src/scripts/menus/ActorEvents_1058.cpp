/*
 * Undoes the new-game choices and swaps the new-game panel for the start panel.
 */
#include "scripts/menus/ActorEvents_1058.h"

#include "scripts/GameAttributes.h"

namespace scripts {

using Self = ActorEvents_1058;
using namespace menu;

void Self::clicked() {
  if (_started || !onClickLayer()) return;
  lock();
  // The release is asked for inside the delayed step, so the lock covers the wait as well as the
  // swap.
  later(100, [this] {
    ga::set(ga::GameMODE, "null");
    ga::set(ga::DificultyMODE, "normal");
    sayToAll(NewGamePanel, "ActorEvents_1044", "_customEvent_MenuOUT");
    create(StartMenuPanel, PanelX, PanelY, MenuLayer);
    releaseLater(100);
  });
}

RT_REGISTER {
  orlinth::ScriptClass<Self> c;
  c.eventSheet(1058, "ActorEvents_1058");
  Self::declare(c, 1);
}

}  // namespace scripts
