/*
 * Supplies the start-screen side of QuitButton's steps. In training and after a save, finish()
 * follows 500 ms later; elsewhere quitElsewhere() leaves at once.
 */
#include "scripts/options/ActorEvents_836.h"

#include "scripts/ScriptFunctions.h"
#include "scripts/actionbar/Design_334_334_ButtonShipProperties.h"
#include "scripts/options/ActorEvents_842.h"
#include "scripts/GameAttributes.h"

namespace scripts {

using Self = ActorEvents_836;
using namespace options;

namespace {
void leaveForStartScreen() { switchSceneWithFades(StartMenuScene, 1.0, 0x000000, 1.5, 0xFFFFFF); }
}  // namespace

void Self::afterLock() { ga::set(ga::TUTORIALDONE, true); }

void Self::quitElsewhere() {
  leaveForStartScreen();
  // The same message by which ActorEvents_840 closes its panel in combat.
  menu::sayToAll(ShipPropertiesButton, Design_334_334_ButtonShipProperties::NAME, "_customEvent_PressButton");
}

void Self::stationStep() { ga::set(ga::AchJumpSevenBool, false); }
void Self::leaveTraining() { later(500, [this] { finish(); }); }
void Self::leaveSaved() { later(500, [this] { finish(); }); }

void Self::afterQuitStep() {
  // Frees the button for another click after 100 ms.
  later(100, [this] { put(_started, "_started", false); });
}

void Self::finish() {
  // Presses the options button before the scene switch starts, with the message ActorEvents_840
  // sends in its last case.
  menu::sayToAll(ShipOptionsButton, ActorEvents_842::NAME, "_customEvent_PressButton");
  leaveForStartScreen();
}

RT_REGISTER {
  orlinth::ScriptClass<Self> c;
  c.eventSheet(836, "ActorEvents_836");
  options::declareOptionButton(c);
}

}  // namespace scripts
