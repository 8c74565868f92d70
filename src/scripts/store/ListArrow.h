#pragma once
// What the four list arrows of the "bets" carousels share: the page rule, the open-out at creation and the click
// that asks every live weapon-selling store panel to step its row (refused while an order is pending).
#include "orlinth/behavior/ActorScript.h"
#include "orlinth/behavior/ScriptClass.h"
#include "runtime/Name.h"

namespace scripts::store {

class ListArrow : public orlinth::ActorScript {
public:
  using ActorScript::ActorScript;

  double _UpgradeWeapomShopState = 0;
  double _Upgradeshopstate = 1;
  double _Weapomshopstate = 2;

  void init() override;

  template <class T>
  static void declare(orlinth::ScriptClass<T>& c, int sheet, const char* name) {
    c.eventSheet(sheet, name)
        .attr("UpgradeWeapomShop State", static_cast<double T::*>(&ListArrow::_UpgradeWeapomShopState), "number", 0.0)
        .attr("Upgrade shop state", static_cast<double T::*>(&ListArrow::_Upgradeshopstate), "number", 1.0)
        .attr("Weapom shop state", static_cast<double T::*>(&ListArrow::_Weapomshopstate), "number", 2.0);
  }

protected:
  // The panel event the arrow says (one of the store panel's rotate events).
  virtual const rt::Name& message() const = 0;

private:
  void click();
};

}  // namespace scripts::store
