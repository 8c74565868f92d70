/*
 * Answers MenuOUT by recycling its own actor, and registers by name as unlisted.
 */
#include "scripts/options/OptionMenuInterface.h"

#include "orlinth/behavior/Script.h"

namespace scripts {

using Self = OptionMenuInterface;

void Self::_customEvent_MenuOUT() { orlinth::Script::recycleActor(actor); }

RT_REGISTER { orlinth::ScriptClass<Self>().unlisted(Self::NAME); }

}  // namespace scripts
