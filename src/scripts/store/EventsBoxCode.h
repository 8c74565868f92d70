#pragma once
// "Events Box Code": the events box panel as far as the combat needs it: MenuOUT closes the box (it removes
// itself). No actor type carries it yet: the events box of the routes attaches its own.
#include "orlinth/behavior/ScriptClass.h"

namespace scripts {

class EventsBoxCode : public orlinth::ActorScriptOf<EventsBoxCode> {
public:
  static constexpr const char* NAME = "Events Box Code";

  ORLINTH_EVENT(MenuOUT);
};

}  // namespace scripts
