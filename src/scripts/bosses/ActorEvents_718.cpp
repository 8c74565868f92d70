#include "scripts/bosses/ActorEvents_718.h"

#include "orlinth/behavior/Script.h"
#include "scripts/GameAttributes.h"

namespace scripts {

using Self = ActorEvents_718;

// An unset "Boss Type" asks for the animation "null", as its text form reads.
void Self::init() { actor->setAnimation(ga::get(ga::BossType).toString()); }

RT_REGISTER { orlinth::ScriptClass<Self>().eventSheet(Self::TYPE_ID, Self::NAME); }

}  // namespace scripts
