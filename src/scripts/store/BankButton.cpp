/*
 * Moves scrap between ship and bank in steps that depend on the balances. init wires a polled
 * mouse test for the deposit button and a mouse listener for the withdraw button, and their plain
 * clicks both end in _customEvent_transfer. _TransferRate is worked out anew before each transfer
 * and on each draw, so the dimming and the click follow one rule.
 */
#include "scripts/store/BankButton.h"

#include <cmath>

#include "app/ExtraMouseButtons.h"
#include "app/TextUtils.h"
#include "orlinth/graphics/G.h"
#include "scripts/GameAttributes.h"
#include "scripts/achievements/Design_536_536_achievements.h"
#include "scripts/ScriptFunctions.h"
#include "scripts/store/StoreCommon.h"

namespace scripts::store {

using orlinth::Script;

double depositRate(const rt::Value& scrap, const rt::Value& bank) {
  const double s = scrap.isNumber() ? num(scrap) : 0;
  if (bank.isNumber() && num(bank) >= 0) {
    // The bands start at 11, not 10: 10 scrap moves nothing, 11 moves 10, 100 moves 100 and 9999
    // moves 1000.
    if (s < 11) return 0;
    if (s < 100) return 10;
    if (s < 1000) return 100;
    if (s < 10000) return 1000;
    return 10000;
  }
  // Used when the bank is negative or holds no number: 5 scrap gives floor(3.0) = 3, and 1 scrap
  // gives 0.
  return scrap.isNumber() && s >= 2 ? std::floor(s * 0.5 + 0.5) : 0;
}

double withdrawRate(const rt::Value& bank) {
  if (!bank.isNumber()) return 0;  // a bank that holds no number has nothing to draw on
  const double b = num(bank);
  if (b < 11) return 0;
  if (b < 100) return 10;
  // There is no higher band, so a bank of 5000 still pays out 100 a click.
  return 100;
}

void BankButton::init() {
  if (!actor) return;
  actor->setAnimation(attrText(ga::ShipType));
  popIn(*actor);
  if (deposit()) {
    addWhenUpdatedListener(actor, whileEnabled(this, [this] {
                             if (!actor || !actor->isMouseOver()) return;
                             // The right button is tested first, so if both are released in one
                             // update everything moves and the stepped transfer is skipped.
                             if (app::ExtraMouseButtons::isRightMouseReleased()) fullTransfer();
                             else if (Script::isMouseReleased()) _customEvent_transfer();
                           }));
  } else {
    addMouseOverActorListener(actor, whileEnabled(this, [this](rt::Args a) {
                                if (mouseStateOf(a) == MouseState::Released) _customEvent_transfer();
                              }));
  }
  addWhenDrawingListener(actor, whileEnabled(this, [this](rt::Args a) { draw(a); }));
  onPanelKilled(*this, {UpgradeStorePanel, WeaponStorePanel, UpgradeWeaponStorePanel}, [this] { _customEvent_die(); });
}

void BankButton::_customEvent_SetTransferRate() {
  const double rate = deposit() ? depositRate(ga::get(ga::Scrap), ga::get(ga::ScrapBank)) : withdrawRate(ga::get(ga::ScrapBank));
  _TransferRate = rate;
  // The field is written directly, so the change has to be announced by hand.
  propertyChanged("_TransferRate", rt::Value(_TransferRate));
}

void BankButton::_customEvent_transfer() {
  // The balances may have changed since the last draw, so the stored rate is not relied on.
  _customEvent_SetTransferRate();
  if (_TransferRate <= 0) return play(DeniedSound);
  play(ClickSound);
  const ga::Number to = deposit() ? ga::ScrapBank : ga::Scrap;
  const ga::Number from = deposit() ? ga::Scrap : ga::ScrapBank;
  // The same rate is added and taken away, so the total stays equal: 250 aboard and 40 banked
  // become 150 and 140.
  ga::setNumber(to, attrNum(to) + _TransferRate);
  ga::setNumber(from, attrNum(from) - _TransferRate);
  if (deposit()) achievementCheck();
}

void BankButton::achievementCheck() {
  // Runs after the bank has been raised, so the deposit that reaches 4000 counts itself.
  if (!ga::textIs(ga::GameMODE, "bets") && covers(ga::ScrapBank, 4000)) Script::shoutToScene(Design_536_536_achievements::ach_safe_money);
}

void BankButton::_customEvent_die() {
  if (actor->isAlive()) recycleActor(actor);
}

void BankButton::draw(rt::Args args) {
  orlinth::G* g = drawingContext(args);
  if (!actor || !g) return;
  // The deposit button also draws both balances at fixed screen positions, whether or not the
  // mouse is over it.
  if (deposit()) {
    g->translateToScreen();
    g->setFont(Script::getFont(HighlightFont));
    g->drawString(app::TextUtils::processNumber(attrNum(ga::Scrap), "."), 6, 86);
    g->drawString(app::TextUtils::processNumber(attrNum(ga::ScrapBank), "."), 6, 108);
  }
  _customEvent_SetTransferRate();
  const bool idle = ga::textIs(ga::TempBuyType, "null");
  // A rate of 0 means a click would be denied, so it dims the button just as a pending order does.
  actor->setAlpha(idle && _TransferRate > 0 ? 1.0 : 0.5);
  if (!idle || !actor->isMouseOver()) return;
  g->translateToScreen();
  g->setFont(Script::getFont(TooltipFont));
  const double x = actor->getX(), y = actor->getY(), yc = actor->getYCenter(), b = actor->getWidth();
  const double h = lineHeight(TooltipFont);
  g->alpha = 0.9;
  if (deposit()) {
    g->fillRoundRect(x + b + 2, y + 0.25 * h - 4, textWidth(TooltipFont, "[RIGHT CLICK TO TRANSFER ALL]") + 5, 1.3 * h, 7);
    g->alpha = 1.0;
    g->drawString("<[TRANSFER SCRAP TO BANK]", x + b + 4, y - 0.25 * h);
    g->drawString("[RIGHT CLICK TO TRANSFER ALL]", x + b + 4, y + 0.25 * h + 1);
  } else {
    g->fillRoundRect(x + b, yc - 0.5 * h + 1, textWidth(TooltipFont, "<[TRANSFER SCRAP TO SHIP]") + 5, h, 7);
    g->alpha = 1.0;
    g->drawString("<[TRANSFER SCRAP TO SHIP]", x + b + 2, yc - 0.5 * h - 1);
  }
}

}  // namespace scripts::store
