/*
 * Turns a click into one of three outcomes, chosen by OnGoingGAME and then by JUSTFINISHED.
 * Without a running game it plays the denied sound and releases the button again; otherwise it
 * switches scene from a delayed callback. The caption and both fonts come from the same running
 * check, so the label and the click agree.
 */
#include "scripts/menus/ActorEvents_852.h"

#include "scripts/GameAttributes.h"

namespace scripts {

using orlinth::Script;
using Self = ActorEvents_852;
using namespace menu;

namespace {
bool running() { return ga::isTrue(ga::OnGoingGAME); }
}  // namespace

void Self::caption() {
  put(_Text, "_Text",
      running() ? "[CONTINUE AS " + ga::get(ga::PilotNAME).toString() + "]"
                : std::string("[NO PILOT DETECTED]"));
}

int Self::idleFont() const { return running() ? MenuFont : MenuDimFont; }
int Self::overFont() const { return running() ? MenuOverFont : MenuDimFont; }

void Self::clicked() {
  if (!accept()) return;
  lock();
  ga::set(ga::TUTORIAL, false);
  if (!running()) {
    play(DeniedSound, 4);
    releaseLater(200);
    return;
  }
  ga::set(ga::MenuType, "null");
  ga::set(ga::TempBuyType, "null");
  if (ga::isTrue(ga::JUSTFINISHED)) {
    Script::sayToScene("create jump list", "_customEvent_CreateGalaxy");
    play(JumpStartSound, 4);
    // Read at the click and captured by value, so the callback 210 later does not depend on
    // SHIPISDEAD keeping its value.
    const bool shipLost = ga::isTrue(ga::SHIPISDEAD);
    actLater(210, [shipLost] {
      if (shipLost) switchTo(ShipSelectScene, 1, 0, 2, 0);
      else switchTo(StationScene, 1, 0, 1, 0xFFFFFF);
    });
    ga::set(ga::JUSTFINISHED, false);
    return;
  }
  actLater(100, [] {
    play(JumpStartSound, 4);
    switchTo(StationScene, 1, 0, 1, 0xFFFFFF);
  });
}

RT_REGISTER {
  orlinth::ScriptClass<Self> c;
  c.eventSheet(852, "ActorEvents_852");
  Self::declareAbort(Self::declare(c)).attr("Random Number", &Self::_RandomNumber, "number", 0.0);
}

}  // namespace scripts
