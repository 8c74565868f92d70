#pragma once
// "Upgrade Shop Buttons": one upgrade offer of the store's upgrade page (a level of the hull, engine, batteries or
// main weapon, or one hull repair, missile or mine). It owns its price and texts, its look (owned, dimmed, the
// repair alert), its tooltip, the purchase from the bank or the ship's scrap, and the main weapon's sale.
#include <string>

#include "orlinth/behavior/ScriptClass.h"
#include "scripts/GameAttributes.h"

namespace scripts {

class Design_324_324_UpgradeShopButtons : public orlinth::ActorScriptOf<Design_324_324_UpgradeShopButtons> {
public:
  static constexpr const char* CLASS_NAME = "scripts.Design_324_324_UpgradeShopButtons";
  static constexpr const char* NAME = "Upgrade Shop Buttons";

  std::string _UpgradeType = "balista";
  double _UpgradeLevel = 1;
  double _PriceLevel = 1;
  double _ScrapCost = 0;
  bool _owned = true;
  bool _OnActor = false;
  std::string _UpgradeText;
  std::string _DMGandEnergyText = "n";
  std::string _EnergyText = "n";
  std::string _NoteText = "n";
  std::string _COSTText = "n";
  double _UpgradeWeapomShopState = 0;
  double _Upgradeshopstate = 1;
  double _Weapomshopstate = 2;

  void init() override;
  ORLINTH_EVENT(ButtonPressed);
  ORLINTH_EVENT(die);

  // The one-shot tasks that price the offer and write its texts (run 10 ms after creation).
  void hullTexts();
  void batteriesTexts();
  void engineTexts();
  void weaponTexts();
  void consumablePrice(double base);

private:
  // The offer's "level" (no value: -1 and missing is true).
  double level(bool* missing = nullptr) const;
  void price(double base);
  // The line the offer upgrades ("ship hull MAX"...; empty for a knight offer of no attack, or a consumable).
  const ga::Number* line() const;
  void step();
  void draw(rt::Args a);
  void buyUpgrade(const ga::Number& line, double cost, const ga::Number& source);
  void sell();
  void flash(double x, double y, bool knight);
};

}  // namespace scripts
