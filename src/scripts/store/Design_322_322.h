#pragma once
// "UpgradeTabButton": the store tab that turns the store to the weapon and accessory page (page 2).
#include "orlinth/behavior/ScriptOf.h"
#include "scripts/store/StoreTab.h"

namespace scripts {

class Design_322_322 : public orlinth::ScriptOf<Design_322_322, store::StoreTab> {
public:
  static constexpr const char* CLASS_NAME = "scripts.Design_322_322";
  static constexpr const char* NAME = "UpgradeTabButton";

protected:
  double tabPage() const override { return 2; }
};

}  // namespace scripts
