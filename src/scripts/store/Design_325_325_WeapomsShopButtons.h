#pragma once
// "Weapoms Shop Buttons": the store's weapon offer buttons. Until the store is built it answers the station's
// cancel of a pending order and does nothing.
#include <string>

#include "orlinth/behavior/ScriptClass.h"

namespace scripts {

class Design_325_325_WeapomsShopButtons : public orlinth::ActorScriptOf<Design_325_325_WeapomsShopButtons> {
public:
  static constexpr const char* CLASS_NAME = "scripts.Design_325_325_WeapomsShopButtons";
  static constexpr const char* NAME = "Weapoms Shop Buttons";
  static constexpr int BEHAVIOR_ID = 10325;
  using Registered::Registered;

  void init() override {}
  void forwardMessage(const std::string&) override {}
  void _customEvent_CancelOrder() {}
};

}  // namespace scripts
