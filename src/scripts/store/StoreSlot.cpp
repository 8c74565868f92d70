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

const char* offerWord(Kind k) { return k == Kind::Weapon ? "weapom" : "access"; }
const char* priceMap(Kind k) { return k == Kind::Weapon ? "Weapoms Descriptions" : "Accessories Descriptions"; }
int slotCount(Kind k) { return k == Kind::Weapon ? 2 : 3; }

// A map entry as a number: numbers unchanged, booleans 1 or 0, texts parsed, anything else 0.
double asNumber(const rt::Value& v) {
  if (v.isNumber()) return ga::finite(v.toFloat());
  if (v.isBool()) return v.boolValue() ? 1 : 0;
  if (v.isText()) return ga::finite(v.toFloat());
  return 0;
}

void dropOffer() {
  ga::set("TempBuyType", "null");
  ga::set("TempBuy", "null");
}

void buy(Kind kind, int slot, const ActorPtr& button) {
  if (ga::textIs("TempBuy", "null")) return;
  const std::string s = slotAttribute(kind, slot);
  if (s.empty()) return;
  if (kind == Kind::Weapon && slot == 2 && ga::textIs("ship_type", "knight")) {
    bar::deny();
    dropOffer();
    return;
  }
  const bool ejected = ga::textIs("Event Name", "ejected_ship");
  const bool unofficial = ga::textIs("Event Name", "unofficial_sell");
  const double cost = ga::number("TempBuyCost");
  const std::string held = ga::text(s);
  const bool full = held != "null";
  if (ga::isNumber("Scrap Bank") && ga::isNumber("TempBuyCost") && ga::number("Scrap Bank") >= cost && !unofficial) {
    if (ejected) ga::set("EquipamentChange", button ? button->getAnimation() : std::string("null"));
    if (full && (kind == Kind::Weapon || !ejected)) ga::add("Scrap Bank", refund(kind, held));
    ga::set(s, ga::get("TempBuy"));
    ga::add("Scrap Bank", -cost);
  } else if (ga::isNumber("Scrap") && ga::isNumber("TempBuyCost") && ga::number("Scrap") >= cost) {
    if (kind == Kind::Accessory && full && !unofficial && !ejected) ga::add("Scrap Bank", refund(kind, held));
    ga::set(s, ga::get("TempBuy"));
    ga::add("Scrap", -cost);
  } else {
    bar::deny();
    dropOffer();
    return;
  }
  if (ga::isNumber("Amount of JUMPS") && ga::number("Amount of JUMPS") >= 1) ga::add("Reputation", cost);
  bar::play(bar::UnlockSound);
  if (button) createOnLayer(bar::ClickFlash, std::round(button->getX(false)), std::round(button->getY(false)), "interface_2");
  dropOffer();
  ga::setNumber("BossMovePlus", 2);
}

void sell(Kind kind, int slot) {
  const std::string s = slotAttribute(kind, slot);
  if (!s.empty()) {
    const std::string held = ga::text(s);
    if (held == "null") {
      bar::deny();
    } else {
      ga::add("Scrap Bank", refund(kind, held));
      ga::set(s, "null");
      bar::play(bar::EquipSound);
      ga::setNumber("BossMovePlus", 1);
    }
  }
  dropOffer();
}

}  // namespace

std::string slotAttribute(Kind kind, int slot) {
  if (slot < 1 || slot > slotCount(kind)) return "";
  return std::string(kind == Kind::Weapon ? "Weapoms Button " : "Accessories Button ") + std::to_string(slot);
}

double refund(Kind kind, const std::string& item) {
  double c = 0;
  if (auto map = ga::get(priceMap(kind)).asMap()) {
    const rt::Value v = map->get(item + " COST");
    c = asNumber(v);
  }
  return std::floor(ga::number("PriceMult") * c * 0.5 + 0.5);
}

bool offerPending(Kind kind) {
  return ga::textIs("TempBuyType", offerWord(kind)) && !ga::get("TempBuy").isNull() && !ga::textIs("TempBuy", "null");
}

void act(Kind kind, int slot, const ActorPtr& button) {
  const std::string type = ga::text("TempBuyType");
  if (type == offerWord(kind)) buy(kind, slot, button);
  else if (type == "sell") sell(kind, slot);
  else bar::deny();
}

}  // namespace scripts::store
