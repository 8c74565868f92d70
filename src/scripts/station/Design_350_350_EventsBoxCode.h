#pragma once
// "Events Box Code": the backdrop panel of the station's and the combat's event dialogs (actor type 652). It owns
// its opening and closing animation, the pieces of its own that an event asks for (the rank medals, the rescue-ship
// selector, the dock and the store's offers of the seller events) and the clean-up of the dialog's pieces.
#include "orlinth/behavior/ScriptClass.h"
#include "runtime/Value.h"

namespace scripts {

class Design_350_350_EventsBoxCode : public orlinth::ActorScriptOf<Design_350_350_EventsBoxCode> {
public:
  static constexpr const char* CLASS_NAME = "scripts.Design_350_350_EventsBoxCode";
  static constexpr const char* NAME = "Events Box Code";
  static constexpr int BEHAVIOR_ID = 10350;
  using Registered::Registered;

  double _TransitionTime = 0.4;
  rt::Value _DockImage, _DockInstance;
  bool _Flickering = false;
  bool _Stop = false;
  double _FlickerTime = 0.2;
  bool _TrueFlicker = true;
  double _FlickerOpacity = 0;
  double _FlickerLength = 0.03;
  bool _Fade = false;
  rt::Value _BankShopImage, _BankShopInstance;
  std::string _LayerName = "interface_0";
  rt::Value _WeapomsNameEMP, _WeapomsNameHULL, _WeapomsNamePIERCE, _WeapomsNameTOXIC, _WeapomsName;
  rt::Value _AccessoriesNames;
  double _EventButtonsY = 128;
  double _UnlockedShips = 0;

  void init() override;
  void forwardMessage(const std::string&) override {}

  void _customEvent_MenuIN();
  ORLINTH_EVENT(MenuOUT);
  void _customEvent_KillButtons();
  void _customEvent_CreateRankMedals();
  void _customEvent_CreateShipSelector();
  void _customEvent_CreateImageDock();
  void _customEvent_MoveImageDock();
  void _customEvent_CreateButtonsWeapoms();
  void _customEvent_CreateButtonsEquipament();
  void _customEvent_CreateBank();
  void _customEvent_MoveBank();
  ORLINTH_EVENT(Flicker);

  template <class F>
  void put(F& field, const char* name, F value) {
    field = std::move(value);
    propertyChanged(name, rt::Conv<F>::to(field));
  }

private:
  bool closing_ = false;
  void contents();
};

}  // namespace scripts
