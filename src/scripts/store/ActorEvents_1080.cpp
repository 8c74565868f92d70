/*
 * Picks the rotate_acess_n message for the shared ListArrow behaviour and registers the class
 * through ListArrow's declare under number 1080.
 */
#include "scripts/store/ActorEvents_1080.h"

#include "scripts/store/Design_335_335_UpgradeShopInterface.h"

namespace scripts {

const rt::Name& ActorEvents_1080::message() const { return Design_335_335_UpgradeShopInterface::rotate_acess_n; }

RT_REGISTER {
  orlinth::ScriptClass<ActorEvents_1080> c;
  store::ListArrow::declare(c, 1080, "ActorEvents_1080");
}

}  // namespace scripts
