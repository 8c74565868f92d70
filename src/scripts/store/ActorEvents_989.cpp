/*
 * Moves the backdrop between two layers so that it shows only during a sale on page 1. The update
 * listener stores the current page in _StateNumber, and the draw listener combines it with
 * TempBuyType to choose the layer.
 */
#include "scripts/store/ActorEvents_989.h"

#include "scripts/GameAttributes.h"
#include "scripts/ScriptFunctions.h"
#include "scripts/store/StoreCommon.h"

namespace scripts {

using orlinth::Script;
using namespace store;

void ActorEvents_989::init() {
  // Starts on the lower layer, which is also where it rests whenever no sale is pending.
  actor->moveToLayer(1, "interface_0");
  addWhenUpdatedListener(actor, whileEnabled(this, [this] { put(_StateNumber, "_StateNumber", page()); }));
  addWhenDrawingListener(actor, whileEnabled(this, [this] {
                           if (!actor) return;
                           const bool shown = _StateNumber == 1 && ga::textIs(ga::TempBuyType, "sell");
                           actor->moveToLayer(1, shown ? "interface_1" : "interface_0");
                         }));
  onPanelKilled(*this, {UpgradeWeaponStorePanel, UpgradeStorePanel}, [this] {
                                     if (actor && actor->isAlive()) recycleActor(actor);
                                   });
}

RT_REGISTER {
  orlinth::ScriptClass<ActorEvents_989>()
      .eventSheet(989, "ActorEvents_989")
      .attr("State Number", &ActorEvents_989::_StateNumber, "number", 1.0);
}

}  // namespace scripts
