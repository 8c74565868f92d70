#pragma once
// "Accessories Shop Buttons": an accessory offer of the store or of an event's seller (actor type 562). It owns the
// offer's texts, its price (rounded down) and the accessory order it starts; the rest is the equipment offer's.
#include "orlinth/behavior/ScriptOf.h"
#include "scripts/store/EquipmentOffer.h"

namespace scripts {

class Design_327_327_AccessoriesShopButtons
    : public orlinth::ScriptOf<Design_327_327_AccessoriesShopButtons, store::EquipmentOffer> {
public:
  static constexpr const char* CLASS_NAME = "scripts.Design_327_327_AccessoriesShopButtons";
  static constexpr const char* NAME = "Accessories Shop Buttons";

protected:
  bool weapon() const override { return false; }
};

}  // namespace scripts
