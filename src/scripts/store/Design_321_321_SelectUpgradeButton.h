#pragma once
// "Select Upgrade Button": the store tab that turns the store to the upgrade page (page 1).
#include "orlinth/behavior/ScriptOf.h"
#include "scripts/store/StoreTab.h"

namespace scripts {

class Design_321_321_SelectUpgradeButton : public orlinth::ScriptOf<Design_321_321_SelectUpgradeButton, store::StoreTab> {
public:
  static constexpr const char* CLASS_NAME = "scripts.Design_321_321_SelectUpgradeButton";
  static constexpr const char* NAME = "Select Upgrade Button";

protected:
  double tabPage() const override { return 1; }
};

}  // namespace scripts
