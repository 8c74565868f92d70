#pragma once
// "Option Menu Interface": the in-run pause and ship-status panel as far as the combat needs it: MenuOUT
// closes the panel (it removes itself). No actor type carries it yet: the options subsystem builds the panel.
#include "orlinth/behavior/ScriptClass.h"

namespace scripts {

class OptionMenuInterface : public orlinth::ActorScriptOf<OptionMenuInterface> {
public:
  static constexpr const char* NAME = "Option Menu Interface";

  ORLINTH_EVENT(MenuOUT);
};

}  // namespace scripts
