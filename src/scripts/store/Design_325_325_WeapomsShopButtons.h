#pragma once
// "Weapoms Shop Buttons": a weapon offer of the store or of an event's seller (actor type 564). It owns the offer's
// texts, its price (rounded up) and the weapon order it starts; the rest is the equipment offer's.
#include "orlinth/behavior/ScriptOf.h"
#include "scripts/store/EquipmentOffer.h"

namespace scripts {

class Design_325_325_WeapomsShopButtons
    : public orlinth::ScriptOf<Design_325_325_WeapomsShopButtons, store::EquipmentOffer> {
public:
  static constexpr const char* CLASS_NAME = "scripts.Design_325_325_WeapomsShopButtons";
  static constexpr const char* NAME = "Weapoms Shop Buttons";
  static void registerClass();

protected:
  bool weapon() const override { return true; }
};

}  // namespace scripts
