/*
 * Supplies the message that sets this list arrow apart and registers its script through the
 * declaration in store::ListArrow.
 */
#include "scripts/store/ActorEvents_1076.h"

#include "scripts/store/Design_335_335_UpgradeShopInterface.h"

namespace scripts {

const rt::Name& ActorEvents_1076::message() const { return Design_335_335_UpgradeShopInterface::rotate_weapoms_n; }

RT_REGISTER {
  orlinth::ScriptClass<ActorEvents_1076> c;
  store::ListArrow::declare(c, 1076, "ActorEvents_1076");
}

}  // namespace scripts
