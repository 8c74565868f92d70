/*
 * Closes the box by recycling its own actor, and registers the script as unlisted.
 */
#include "scripts/store/EventsBoxCode.h"

#include "orlinth/behavior/Script.h"

namespace scripts {

using Self = EventsBoxCode;

void Self::_customEvent_MenuOUT() { orlinth::Script::recycleActor(actor); }

RT_REGISTER { orlinth::ScriptClass<Self>().unlisted(Self::NAME); }

}  // namespace scripts
