/*
 * Starts and cancels the store's sell order, which is the word "sell" in both TempBuyType and
 * TempBuy. A left click on the button starts it when nothing is pending and otherwise cancels what
 * is. Drawing follows the same state, with a hint at the mouse during a sale, a hover hint when
 * idle and a dimmed button during other orders.
 */
#include "scripts/store/ActorEvents_608.h"

#include "app/ExtraMouseButtons.h"
#include "orlinth/graphics/G.h"
#include "scripts/GameAttributes.h"
#include "scripts/ScriptFunctions.h"
#include "scripts/store/StoreCommon.h"

namespace scripts {

using orlinth::Script;
using Self = ActorEvents_608;
using namespace store;

void Self::init() {
  actor->setAnimation(attrText(ga::ShipType));
  popIn(*actor);
  // Polled on each update without a hover test, so a right click cancels wherever the mouse is.
  addWhenUpdatedListener(actor, whileEnabled(this, [this] {
                           if (!ga::textIs(ga::TempBuyType, "null") && app::ExtraMouseButtons::isRightMouseReleased())
                             _customEvent_CancelOrder();
                         }));
  addMouseOverActorListener(actor, whileEnabled(this, [this](rt::Args a) {
                              if (mouseStateOf(a) != MouseState::Released) return;
                              // The return keeps the click that cancels an order from starting a
                              // new sale at once.
                              if (!ga::textIs(ga::TempBuyType, "null")) return _customEvent_CancelOrder();
                              play(ClickSound);
                              ga::set(ga::TempBuyType, "sell");
                              ga::set(ga::TempBuy, "sell");
                            }));
  addWhenDrawingListener(actor, whileEnabled(this, [this](rt::Args a) { draw(a); }));
  onPanelKilled(*this, {UpgradeStorePanel, WeaponStorePanel, UpgradeWeaponStorePanel}, [this] { _customEvent_die(); });
}

void Self::_customEvent_CancelOrder() {
  clearOrder();
  play(DeniedSound);
}

void Self::_customEvent_die() {
  // The check keeps an actor that is already gone from being recycled again.
  if (actor->isAlive()) recycleActor(actor);
}

void Self::draw(rt::Args args) {
  orlinth::G* g = drawingContext(args);
  if (!actor || !g) return;
  g->translateToScreen();
  const double h = lineHeight(TooltipFont);
  // This branch leaves the actor's alpha alone, so the button keeps its look from before the sale.
  if (ga::textIs(ga::TempBuyType, "sell")) {
    const double mx = Script::getMouseX(), my = Script::getMouseY();
    const double c = textWidth(TooltipFont, "[RIGHT CLICK / ESC = CANCEL]");
    g->setFont(Script::getFont(TooltipFont));
    g->alpha = 0.5;
    // The box ends at the mouse and both lines end 2 short of it, so the first line's ">" points
    // at the pointer.
    g->fillRoundRect(mx - (c + 5), my - h + 4, c + 5, 1.3 * h, 7);
    g->alpha = 1.0;
    g->drawString("[CLICK TO RECYCLE]>", mx - (textWidth(TooltipFont, "[CLICK TO RECYCLE]>") + 2), my - h + 1);
    g->drawString("[RIGHT CLICK / ESC = CANCEL]", mx - (c + 2), my - h + 9);
  } else if (ga::textIs(ga::TempBuyType, "null")) {
    actor->setAlpha(1.0);
    if (!actor->isMouseOver()) return;
    const double x = actor->getX(), yc = actor->getYCenter(), b = actor->getWidth();
    g->setFont(Script::getFont(TooltipFont));
    g->alpha = 0.9;
    g->fillRoundRect(x + b, yc - 0.5 * h + 1, textWidth(TooltipFont, "<[CLICK TO RECYCLE]") + 5, h, 7);
    g->alpha = 1.0;
    g->drawString("<[CLICK TO RECYCLE]", x + b + 2, yc - 0.5 * h - 1);
  } else {
    // Though dimmed, the button still takes a click here, which cancels the order.
    actor->setAlpha(0.5);
  }
}

RT_REGISTER { orlinth::ScriptClass<Self>().eventSheet(RecycleButton, "ActorEvents_608"); }

}  // namespace scripts
