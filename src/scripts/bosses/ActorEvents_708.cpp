#include "scripts/bosses/ActorEvents_708.h"

namespace scripts {

using Self = ActorEvents_708;

RT_REGISTER {
  orlinth::ScriptClass<Self>().unlisted(Self::NAME, true).attr("damageperturn", &Self::_damageperturn, "boolean", false);
}

}  // namespace scripts
