/*
 * Supplies the caption, tip and click of the original-mode toggle. The selected state is read from
 * the game mode and not kept here, so choosing the other mode deselects this one when the caption
 * is next built.
 */
#include "scripts/menus/ActorEvents_1048.h"

#include "scripts/GameAttributes.h"
#include "scripts/menus/ModeToggle.h"

namespace scripts {

using Self = ActorEvents_1048;
using namespace menu;

// Only the label's ending, closing bracket included.
void Self::caption() { put(_Text, "_Text", std::string(ga::textIs(ga::GameMODE, "original") ? ": SELECTED]" : "]")); }

void Self::drawTip(orlinth::G& g) {
  put(_TextTIP, "_TextTIP", std::string("<[JOIN THE FEDERATION AND BE PART OF"));
  modeTip(g, *actor, _TextTIP, "THE MISSION TO RECOVER THE ELIXIR!]");
}

void Self::clicked() {
  if (_started || !onClickLayer()) return;
  lock();
  chooseMode("original");
  releaseLater(200);
}

RT_REGISTER {
  orlinth::ScriptClass<Self> c;
  c.eventSheet(1048, "ActorEvents_1048");
  Self::declareTip(Self::declare(c, 1));
}

}  // namespace scripts
