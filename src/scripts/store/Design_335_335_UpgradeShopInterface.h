#pragma once
// "Upgrade Shop Interface": the store panel of the station (actor types 542, 544, 587). It owns its opening and
// closing animation, the store's two pages of offers with the "bets" carousels, the page tabs, the dock and bank
// pictures with the bank and recycle buttons, and on closing the save request, two achievement tests and the
// clearing of its pieces.
#include <string>

#include "orlinth/behavior/ScriptClass.h"
#include "runtime/Value.h"

namespace scripts {

class Design_335_335_UpgradeShopInterface : public orlinth::ActorScriptOf<Design_335_335_UpgradeShopInterface> {
public:
  static constexpr const char* CLASS_NAME = "scripts.Design_335_335_UpgradeShopInterface";
  static constexpr const char* NAME = "Upgrade Shop Interface";

  double _StateNumber = 1;
  bool _IsUpgradeShop = false;
  double _TransitionTime = 0.4;
  bool _Flickering = false;
  bool _Stop = false;
  double _FlickerTime = 0.2;
  bool _TrueFlicker = true;
  double _FlickerOpacity = 0;
  double _FlickerLength = 0;
  bool _Fade = false;
  double _NumberofFlickers = 3;
  std::string _LayerName = "interface_0";
  std::string _LayerNameUpgrade = "interface_2";
  rt::Value _AccessoriesNames;
  rt::Value _DockImage, _DockInstance;
  rt::Value _WeapomsNameEMP, _WeapomsNameHULL, _WeapomsNamePIERCE, _WeapomsNameTOXIC, _WeapomsName;
  rt::Value _BankShopImage, _BankShopInstance;

  void init() override;

  ORLINTH_EVENT(rotate_weapoms_p);
  ORLINTH_EVENT(rotate_weapoms_n);
  ORLINTH_EVENT(rotate_weapoms);
  ORLINTH_EVENT(rotate_acess_p);
  ORLINTH_EVENT(rotate_acess_n);
  ORLINTH_EVENT(rotate_acess);
  ORLINTH_EVENT(MenuIN);
  ORLINTH_EVENT(MenuOUT);
  ORLINTH_EVENT(CreateButtonsUpgrade);
  ORLINTH_EVENT(CreateButtonsWeapoms);
  ORLINTH_EVENT(CreateBank);
  ORLINTH_EVENT(MoveBank);
  ORLINTH_EVENT(CreateImageDock);
  ORLINTH_EVENT(MoveImageDock);
  ORLINTH_EVENT(KillButtons);
  ORLINTH_EVENT(Flicker);

  // The item list of weapon slot k (0 to 4) and the accessory list, as the panel holds them.
  rt::ListPtr weaponList(int k) const;
  rt::ListPtr accessoryList() const;

private:
  bool closing_ = false;
  std::string panelAnimation() const;
  void rotate(bool weapons, bool forward);
};

}  // namespace scripts
