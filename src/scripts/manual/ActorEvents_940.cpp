/*
 * Closes the manual in whichever of its two settings it is shown, told apart by the current
 * scene's name. A click plays a flip sound and then runs the close event.
 */
#include "scripts/manual/ActorEvents_940.h"

#include "scripts/ScriptFunctions.h"
#include "scripts/manual/ManualButtons.h"
#include "scripts/manual/ManualIds.h"

namespace scripts {

using orlinth::Script;
using Self = ActorEvents_940;
using namespace manual;

void Self::init() {
  if (!actor) return;
  onClick(*this, actor, [this] {
    playFlip(_Flip1, _Flip2);
    _customEvent_close();
  });
  endWithThePage(*this, actor);
}

void Self::_customEvent_close() {
  if (Script::getCurrentSceneName() == ManualSceneName) {
    switchSceneWithFades(StartMenuScene, 1, 0x000000, 1, 0xFFFFFF);
    return;
  }
  // Outside the manual scene the panel is not this button's to remove, so the request goes out as
  // a scene message.
  Script::shoutToScene("_customEvent_CloseManual");
}

RT_REGISTER {
  orlinth::ScriptClass<Self>()
      .eventSheet(Self::SHEET_ID, Self::NAME)
      .attr("Flip 1", &Self::_Flip1, "sound", PageFlipSound3)
      .attr("Flip 2", &Self::_Flip2, "sound", PageFlipSound4)
      .event("close", &Self::_customEvent_close);
}

}  // namespace scripts
