/*
 * Reads the shared order type on every draw and moves the backdrop between two layers when the
 * wanted one differs from the current one. The subclass supplies only the kind that raises it.
 */
#include "scripts/store/SlotBackdrop.h"

#include "scripts/GameAttributes.h"
#include "scripts/ScriptFunctions.h"
#include "scripts/store/StoreCommon.h"

namespace scripts::store {

using orlinth::Script;

void SlotBackdrop::init() {
  if (!actor) return;
  actor->moveToLayer(1, "interface_0");
  addWhenDrawingListener(actor, whileEnabled(this, [this] {
                           if (!actor) return;
                           const bool raised = ga::textIs(ga::TempBuyType, kind()) || ga::textIs(ga::TempBuyType, "sell");
                           const char* layer = raised ? "interface_1" : "interface_0";
                           // Without this return the backdrop would be moved and sent to the back
                           // again on every draw.
                           if (actor->getLayerName() == layer) return;
                           actor->moveToLayer(1, layer);
                           // At the back of the panel's layer, under the dock picture.
                           actor->sendToBack();
                         }));
  onPanelKilled(*this, {UpgradeWeaponStorePanel, WeaponStorePanel}, [this] {
                                     if (actor && actor->isAlive()) recycleActor(actor);
                                   });
}

}  // namespace scripts::store
