/*
 * Drives a tab through one mouse listener: hovering switches its animation and a release runs
 * click, which writes the page number to the shared attribute UpgradeWeapomShop.
 */
#include "scripts/store/StoreTab.h"

#include "scripts/GameAttributes.h"
#include "scripts/ScriptFunctions.h"
#include "scripts/store/StoreCommon.h"

namespace scripts::store {

using orlinth::Script;

void StoreTab::init() {
  if (!actor) return;
  addMouseOverActorListener(actor, whileEnabled(this, [this](rt::Args a) {
                              const MouseState state = mouseStateOf(a);
                              // The tab of the page already shown is not highlighted. Without a
                              // number in the attribute no page counts as shown.
                              if (state == MouseState::Entered &&
                                  !(ga::isNumber(ga::UpgradeWeapomShop) && page() == tabPage()))
                                actor->setAnimation("1");
                              else if (state == MouseState::Left) actor->setAnimation("0");
                              else if (state == MouseState::Released) click();
                            }));
  onPanelKilled(*this, {UpgradeWeaponStorePanel}, [this] {
    if (actor && actor->isAlive()) recycleActor(actor);
  });
}

void StoreTab::click() {
  // The pending order is checked first, so even the current page's tab sounds the denial then.
  if (!ga::textIs(ga::TempBuyType, "null")) return play(DeniedSound);
  if (ga::isNumber(ga::UpgradeWeapomShop) && page() == tabPage()) return;
  ga::set(ga::UpgradeWeapomShop, static_cast<int>(tabPage()));
  actor->setAnimation("0");
  play(ClickSound);
}

}  // namespace scripts::store
