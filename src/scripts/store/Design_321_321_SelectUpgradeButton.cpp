/*
 * Registers the tab that leads to page 1, leaving its attributes and events to StoreTab's shared
 * declare.
 */
#include "scripts/store/Design_321_321_SelectUpgradeButton.h"

#include "scripts/store/StoreCommon.h"

namespace scripts {

RT_REGISTER {
  orlinth::ScriptClass<Design_321_321_SelectUpgradeButton> c;
  store::StoreTab::declare(c, store::UpgradeTabBehavior, Design_321_321_SelectUpgradeButton::NAME);
}

}  // namespace scripts
