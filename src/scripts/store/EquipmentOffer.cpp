/*
 * Carries one store offer from display to order. A press checks the price, writes the pending
 * order into the TempBuy attributes and hangs a half-transparent copy of the offer's picture at
 * the mouse. Those attributes are shared state, so the offer polls them on every update to learn
 * that an order has ended and its phantom must go. Texts and price come from the description map
 * and are worked out again on creation, press, hover and swap. The _TROCAR mark, set when the bank
 * pays during "ejected_ship", lets this offer take over the item named in EquipamentChange.
 */
#include "scripts/store/EquipmentOffer.h"

#include <cctype>
#include <cmath>
#include <vector>

#include "app/ExtraMouseButtons.h"
#include "orlinth/graphics/BitmapWrapper.h"
#include "orlinth/graphics/G.h"
#include "platform/display/Bitmap.h"
#include "scripts/GameAttributes.h"
#include "scripts/ScriptFunctions.h"
#include "scripts/store/StoreCommon.h"

namespace scripts::store {

using orlinth::ActorPtr;
using orlinth::Script;

namespace {

const ga::Map& mapName(bool weapon) { return weapon ? ga::WeapomsDescriptions : ga::AccessoriesDescriptions; }

std::string upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// The bank pays (outside the event "unofficial_sell"), else the ship's scrap; false when neither covers the price.
bool affordable(double price, bool* fromBank = nullptr) {
  // The bank is asked first, so fromBank is true even when the ship's scrap would also do. With 50
  // in the bank, 200 scrap aboard and a price of 100 the result is true and fromBank is false.
  const bool bank = covers(ga::ScrapBank, price) && !ga::textIs(ga::EventName, "unofficial_sell");
  if (fromBank) *fromBank = bank;
  return bank || covers(ga::Scrap, price);
}

}  // namespace

std::string EquipmentOffer::item() const { return actor ? actor->getAnimation() : ""; }

bool EquipmentOffer::empty() const { return item() == "null " + attrText(ga::ShipType); }

void EquipmentOffer::init() {
  if (!actor) return;
  // The delay lets the creator choose the item first: createEventOffers sets the animation only
  // after the actor exists, and the map keys are built from that animation.
  runLater(10, whileAlive(this, [this] { _customEvent_DefineTextCost(); }), actor);
  popIn(*actor);
  addWhenDrawingListener(actor, whileEnabled(this, [this](rt::Args a) { draw(a); }));
  addWhenUpdatedListener(actor, whileEnabled(this, [this] { step(); }));
  addMouseOverActorListener(actor, whileEnabled(this, [this](rt::Args a) {
                              const MouseState state = mouseStateOf(a);
                              if (state == MouseState::Released) press();
                              else if (state == MouseState::Entered) set(_OnActor, "_OnActor", true);
                              else if (state == MouseState::Left) set(_OnActor, "_OnActor", false);
                            }));
  onPanelKilled(*this, {UpgradeWeaponStorePanel, WeaponStorePanel}, [this] { _customEvent_die(); });
  // A phantom on the HUD would outlive the offer: it goes with it.
  addWhenKilledListener(actor, whileAlive(this, [this] { dropPhantom(); }));
}

void EquipmentOffer::step() {
  if (!actor) return;
  set(_UpgradeWeapomShopState, "_UpgradeWeapomShopState", page());
  followPage(*actor, _UpgradeWeapomShopState, _Upgradeshopstate, _Weapomshopstate);
  set(_TempBuyLocal, "_TempBuyLocal", attrText(ga::TempBuy));
  // This holds on every update without an order, which is harmless because dropPhantom does
  // nothing once the instance is cleared.
  if (_TempBuyLocal == _null) _customEvent_KillPhantomButton();
  // The first offer to cancel sets TempBuy to "null", so offers stepped after it do not cancel and
  // sound again.
  if (!ga::textIs(ga::TempBuy, "null") && app::ExtraMouseButtons::isRightMouseReleased()) _customEvent_CancelOrder();
  if (ga::textIs(ga::EventName, "ejected_ship") && Script::isMouseReleased() && _TROCAR) _customEvent_trocar();
}

// Looks up the item's name plus a suffix, such as " COST" or " ENERGY", in the map of its kind.
// The weapon branch leaves _ScrapText alone; draw builds it for weapons.
void EquipmentOffer::_customEvent_DefineTextCost() {
  const std::string n = item();
  const rt::MapPtr m = ga::get(mapName(weapon())).asMap();
  const auto entry = [&](const char* suffix) { return m ? m->get(n + suffix) : rt::Value(); };
  const auto has = [&](const char* suffix) { return m && m->has(n + suffix); };
  const double mult = attrNum(ga::PriceMult);
  // Accessory keys are not tested for presence: a missing entry reads as "null" text or 0, so
  // without " ENERGY" the offer shows as passive and without " COST" its price is 0.
  if (!weapon()) {
    set(_DescriptionText, "_DescriptionText", textOf(entry(" TEXT")));
    set(_EnergyCost, "_EnergyCost", num(entry(" ENERGY")));
    set(_ScrapCost, "_ScrapCost", offerPrice(false, num(entry(" COST")), mult));
    set(_ScrapText, "_ScrapText",
        ga::isTrue(ga::TUTORIAL) ? std::string(" [LOCKED]") : " [" + numberText(_ScrapCost) + " scrap]");
    set(_EnergyCostText, "_EnergyCostText",
        _EnergyCost == 0 ? std::string(" [PASSIVE]") : " [-" + numberText(_EnergyCost) + "e]");
    return;
  }
  set(_DescriptionText, "_DescriptionText", has(" TEXT") ? textOf(entry(" TEXT")) : std::string("null"));
  // Without the key only the text changes; _EnergyCost keeps its earlier number.
  if (has(" ENERGY")) {
    set(_EnergyCost, "_EnergyCost", num(entry(" ENERGY")));
    set(_EnergyCostText, "_EnergyCostText", " [-" + numberText(_EnergyCost) + "e]");
  } else {
    set(_EnergyCostText, "_EnergyCostText", std::string("null ENERGY"));
  }
  set(_DMGText, "_DMGText", has(" DMG") ? " [" + textOf(entry(" DMG")) + " dmg]" : std::string("null DMG"));
  set(_MoveText, "_MoveText", has(" MOVE") ? " [" + textOf(entry(" MOVE")) + " tiles]" : std::string("null MOVE"));
  set(_ScrapCost, "_ScrapCost", has(" COST") ? offerPrice(true, num(entry(" COST")), mult) : 3.0);
  // An item without a note leaves the previous note in the field, which is why draw tests the key
  // again before using it.
  if (has(" NOTE")) set(_NOTEText, "_NOTEText", textOf(entry(" NOTE")));
}

// Starts an order without taking any scrap: it only records kind, item and price. The checks run
// in order, and the first that fails ends the press.
void EquipmentOffer::press() {
  if (ga::isTrue(ga::TUTORIAL)) return play(DeniedSound);
  // On this layer the offer lies beneath the panel, so the release is ignored without a sound.
  if (actor->getLayerName() == "interface_0") return;
  if (empty()) return play(DeniedSound);
  // A second press while any order waits cancels that order; it does not replace it.
  if (!ga::textIs(ga::TempBuy, "null")) return _customEvent_CancelOrder();
  // The price is refreshed before it is tested and stored, since the multiplier or the item may
  // have changed since the last hover.
  _customEvent_DefineTextCost();
  bool fromBank = false;
  if (!affordable(_ScrapCost, &fromBank)) return play(DeniedSound);
  if (fromBank && ga::textIs(ga::EventName, "ejected_ship")) set(_TROCAR, "_TROCAR", true);
  ga::set(ga::TempBuyType, kind());
  ga::set(ga::TempBuy, item());
  ga::set(ga::TempBuyCost, _ScrapCost);
  _customEvent_CreatePhantomButton();
  play(ClickSound);
}

void EquipmentOffer::draw(rt::Args args) {
  if (!actor) return;
  // Dims the offer by the last stored price, which is the field's starting value until the texts
  // are first defined.
  actor->setAlpha(affordable(_ScrapCost) ? 1.0 : 0.25);
  orlinth::G* g = drawingContext(args);
  if (!g) return;
  g->translateToScreen();
  if (_OnActor) {
    _customEvent_DefineTextCost();
    // With an event type set, both lines move up by 64, from 233 and 250 to 169 and 186.
    const bool quiet = ga::textIs(ga::EventType, "null");
    set(_DescriptionText1Y, "_DescriptionText1Y", quiet ? 233.0 : 169.0);
    set(_DescriptionText2Y, "_DescriptionText2Y", quiet ? 250.0 : 186.0);
    if (!empty()) {
      const std::string title = upper(item() + " =");
      struct Piece {
        std::string text;
        int font;
      };
      std::vector<Piece> pieces;
      if (weapon()) {
        set(_WeapomName, "_WeapomName", title);
        set(_ScrapText, "_ScrapText",
            ga::isTrue(ga::TUTORIAL) ? std::string(" [LOCKED]") : " [" + numberText(_ScrapCost) + " scrap]");
        pieces = {{_WeapomName, HudFont}, {_EnergyCostText, EnergyValueFont}, {_DMGText, HullValueFont},
                  {_MoveText, HudFont}, {_ScrapText, HighlightFont}};
      } else {
        pieces = {{title, HudFont}, {_EnergyCostText, EnergyValueFont}, {_ScrapText, HighlightFont}};
      }
      // Gathers the text already drawn; each piece starts at 108 plus the width of that text,
      // measured in the piece's own font.
      std::string before;
      for (const Piece& p : pieces) {
        g->setFont(Script::getFont(p.font));
        g->drawString(p.text, 108 + textWidth(p.font, before), _DescriptionText1Y);
        before += p.text;
      }
      const rt::MapPtr m = ga::get(mapName(weapon())).asMap();
      std::string line2 = _DescriptionText;
      if (weapon() && m && m->has(item() + " NOTE")) line2 += _NOTEText;
      g->setFont(Script::getFont(MenuFont));
      g->drawString(line2, 108, _DescriptionText2Y);
    }
  }
  // The hint depends on the order's kind, while the phantom is moved only by the offer that holds
  // its instance.
  if (ga::textIs(ga::TempBuyType, kind()) && !ga::textIs(ga::TempBuy, "null")) {
    const double x = Script::getMouseX(), y = Script::getMouseY();
    const double h = lineHeight(TooltipFont);
    const double c = textWidth(TooltipFont, "[RIGHT CLICK / ESC = CANCEL]");
    const double s = textWidth(TooltipFont, "[CHOOSE SLOT]>");
    g->setFont(Script::getFont(TooltipFont));
    g->alpha = 0.15;
    // With c = 100, h = 10 and the mouse at (300, 200), the box starts at (179, 194) and is 105 by
    // 13. The cancel text then runs from 182 to 282, inside the box.
    g->fillRoundRect(x - (c + 21), y - h + 4, c + 5, 1.3 * h, 7);
    g->alpha = 1.0;
    g->drawString("[CHOOSE SLOT]>", x - (s + 18), y - h + 1);
    g->drawString("[RIGHT CLICK / ESC = CANCEL]", x - (c + 18), y - h + 9);
    if (auto phantom = rt::Conv<std::shared_ptr<orlinth::BitmapWrapper>>::from(_PhantomButtonInstance)) {
      Script::setXForImage(phantom, x - 16);
      Script::setYForImage(phantom, y - 16);
    }
  }
}

void EquipmentOffer::_customEvent_CreatePhantomButton() {
  // An older phantom must go first, because overwriting its instance would leave the image on the
  // HUD with nothing to remove it by.
  dropPhantom();
  auto image = Script::getImageForActor(actor);
  set(_PhantomButton, "_PhantomButton", rt::Conv<decltype(image)>::to(image));
  auto wrapper = image ? std::make_shared<orlinth::BitmapWrapper>(platform::Bitmap::create(image)) : nullptr;
  set(_PhantomButtonInstance, "_PhantomButtonInstance", rt::Conv<decltype(wrapper)>::to(wrapper));
  // Without an image the order still stands; it just has no phantom.
  if (!wrapper) return;
  wrapper->setAlpha(0.5);
  Script::attachImageToHUD(wrapper, static_cast<int>(Script::getMouseX() - 16), static_cast<int>(Script::getMouseY() - 16));
}

void EquipmentOffer::_customEvent_KillPhantomButton() {
  // The test keeps the phantom while an order is pending, whoever raises the event.
  if (ga::textIs(ga::TempBuy, "null")) dropPhantom();
}

// The phantom of an ended order is taken off the screen and released.
void EquipmentOffer::dropPhantom() {
  if (auto phantom = rt::Conv<std::shared_ptr<orlinth::BitmapWrapper>>::from(_PhantomButtonInstance)) {
    Script::removeImage(phantom);
    set(_PhantomButtonInstance, "_PhantomButtonInstance", rt::Value());
  }
}

void EquipmentOffer::_customEvent_trocar() {
  // The release that placed the order can also lead here. Then EquipamentChange is still "null"
  // but TempBuy is not, so the mark stays for a later release.
  runLater(10, whileAlive(this, [this] {
             if (!actor) return;
             if (ga::textIs(ga::EquipamentChange, "null")) {
               // The order ended without a swap (paid from the ship, or refused): the mark goes with it.
               if (ga::textIs(ga::TempBuy, "null")) set(_TROCAR, "_TROCAR", false);
               return;
             }
             set(_TROCAR, "_TROCAR", false);
             actor->setAnimation(attrText(ga::EquipamentChange));
             // Clearing the attribute uses up the swap, so the same item is not taken over twice.
             ga::set(ga::EquipamentChange, "null");
             // The animation now names another item, so its texts and price must be read again.
             _customEvent_DefineTextCost();
           }),
           actor);
}

void EquipmentOffer::_customEvent_CancelOrder() {
  // The order must be cleared before the phantom event, which does nothing while TempBuy still
  // names an item.
  clearOrder();
  // A cancelled order takes its swap mark with it, so that a later release takes over no item.
  set(_TROCAR, "_TROCAR", false);
  _customEvent_KillPhantomButton();
  play(DeniedSound);
}

void EquipmentOffer::_customEvent_die() {
  // Two panel types can trigger this, so an offer already gone is not recycled again.
  if (actor->isAlive()) recycleActor(actor);
}

}  // namespace scripts::store
