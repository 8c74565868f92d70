#include "scripts/bosses/ActorEvents_710.h"

#include "orlinth/behavior/Script.h"
#include "scripts/GameAttributes.h"

namespace scripts {

using Self = ActorEvents_710;

// An unset "Boss Type" asks for "boss_null", as its text form reads.
void Self::init() { actor->setAnimation("boss_" + ga::get(ga::BossType).toString()); }

RT_REGISTER { orlinth::ScriptClass<Self>().eventSheet(Self::TYPE_ID, Self::NAME); }

}  // namespace scripts
