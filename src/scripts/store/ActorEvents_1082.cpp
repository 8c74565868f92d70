/*
 * Picks the rotate_acess_p message for the shared ListArrow behaviour and registers the class
 * through ListArrow's declare under number 1082.
 */
#include "scripts/store/ActorEvents_1082.h"

#include "scripts/store/Design_335_335_UpgradeShopInterface.h"

namespace scripts {

const rt::Name& ActorEvents_1082::message() const { return Design_335_335_UpgradeShopInterface::rotate_acess_p; }

RT_REGISTER {
  orlinth::ScriptClass<ActorEvents_1082> c;
  store::ListArrow::declare(c, 1082, "ActorEvents_1082");
}

}  // namespace scripts
