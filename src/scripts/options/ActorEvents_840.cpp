/*
 * Closes the panel it stands on in the way the current scene needs. clicked() takes one click and
 * calls close() after 100 ms, which messages the scene or the actor that owns the panel.
 */
#include "scripts/options/ActorEvents_840.h"

#include "scripts/GameAttributes.h"
#include "scripts/SceneRoutines.h"
#include "scripts/actionbar/Design_334_334_ButtonShipProperties.h"
#include "scripts/menus/Design_540_540_startbgcode.h"
#include "scripts/options/OptionsKit.h"
#include "scripts/tutorial/SceneEvents_12.h"

namespace scripts {

using Self = ActorEvents_840;
using orlinth::Script;
using namespace options;

void Self::clicked() {
  if (Script::isTransitioning() || _started || !onClickLayer()) return;
  lock();
  later(100, [this] {
    close();
    // Counted from the closing, so the button takes clicks again 500 ms after the first.
    later(400, [this] { put(_started, "_started", false); });
  });
}

void Self::close() {
  if (inScene(CombatName)) {
    menu::sayToAll(ShipPropertiesButton, Design_334_334_ButtonShipProperties::NAME, "_customEvent_PressButton");
  } else if (inScene(StartMenuName)) {
    // On the start screen the options are left by saving, putting the menu panel back and sending
    // the settings panel out.
    _customEvent_save();
    menu::create(StartMenuPanel, 202, 146, MenuLayer);
    menu::sayToAll(SettingsPanel, "ActorEvents_861", "_customEvent_MenuOUT");
  } else if (inScene(TutorialName)) {
    Script::sayToScene(SceneEvents_12::NAME, "_customEvent_PressButton");
  } else {
    menu::sayToAll(ShipOptionsButton, "ActorEvents_842", "_customEvent_PressButton");
  }
}

void Self::_customEvent_save() {
  // During the training the attributes hold its values, not the run's, so nothing is saved.
  if (ga::isTrue(ga::TUTORIAL)) return;
  routines::save(0);
}

RT_REGISTER {
  orlinth::ScriptClass<Self> c;
  c.eventSheet(840, "ActorEvents_840");
  Self::declare(c, 0).event("save", &Self::_customEvent_save);
}

}  // namespace scripts
