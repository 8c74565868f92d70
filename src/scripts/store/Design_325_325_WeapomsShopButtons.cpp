/*
 * Registers the weapon offer under its behavior name, with the attributes that equipment offers
 * share and four texts of its own.
 */
#include "scripts/store/Design_325_325_WeapomsShopButtons.h"

#include "scripts/store/StoreCommon.h"

namespace scripts {

using Self = Design_325_325_WeapomsShopButtons;

void Self::registerClass() {
  orlinth::ScriptClass<Self> c;
  c.behavior(store::WeaponOffersBehavior, Self::NAME);
  declare(c, 245.0);
  // The texts are members of the base EquipmentOffer, while the class being registered is Self, so
  // their member pointers are cast to the derived class first.
  const auto f = [](std::string store::EquipmentOffer::*m) { return static_cast<std::string Self::*>(m); };
  c.attr("Weapom Name", f(&Self::_WeapomName), "text", rt::Value(""))
      .attr("DMG Text", f(&Self::_DMGText), "text", rt::Value(""))
      .attr("Move Text", f(&Self::_MoveText), "text", rt::Value(""))
      .attr("NOTE Text", f(&Self::_NOTEText), "text", rt::Value(""));
}

RT_REGISTER { Self::registerClass(); }

}  // namespace scripts
