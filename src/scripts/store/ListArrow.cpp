/*
 * Turns a released click into the message its subclass supplies and says it to the live store
 * panels; the arrow keeps no list position itself. Every update copies the shared page number and
 * lets followPage choose the layer, which in turn decides whether clicks count.
 */
#include "scripts/store/ListArrow.h"

#include "scripts/GameAttributes.h"
#include "scripts/ScriptFunctions.h"
#include "scripts/store/StoreCommon.h"

namespace scripts::store {

using orlinth::ActorPtr;
using orlinth::Script;

void ListArrow::init() {
  if (!actor) return;
  actor->setAnimation(attrText(ga::ShipType));
  popIn(*actor);
  addWhenUpdatedListener(actor, whileEnabled(this, [this] {
                           if (!actor) return;
                           _UpgradeWeapomShopState = page();
                           propertyChanged("_UpgradeWeapomShopState", rt::Value(_UpgradeWeapomShopState));
                           followPage(*actor, _UpgradeWeapomShopState, _Upgradeshopstate, _Weapomshopstate);
                         }));
  addMouseOverActorListener(actor, whileEnabled(this, [this](rt::Args a) {
                              if (mouseStateOf(a) == MouseState::Released && !orlinth::enginePaused()) click();
                            }));
}

void ListArrow::click() {
  // An arrow beneath the panel ignores clicks silently, while a pending order below answers with
  // the denied sound.
  if (actor->getLayerName() == "interface_0") return;
  if (!ga::textIs(ga::TempBuy, "null")) return play(DeniedSound);
  play(ClickSound);
  const rt::Name& msg = message();
  for (int panel : {UpgradeWeaponStorePanel, WeaponStorePanel})
    forLiveOfType(panel, [&](const ActorPtr& p) {
      if (p->isAlive()) p->say(ShopInterface, msg, {});
    });
}

}  // namespace scripts::store
