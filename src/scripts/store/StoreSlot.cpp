/*
 * Carries out a store press on an equipment slot. The pending action lives in shared game
 * attributes: TempBuyType says what is pending, TempBuy the item and TempBuyCost its price. act
 * compares the type with the button's kind and hands over to buy or sell, which change the slot's
 * attribute and the scrap balances and then clear the offer. The text "null" marks both an empty
 * slot and an absent offer.
 */
#include "scripts/store/StoreSlot.h"

#include <cmath>

#include "orlinth/behavior/Script.h"
#include "runtime/Value.h"
#include "scripts/GameAttributes.h"
#include "scripts/ScriptFunctions.h"
#include "scripts/actionbar/ActionBar.h"

namespace scripts::store {

using orlinth::ActorPtr;

namespace {

// Compared with TempBuyType as exact text, so changing a word here alone would make act deny
// offers of that kind.
const char* offerWord(Kind k) { return k == Kind::Weapon ? "weapom" : "access"; }
const ga::Map& priceMap(Kind k) { return k == Kind::Weapon ? ga::WeapomsDescriptions : ga::AccessoriesDescriptions; }
// Has to agree with the array lengths in slotAttribute, which uses this count as its bounds check.
int slotCount(Kind k) { return k == Kind::Weapon ? 2 : 3; }

// A map entry as a number: numbers unchanged, booleans 1 or 0, texts parsed, anything else 0.
double asNumber(const rt::Value& v) {
  if (v.isNumber()) return ga::finite(v.toFloat());
  if (v.isBool()) return v.boolValue() ? 1 : 0;
  if (v.isText()) return ga::finite(v.toFloat());
  return 0;
}

// TempBuyCost keeps its old value; the two "null" texts are what mark the offer as gone.
void dropOffer() {
  ga::set(ga::TempBuyType, "null");
  ga::set(ga::TempBuy, "null");
}

void buy(Kind kind, int slot, const ActorPtr& button) {
  if (ga::textIs(ga::TempBuy, "null")) return;
  const ga::Text* slotOf = slotAttribute(kind, slot);
  if (!slotOf) return;
  const ga::Text& s = *slotOf;
  // A knight ship cannot fill its second weapon slot; the attempt also costs the player the
  // pending offer.
  if (kind == Kind::Weapon && slot == 2 && ga::textIs(ga::ShipType, "knight")) {
    bar::deny();
    dropOffer();
    return;
  }
  const bool ejected = ga::textIs(ga::EventName, "ejected_ship");
  const bool unofficial = ga::textIs(ga::EventName, "unofficial_sell");
  const double cost = ga::number(ga::TempBuyCost);
  // Copied before the slot is overwritten, since the refund is worked out from the old item's
  // name.
  const std::string held = ga::text(s);
  const bool full = held != "null";
  // The bank is tried first, except at an unofficial sale, where just the ship's scrap pays. The
  // balance is compared before any refund: with 50 in the bank, a price of 60 and a refund of 20,
  // this branch is not taken although 70 would cover it.
  if (ga::isNumber(ga::ScrapBank) && ga::isNumber(ga::TempBuyCost) && ga::number(ga::ScrapBank) >= cost && !unofficial) {
    if (ejected) ga::set(ga::EquipamentChange, button ? button->getAnimation() : std::string("null"));
    if (full && (kind == Kind::Weapon || !ejected)) ga::add(ga::ScrapBank, refund(kind, held));
    ga::copy(s, ga::TempBuy);
    ga::add(ga::ScrapBank, -cost);
  } else if (ga::isNumber(ga::Scrap) && ga::isNumber(ga::TempBuyCost) && ga::number(ga::Scrap) >= cost) {
    // The refund goes to the bank even though the price comes out of the ship's scrap.
    if (kind == Kind::Accessory && full && !unofficial && !ejected) ga::add(ga::ScrapBank, refund(kind, held));
    ga::copy(s, ga::TempBuy);
    ga::add(ga::Scrap, -cost);
  } else {
    bar::deny();
    dropOffer();
    return;
  }
  // Purchases raise the reputation by their price once at least one jump has been made.
  if (ga::isNumber(ga::AmountOfJUMPS) && ga::number(ga::AmountOfJUMPS) >= 1) ga::add(ga::Reputation, cost);
  bar::play(bar::UnlockSound);
  if (button) createOnLayer(bar::ClickFlash, std::round(button->getX(false)), std::round(button->getY(false)), "interface_2");
  dropOffer();
  ga::setNumber(ga::BossMovePlus, 2);
}

void sell(Kind kind, int slot) {
  if (const ga::Text* slotOf = slotAttribute(kind, slot)) {
    const ga::Text& s = *slotOf;
    const std::string held = ga::text(s);
    if (held == "null") {
      bar::deny();
    } else {
      ga::add(ga::ScrapBank, refund(kind, held));
      ga::set(s, "null");
      bar::play(bar::EquipSound);
      ga::setNumber(ga::BossMovePlus, 1);
    }
  }
  dropOffer();
}

}  // namespace

// Slots count from 1. The arrays are static so that the returned pointer stays valid after the
// call.
const ga::Text* slotAttribute(Kind kind, int slot) {
  static constexpr ga::Text weapons[] = {ga::WeapomsButton1, ga::WeapomsButton2};
  static constexpr ga::Text accessories[] = {ga::AccessoriesButton1, ga::AccessoriesButton2, ga::AccessoriesButton3};
  if (slot < 1 || slot > slotCount(kind)) return nullptr;
  return kind == Kind::Weapon ? &weapons[slot - 1] : &accessories[slot - 1];
}

// With PriceMult 1.5 and a list price of 25 the sum is 18.75 + 0.5, which floors to 19. Without a
// price map or entry it is floor(0.5) = 0.
double refund(Kind kind, const std::string& item) {
  double c = 0;
  if (auto map = ga::get(priceMap(kind)).asMap()) {
    const rt::Value v = map->get(item + " COST");
    c = asNumber(v);
  }
  return std::floor(ga::number(ga::PriceMult) * c * 0.5 + 0.5);
}

bool offerPending(Kind kind) {
  return ga::textIs(ga::TempBuyType, offerWord(kind)) && !ga::get(ga::TempBuy).isNull() && !ga::textIs(ga::TempBuy, "null");
}

// A press that fits neither the kind nor "sell" is denied and leaves the offer pending, so the
// player can still press a matching slot.
void act(Kind kind, int slot, const ActorPtr& button) {
  const std::string type = ga::text(ga::TempBuyType);
  if (type == offerWord(kind)) buy(kind, slot, button);
  else if (type == "sell") sell(kind, slot);
  else bar::deny();
}

}  // namespace scripts::store
