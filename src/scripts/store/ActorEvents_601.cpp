/*
 * Registers the withdrawing button with BankButton's shared attribute and events.
 */
#include "scripts/store/ActorEvents_601.h"

namespace scripts {

RT_REGISTER {
  orlinth::ScriptClass<ActorEvents_601> c;
  store::BankButton::declare(c, 601, "ActorEvents_601");
}

}  // namespace scripts
