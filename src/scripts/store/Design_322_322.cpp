/*
 * Registers the tab that leads to page 2 through StoreTab's shared declare.
 */
#include "scripts/store/Design_322_322.h"

#include "scripts/store/StoreCommon.h"

namespace scripts {

RT_REGISTER {
  orlinth::ScriptClass<Design_322_322> c;
  store::StoreTab::declare(c, store::WeaponTabBehavior, Design_322_322::NAME);
}

}  // namespace scripts
