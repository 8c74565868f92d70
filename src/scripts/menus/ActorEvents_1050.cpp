/*
 * Everything here turns on veteran(): a beginner gets the lock text, the dim font, no tip and a
 * denied sound, while others can choose the bets mode.
 */
#include "scripts/menus/ActorEvents_1050.h"

#include "scripts/GameAttributes.h"
#include "scripts/menus/ModeToggle.h"

namespace scripts {

using Self = ActorEvents_1050;
using namespace menu;

void Self::caption() {
  // The lock is tested first, so its text wins even if the mode is already "bets".
  const char* text = !veteran()                      ? "[LOCKED OUT FOR BEGINNERS]"
                     : ga::textIs(ga::GameMODE, "bets") ? "[REPUTATION BETS: SELECTED]"
                                                       : "[REPUTATION BETS]";
  put(_Text, "_Text", std::string(text));
}

int Self::idleFont() const { return veteran() ? MenuFont : MenuDimFont; }
// For a beginner this equals the idle font, so the label does not light up under the pointer.
int Self::overFont() const { return veteran() ? MenuOverFont : MenuDimFont; }

void Self::drawTip(orlinth::G& g) {
  if (!veteran()) return;
  put(_TextTIP, "_TextTIP", std::string("<[BET YOUR REPUTATION IN UNINTERRUPTED JUMPS!]"));
  modeTip(g, *actor, _TextTIP, "[FOR EXPERIENCED PILOTS]");
}

void Self::clicked() {
  if (_started || !onClickLayer()) return;
  // A refused click leaves before lock(), so it needs no release.
  if (!veteran()) {
    play(DeniedSound, 5);
    return;
  }
  lock();
  chooseMode("bets");
  releaseLater(200);
}

RT_REGISTER {
  orlinth::ScriptClass<Self> c;
  c.eventSheet(1050, "ActorEvents_1050");
  Self::declareTip(Self::declare(c, 1));
}

}  // namespace scripts
