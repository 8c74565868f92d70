/*
 * Gathers the rules and builders that the store's scripts share. Value helpers turn attributes
 * into numbers and texts, which the price rules and item choices build on. Pictures slide in over
 * 0.2 s, and the dock and bank pieces follow from timers of the same length, so callers start both
 * together. Dock slots made here carry a mark, and removeMadeDockSlots relies on it to spare the
 * scene's own buttons.
 */
#include "scripts/store/StoreCommon.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "app/TextUtils.h"
#include "orlinth/Engine.h"
#include "orlinth/graphics/BitmapWrapper.h"
#include "orlinth/graphics/G.h"
#include "orlinth/models/actor/ActorType.h"
#include "platform/display/Bitmap.h"
#include "platform/tween/Easing.h"
#include "scripts/GameAttributes.h"
#include "scripts/ScriptFunctions.h"
#include "scripts/store/StoreItems.h"

namespace scripts::store {

using orlinth::Script;
namespace tw = platform::tween;

void play(int sound, int channel) { Script::playSoundOnChannel(Script::getSound(sound), channel); }

double num(const rt::Value& v) { return ga::finite(Script::asNumber(v)); }
double attrNum(const ga::Number& a) { return num(ga::get(a)); }

std::string numberText(double v) {
  char buf[40];
  // Fifteen digits hide binary rounding: 0.1 + 0.2 gives "0.3" and 12.0 gives "12". From 1e15 on
  // the text takes exponent form.
  std::snprintf(buf, sizeof buf, "%.15g", v);
  return buf;
}

std::string textOf(const rt::Value& v) {
  // An attribute holding nothing thus reads the same as one set to "null", the text that stands
  // for no order.
  if (v.isNull()) return "null";
  if (v.isText()) return v.text();
  if (v.isNumber()) return numberText(v.toFloat());
  return v.toString();
}
std::string attrText(const ga::Attribute& a) { return textOf(ga::get(a)); }

// The type test comes first, so a text that looks like a number covers nothing; an exactly equal
// amount does.
bool covers(const ga::Number& a, double amount) { return ga::isNumber(a) && ga::number(a) >= amount; }

double offerPrice(bool weapon, double cost, double mult) {
  // Cost 15 at multiplier 1.5 is 22.5, which makes 23 for a weapon and 22 for an accessory.
  const double p = mult * cost;
  return ga::finite(weapon ? std::ceil(p) : std::floor(p));
}
// Level 3, base 15 and multiplier 1.5 give 67.5, so the price is 67.
double upgradePrice(double level, double base, double mult) { return ga::finite(std::floor((level * base) * mult)); }
// A price of 23 gives 11.5 + 0.5 and refunds 12; a price of 22 refunds 11.
double refundOf(double price) { return ga::finite(std::floor(price * 0.5 + 0.5)); }

void clearOrder() {
  ga::set(ga::TempBuyType, "null");
  ga::set(ga::TempBuy, "null");
  ga::set(ga::TempBuyCost, 0);
}

bool panelOpen() {
  bool open = false;
  for (int type : {UpgradeStorePanel, UpgradeWeaponStorePanel, WeaponStorePanel})
    forLiveOfType(type, [&](const orlinth::ActorPtr& a) { open = open || a->isAlive(); });
  return open;
}

void onPanelKilled(orlinth::Script& s, std::initializer_list<int> panels, std::function<void()> f) {
  // Each panel type gets its own listener with its own copy of f, so f must bear being run more
  // than once. Types that cannot be found are skipped.
  for (int panel : panels)
    if (auto type = Script::getActorType(panel)) s.addWhenTypeGroupKilledListener(rt::Value(type), whileEnabled(&s, f));
}

double page() { return attrNum(ga::UpgradeWeapomShop); }

void followPage(orlinth::Actor& a, double state, double hideAt, double showAt) {
  // Both tests run in turn, so if hideAt and showAt were equal the actor would end up in front.
  if (state == hideAt) a.moveToLayer(1, "interface_0");
  if (state == showAt) a.moveToLayer(1, "interface_2");
}

void popIn(orlinth::Actor& a) {
  a.growTo(0.05, 0.05, 0, tw::Linear::easeNone);
  a.growTo(1.0, 1.0, 0.2, tw::Expo::easeOut);
}

double lineHeight(int font) { return fontHeight(Script::getFont(font)); }

double textWidth(int font, const std::string& text) {
  auto f = Script::getFont(font);
  return f ? app::TextUtils::getTextWidth(text, *f) : 0;
}

orlinth::G* drawingContext(rt::Args a) { return a.empty() ? nullptr : a[0].as<orlinth::G>().get(); }

void slideInPicture(const std::string& suffix, const char* layer, double x, double y, double toX, double toY,
                    rt::Value& image, rt::Value& placed) {
  auto data = Script::resizeImage(Script::getExternalImage(attrText(ga::ShipType) + suffix), orlinth::Engine::SCALE,
                                  orlinth::Engine::SCALE, false);
  // Both outputs are written before the early return, so a missing picture also clears what an
  // earlier one left there.
  image = rt::Conv<decltype(data)>::to(data);
  auto wrapper = data ? std::make_shared<orlinth::BitmapWrapper>(platform::Bitmap::create(data)) : nullptr;
  placed = rt::Conv<decltype(wrapper)>::to(wrapper);
  if (!wrapper) return;
  Script::attachImageToLayer(wrapper, 1, layer, static_cast<int>(x), static_cast<int>(y), Script::BACK);
  Script::moveImageTo(wrapper, toX, toY, 0.2, tw::Expo::easeOut);
}

void slidePicture(const rt::Value& placed, double x, double y) {
  if (auto wrapper = rt::Conv<std::shared_ptr<orlinth::BitmapWrapper>>::from(placed)) Script::moveImageTo(wrapper, x, y, 0.2, tw::Expo::easeOut);
}

namespace {
constexpr const char* MadeDockSlot = "made dock slot";
}

void createDockPieces(orlinth::Script& panel, const orlinth::ActorPtr& owner, bool upgradeSell) {
  Script::runLater(200, whileAlive(&panel, [upgradeSell](rt::Args) {
                     for (size_t i = 0; i < DockColumn.size(); ++i) {
                       const double x = 498, y = 17 + 34.0 * i;
                       if (!Script::getActorType(DockColumn[i])) continue;
                       bool standing = false;
                       // Half a pixel of tolerance absorbs fractional positions: a button at x
                       // 498.3 counts as standing here, one at 499 does not.
                       forLiveOfType(DockColumn[i], [&](const orlinth::ActorPtr& a) {
                         standing = standing || (std::abs(a->getX(false) - x) < 0.5 && std::abs(a->getY(false) - y) < 0.5);
                       });
                       if (standing) continue;
                       if (orlinth::ActorPtr slot = createOnLayer(DockColumn[i], x, y, "interface_2"))
                         slot->setActorValue(MadeDockSlot, true);
                     }
                     // The backdrops start 2 pixels left of and above the first slot they frame:
                     // the first accessory slot is at (498, 17), the first weapon slot at (498, 17
                     // + 34 * 3 = 119).
                     createOnLayer(AccessorySlotBackdrop, 496, 15, "interface_0");
                     createOnLayer(WeaponSlotBackdrop, 496, 117, "interface_0");
                     if (upgradeSell) createOnLayer(UpgradeSellBackdrop, 303, 134, "interface_0");
                   }),
                   owner);
}

void removeMadeDockSlots() {
  // The slots are collected first and recycled afterwards, so that none is removed while
  // forLiveOfType is still walking the actors.
  std::vector<orlinth::ActorPtr> made;
  for (int type : DockColumn)
    forLiveOfType(type, [&](const orlinth::ActorPtr& a) {
      // An actor without the mark yields no boolean and is left standing.
      const rt::Value mark = a->getActorValue(MadeDockSlot);
      if (a->isAlive() && mark.isBool() && mark.boolValue()) made.push_back(a);
    });
  for (const auto& a : made) Script::recycleActor(a);
}

void createBankPieces(orlinth::Script& panel, const orlinth::ActorPtr& owner, std::function<bool()> closing) {
  Script::runLater(200, whileAlive(&panel, [closing = std::move(closing)](rt::Args) {
                     // An empty function counts as not closing.
                     if (closing && closing()) return;
                     createOnLayer(BankWithdrawButton, 16, 164, "interface_2");
                     createOnLayer(BankDepositButton, 16, 193, "interface_2");
                     createOnLayer(RecycleButton, 16, 235, "interface_2");
                   }),
                   owner);
}

void createEventOffers(std::initializer_list<int> places, double y, const rt::Value (&weaponLists)[5],
                       const rt::Value& accessories) {
  const double xs[] = {128, 189, 256, 324, 384};
  for (int k : places) {
    // Places outside 0 to 4 are skipped, since they would index past the five-element arrays.
    if (k < 0 || k > 4) continue;
    // Each place tosses its own coin. Weapons come from the place's own list, while accessories
    // share one list and differ only by the place's index.
    if (Script::randomInt(0, 1) == 0) {
      if (orlinth::ActorPtr a = createOnLayer(WeaponOfferButton, xs[k], y, "interface_2"))
        a->setAnimation(itemAt(weaponLists[k], std::trunc(attrNum(WeaponOfferIndex[k]))));
    } else if (orlinth::ActorPtr a = createOnLayer(AccessoryOfferButton, xs[k], y, "interface_2")) {
      // The index is cut to a whole number, so 2.7 picks entry 2.
      a->setAnimation(itemAt(accessories, std::trunc(attrNum(AccessoryOfferIndex[k]))));
    }
  }
}

}  // namespace scripts::store
