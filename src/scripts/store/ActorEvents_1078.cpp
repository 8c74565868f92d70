/*
 * Picks the rotate_weapoms_p message for the shared ListArrow behaviour and registers the class
 * through ListArrow's declare under number 1078.
 */
#include "scripts/store/ActorEvents_1078.h"

#include "scripts/store/Design_335_335_UpgradeShopInterface.h"

namespace scripts {

const rt::Name& ActorEvents_1078::message() const { return Design_335_335_UpgradeShopInterface::rotate_weapoms_p; }

RT_REGISTER {
  orlinth::ScriptClass<ActorEvents_1078> c;
  store::ListArrow::declare(c, 1078, "ActorEvents_1078");
}

}  // namespace scripts
