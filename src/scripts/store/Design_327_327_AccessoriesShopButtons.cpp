/*
 * Registers the accessory offer at start-up, with nothing beyond the attributes that equipment
 * offers share.
 */
#include "scripts/store/Design_327_327_AccessoriesShopButtons.h"

#include "scripts/store/StoreCommon.h"

namespace scripts {

using Self = Design_327_327_AccessoriesShopButtons;

RT_REGISTER {
  orlinth::ScriptClass<Self> c;
  c.behavior(store::AccessoryOffersBehavior, Self::NAME);
  store::EquipmentOffer::declare(c, 246.0);
}

}  // namespace scripts
