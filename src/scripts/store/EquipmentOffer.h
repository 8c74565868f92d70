#pragma once
// What the store's weapon and accessory offers share (the twins "Weapoms Shop Buttons" and "Accessories Shop
// Buttons"): the offer's texts and price from its description map, the press that starts an equipment order with a
// phantom image under the mouse, the hint while the order waits for a slot, the cancel, the page rule and the swap
// of the event "ejected_ship". An offer's item is the name of its actor's current animation.
#include <string>
#include <type_traits>
#include <utility>

#include "orlinth/behavior/ActorScript.h"
#include "orlinth/behavior/ScriptClass.h"
#include "runtime/Value.h"

namespace scripts::store {

class EquipmentOffer : public orlinth::ActorScript {
public:
  using ActorScript::ActorScript;

  bool _OnActor = false;
  double _UpgradeWeapomShopState = 0;
  double _Upgradeshopstate = 1;
  double _Weapomshopstate = 2;
  std::string _DescriptionText = "null";
  double _EnergyCost = 0;
  std::string _EnergyCostText = "null";
  double _ScrapCost = 333;
  std::string _ScrapText;
  double _DescriptionText1Y = 233;
  double _DescriptionText2Y = 246;
  rt::Value _PhantomButton, _PhantomButtonInstance;
  std::string _TempBuyLocal = "nada";
  std::string _null = "null";
  bool _TROCAR = false;
  std::string _WeapomName, _DMGText, _MoveText, _NOTEText;

  void init() override;

  void _customEvent_CancelOrder();
  void _customEvent_DefineTextCost();
  void _customEvent_CreatePhantomButton();
  void _customEvent_KillPhantomButton();
  void _customEvent_trocar();
  void _customEvent_die();

  // The offer's item (its animation name).
  std::string item() const;
  // The offer shows an empty slot ("null " and the ship type): no texts, presses refused.
  bool empty() const;

  // The registration both twins share; the weapon offer adds its four texts.
  template <class T>
  static void declare(orlinth::ScriptClass<T>& c, double text2Y);

protected:
  virtual bool weapon() const = 0;

private:
  template <class F, class V>
  void set(F& field, const char* name, V&& value) {
    field = F(std::forward<V>(value));
    propertyChanged(name, rt::Conv<F>::to(field));
  }
  const char* kind() const { return weapon() ? "weapom" : "access"; }
  void step();
  void press();
  void draw(rt::Args a);
  void dropPhantom();
};

template <class T>
void EquipmentOffer::declare(orlinth::ScriptClass<T>& c, double text2Y) {
  const auto f = [](auto EquipmentOffer::*m) {
    using F = std::remove_reference_t<decltype(std::declval<EquipmentOffer&>().*m)>;
    return static_cast<F T::*>(m);
  };
  c.attr("On Actor", f(&EquipmentOffer::_OnActor), "boolean", false)
      .attr("UpgradeWeapomShop State", f(&EquipmentOffer::_UpgradeWeapomShopState), "number", 0.0)
      .attr("Upgrade shop state", f(&EquipmentOffer::_Upgradeshopstate), "number", 1.0)
      .attr("Weapom shop state", f(&EquipmentOffer::_Weapomshopstate), "number", 2.0)
      .attr("Description Text", f(&EquipmentOffer::_DescriptionText), "text", rt::Value("null"))
      .attr("Energy Cost", f(&EquipmentOffer::_EnergyCost), "number", 0.0)
      .attr("Energy Cost Text", f(&EquipmentOffer::_EnergyCostText), "text", rt::Value("null"))
      .attr("Scrap Cost", f(&EquipmentOffer::_ScrapCost), "number", 333.0)
      .attr("Scrap Text", f(&EquipmentOffer::_ScrapText), "text", rt::Value(""))
      .attr("Description Text 1 Y", f(&EquipmentOffer::_DescriptionText1Y), "number", 233.0)
      .attr("Description Text 2 Y", f(&EquipmentOffer::_DescriptionText2Y), "number", text2Y)
      .attr("PhantomButton", f(&EquipmentOffer::_PhantomButton), "image")
      .attr("PhantomButton Instance", f(&EquipmentOffer::_PhantomButtonInstance), "imageinstance")
      .attr("TempBuy Local", f(&EquipmentOffer::_TempBuyLocal), "text", rt::Value("nada"))
      .attr("null", f(&EquipmentOffer::_null), "text", rt::Value("null"))
      .attr("TROCAR", f(&EquipmentOffer::_TROCAR), "boolean", false)
      .event("CancelOrder", &T::_customEvent_CancelOrder)
      .event("DefineTextCost", &T::_customEvent_DefineTextCost)
      .event("CreatePhantomButton", &T::_customEvent_CreatePhantomButton)
      .event("KillPhantomButton", &T::_customEvent_KillPhantomButton)
      .event("trocar", &T::_customEvent_trocar)
      .event("die", &T::_customEvent_die);
}

}  // namespace scripts::store
