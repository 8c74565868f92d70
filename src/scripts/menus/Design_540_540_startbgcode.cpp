/*
 * Runs the main menu panel from hidden creation to its row of buttons. Creation hides the panel,
 * and 300 ms later the save is requested and the opening starts without waiting for the load's
 * answer. The inherited opening and closing then call the two button methods here, which share one
 * table.
 */
#include "scripts/menus/Design_540_540_startbgcode.h"

#include "scripts/GameAttributes.h"

namespace scripts {

using orlinth::Script;
using Self = Design_540_540_startbgcode;
using namespace menu;

namespace {
// The buttons below the panel's top edge; the quit button stands a wider gap below the others.
constexpr Self::Row kButtons[] = {
    {NewPilotButton, 15}, {ContinueButton, 30}, {TrainingButton, 45}, {ManualButton, 60},
    {HallButton, 75},     {OptionsButton, 90},  {CreditsButton, 105}, {QuitGameButton, 127.5},
};
}  // namespace

void Self::init() {
  if (!actor) return;
  actor->disableActorDrawing();
  later(300, [this] {
    Script::loadGame(SaveSlot, whileAlive(this, [this](rt::Args a) {
                       // An answer without arguments raises no notice, and ShipIsUpdating is
                       // cleared 100 ms after any answer, failed or not.
                       if (!a.empty() && !a[0].toBool()) notice("[COULD NOT LOAD GAME]");
                       later(100, [] { ga::set(ga::ShipIsUpdating, false); });
                     }));
    if (!actor) return;
    actor->enableActorDrawing();
    _customEvent_MenuIN();
  });
}

// With the panel at (202, 146), the quit button lands at (204, 273.5).
void Self::createButtons() { createRows(kButtons, 2, MenuLayer); }
void Self::killButtons() { recycleRows(kButtons); }

RT_REGISTER {
  orlinth::ScriptClass<Self> c;
  c.behavior(Self::BEHAVIOR_ID, Self::NAME);
  Self::declare(c, false);
}

}  // namespace scripts
