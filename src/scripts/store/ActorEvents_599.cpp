/*
 * Moves the ship's whole scrap into the bank at once and registers that event beside the shared
 * ones.
 */
#include "scripts/store/ActorEvents_599.h"

#include "scripts/GameAttributes.h"
#include "scripts/store/StoreCommon.h"

namespace scripts {

using namespace store;

void ActorEvents_599::_customEvent_full_transfer() {
  if (!covers(ga::Scrap, 1)) return play(DeniedSound);
  play(ClickSound);
  // The sum reads Scrap, so it must precede the reset: 40 banked and 250 aboard become 290 and 0.
  ga::setNumber(ga::ScrapBank, attrNum(ga::ScrapBank) + attrNum(ga::Scrap));
  ga::setNumber(ga::Scrap, 0);
  achievementCheck();
}

RT_REGISTER {
  orlinth::ScriptClass<ActorEvents_599> c;
  BankButton::declare(c, 599, "ActorEvents_599");
  c.event("full_transfer", &ActorEvents_599::_customEvent_full_transfer);
}

}  // namespace scripts
