#include "scripts/store/Design_325_325_WeapomsShopButtons.h"

namespace scripts {

using Self = Design_325_325_WeapomsShopButtons;

RT_REGISTER {
  orlinth::ScriptClass<Self>()
      .behavior(Self::BEHAVIOR_ID, Self::NAME)
      .event("CancelOrder", &Self::_customEvent_CancelOrder);
}

}  // namespace scripts
