// "Upgrade Shop Buttons", its life: creation, the per-step level and page, the look and tooltip, and the press
// (purchase, consumable, the main weapon's sale). The price and text tasks are in ...UpgradeShopButtonsTexts.cpp.
#include "scripts/store/Design_324_324_UpgradeShopButtons.h"

#include <cmath>

#include "orlinth/graphics/G.h"
#include "platform/tween/Easing.h"
#include "scripts/GameAttributes.h"
#include "scripts/ScriptFunctions.h"
#include "scripts/store/StoreCommon.h"

namespace scripts {

using orlinth::ActorPtr;
using orlinth::Script;
using Self = Design_324_324_UpgradeShopButtons;
namespace tw = platform::tween;
using namespace store;

namespace {

// Upgrades raise a ship value to the level on offer, while the consumables below add one unit per
// press.
bool isUpgrade(const std::string& k) { return k == "hull" || k == "engine" || k == "batteries" || k == "weapom"; }
bool isConsumable(const std::string& k) { return k == "repairs" || k == "missile" || k == "mine"; }

// The source that pays the price: the bank when it holds the whole price, else the ship; null when neither does.
const ga::Number* payer(double price) {
  // A price is never split between the two: with 60 in the bank and 50 aboard, a price of 100
  // finds no payer.
  if (covers(ga::ScrapBank, price)) return &ga::ScrapBank;
  if (covers(ga::Scrap, price)) return &ga::Scrap;
  return nullptr;
}

}  // namespace

// The level on offer is kept on the actor as "level". A missing or non-numeric value reads as 0,
// so callers that must tell it from a real 0 pass the flag.
double Self::level(bool* missing) const {
  const rt::Value v = actor ? actor->getActorValue("level") : rt::Value();
  if (missing) *missing = !v.isNumber();
  return v.isNumber() ? num(v) : 0;
}

// The price depends on the actor's "level", so that value has to be set before this runs.
void Self::price(double base) { put(_ScrapCost, "_ScrapCost", upgradePrice(level(), base, attrNum(ga::PriceMult))); }

// Gives the ship attribute that this button's upgrade raises. The result is null for other types
// and for a knight's weapon button whose "knight_atk" is neither "shield" nor "sword", so weapon
// callers must check it.
const ga::Number* Self::line() const {
  if (_UpgradeType == "hull") return &ga::ShipHullMAX;
  if (_UpgradeType == "engine") return &ga::ShipEngines;
  if (_UpgradeType == "batteries") return &ga::ShipBatteries;
  if (_UpgradeType != "weapom") return nullptr;
  if (!ga::textIs(ga::ShipType, "knight")) return &ga::ShipBasicAttack;
  const rt::Value atk = actor ? actor->getActorValue("knight_atk") : rt::Value();
  if (atk.isText() && atk.text() == "shield") return &ga::KnightShieldAtk;
  if (atk.isText() && atk.text() == "sword") return &ga::KnightSwordAtk;
  return nullptr;
}

void Self::consumablePrice(double base) { price(base); }

void Self::init() {
  // The 10 ms delay lets values set on the actor just after its creation, such as "level", be in
  // place before prices and texts are made.
  const auto later = [this](auto task) { runLater(10, whileAlive(this, task), actor); };
  const std::string& k = _UpgradeType;
  if (k == "batteries" || k == "engine" || k == "hull" || k == "weapom") {
    // The weapon reads ShipBasicAttack directly because line() can be null for a knight; for the
    // other three types it never is.
    put(_UpgradeLevel, "_UpgradeLevel", attrNum(k == "weapom" ? ga::ShipBasicAttack : *line()));
    if (k == "batteries") later([this] { batteriesTexts(); });
    else if (k == "engine") later([this] { engineTexts(); });
    else if (k == "hull") later([this] { hullTexts(); });
    else later([this] { weaponTexts(); });
  } else if (isConsumable(k)) {
    // The attribute starts as true, and with the level fields below it would make the tooltip say
    // "[OWNED]" for an offer of level 1.
    put(_owned, "_owned", false);
    const char* text = k == "repairs"   ? "Repairs the ship HULL [+1]."
                       : k == "missile" ? "Buys MISSILE [+1]. Explodes on Enemie contact. [WEAPON NEEDED]"
                                        : "Buys MINES [+1]. Explodes on Enemie contact, detonable remotely. [WEAPON NEEDED]";
    put(_UpgradeText, "_UpgradeText", std::string(text));
    put(_UpgradeLevel, "_UpgradeLevel", 1.0);
    // draw shows the cost from a price level of 2 upwards, so this fixed value keeps a
    // consumable's price visible.
    put(_PriceLevel, "_PriceLevel", 2.0);
    const double base = k == "repairs" ? 105 : k == "missile" ? 40 : 45;
    later([this, base] { consumablePrice(base); });
  }
  popIn(*actor);
  addWhenDrawingListener(actor, whileEnabled(this, [this](rt::Args a) { draw(a); }));
  addWhenUpdatedListener(actor, whileEnabled(this, [this] { step(); }));
  addMouseOverActorListener(actor, whileEnabled(this, [this](rt::Args a) {
                              const MouseState state = mouseStateOf(a);
                              if (state == MouseState::Entered) put(_OnActor, "_OnActor", true);
                              else if (state == MouseState::Left) put(_OnActor, "_OnActor", false);
                              else if (state == MouseState::Pressed) {
                                // The tutorial lets only batteries and repairs through; draw marks
                                // the other types "[LOCKED]" unless they are owned.
                                if (ga::isTrue(ga::TUTORIAL) && _UpgradeType != "batteries" && _UpgradeType != "repairs")
                                  play(DeniedSound);
                                else _customEvent_ButtonPressed();
                              }
                            }));
  onPanelKilled(*this, {UpgradeStorePanel, UpgradeWeaponStorePanel}, [this] { _customEvent_die(); });
}

// Reads the held level again on each update, so a purchase or sale made through another button
// shows here without any message between them.
void Self::step() {
  if (!actor) return;
  put(_UpgradeWeapomShopState, "_UpgradeWeapomShopState", page());
  followPage(*actor, _UpgradeWeapomShopState, _Weapomshopstate, _Upgradeshopstate);
  const std::string& k = _UpgradeType;
  if (k == "hull" || k == "engine" || k == "batteries") {
    put(_UpgradeLevel, "_UpgradeLevel", attrNum(*line()));
    // An offer of level 1 on these lines shows no cost, since draw needs 2.
    put(_PriceLevel, "_PriceLevel", level());
  } else if (k == "weapom") {
    // A knight's button without a matching attack line keeps its last level.
    if (!ga::textIs(ga::ShipType, "knight")) put(_UpgradeLevel, "_UpgradeLevel", attrNum(ga::ShipBasicAttack));
    else if (const ga::Number* l = line()) put(_UpgradeLevel, "_UpgradeLevel", attrNum(*l));
    // The added 1 makes a weapon offer of level 1 reach 2 and show its cost, unlike a hull offer
    // of the same level.
    put(_PriceLevel, "_PriceLevel", level() + 1);
  } else if (isConsumable(k)) {
    put(_PriceLevel, "_PriceLevel", 2.0);
    put(_UpgradeLevel, "_UpgradeLevel", 1.0);
  }
}

// The look is set before the drawing context is tested, and the tooltip follows only while the
// mouse is on the button.
void Self::draw(rt::Args args) {
  if (!actor) return;
  const std::string& k = _UpgradeType;
  bool noLevel = false;
  const double lv = level(&noLevel);
  if (k == "repairs") {
    const double h = attrNum(ga::ShipHull), m = attrNum(ga::ShipHullMAX);
    // At least one whole point must be missing, as in the press: a hull of 4.5 out of 5 counts as
    // undamaged.
    const bool damaged = h <= m - 1;
    if (ga::isNumber(ga::ShipHullMAX)) actor->setAnimation(damaged ? "alert" : "idle");
    actor->setAlpha(damaged ? 1.0 : 0.15);
  } else if (k == "missile" || k == "mine") {
    const ga::Number cargo = k == "missile" ? ga::MissilesInCargo : ga::MinesInCargo;
    put(_NoteText, "_NoteText", "[CAPACITY = " + attrText(cargo) + "/9]" + " [DMG VARIES PER WEAPON]");
    // The limit is 9, so 8 is the last count that leaves room for one more.
    actor->setAlpha(ga::isNumber(cargo) && ga::number(cargo) <= 8 ? 1.0 : 0.15);
  } else {
    // Full alpha marks levels already held: with level 2 held, offers 1 and 2 are bright and offer
    // 3 is faint.
    actor->setAlpha(!noLevel && lv <= _UpgradeLevel ? 1.0 : 0.15);
  }
  orlinth::G* g = drawingContext(args);
  if (!g) return;
  g->translateToScreen();
  if (!_OnActor) return;
  const double y = 232;
  // The tooltip runs on one line in the order cost, damage, energy, note. Each part starts at 110
  // plus the width of the parts before it, measured in its own font, so a new part has to be added
  // to the offsets of those after it.
  const auto w = [](int font, const std::string& s) { return textWidth(font, s); };
  if (_PriceLevel >= 2) {
    std::string cost;
    // Owned comes before locked, so in the tutorial a held level still reads "[OWNED]".
    if (!noLevel && lv <= _UpgradeLevel && _owned) cost = "[OWNED]";
    else if (ga::isTrue(ga::TUTORIAL) && k != "batteries" && k != "repairs") cost = "[LOCKED]";
    else cost = "COST = [" + numberText(_ScrapCost) + " scrap]";
    put(_COSTText, "_COSTText", cost);
    g->setFont(Script::getFont(HighlightFont));
    g->drawString(_COSTText, 110, y);
  }
  const bool base = _PriceLevel <= 1;
  // "n" stands for no text, so such a part is not drawn.
  if (_DMGandEnergyText != "n") {
    g->setFont(Script::getFont(HullValueFont));
    g->drawString(_DMGandEnergyText, base ? 110 : 110 + w(HullValueFont, _COSTText), y);
  }
  if (_EnergyText != "n") {
    g->setFont(Script::getFont(EnergyValueFont));
    g->drawString(_EnergyText, 110 + w(EnergyValueFont, base ? _DMGandEnergyText : _COSTText + _DMGandEnergyText), y);
  }
  if (_NoteText != "n") {
    g->setFont(Script::getFont(HudFont));
    g->drawString(_NoteText, 110 + w(HudFont, _COSTText + _DMGandEnergyText + _EnergyText), y);
  }
  g->setFont(Script::getFont(MenuFont));
  g->drawString(_UpgradeText, 110, 249);
}

void Self::_customEvent_ButtonPressed() {
  // A press counts only while the button is on "interface_2"; on another layer it is dropped
  // without a sound.
  if (actor->getLayerName() != "interface_2") return;
  const std::string& k = _UpgradeType;
  const double p = _ScrapCost;
  if (isUpgrade(k)) {
    if (!ga::textIs(ga::TempBuyType, "null")) {
      // During a sell order a press on the weapon sells it. During any other order the weapon
      // stays silent, while the other upgrades give the denied sound.
      if (k != "weapom") play(DeniedSound);
      else if (ga::textIs(ga::TempBuyType, "sell")) sell();
      return;
    }
    // The price is tested before the level, so a held level that could be paid for gives the hover
    // sound and one that could not gives the denied sound.
    const ga::Number* source = payer(p);
    if (!source) return play(DeniedSound);
    const ga::Number* l = line();
    if (!l) return;
    bool noLevel = false;
    // Levels may be skipped: with level 1 held, an offer of level 3 goes through at that offer's
    // own price.
    const double lv = level(&noLevel);
    // A level below the one held is never bought: the press would downgrade the ship.
    if (noLevel || !ga::isNumber(*l) || !(ga::number(*l) < lv)) return play(HoverSound);
    buyUpgrade(*l, p, *source);
  } else if (isConsumable(k)) {
    // Any pending order blocks consumables, a sale included.
    if (!ga::textIs(ga::TempBuyType, "null")) return play(DeniedSound);
    const ga::Number* payerOf = payer(p);
    if (!payerOf) return play(DeniedSound);
    const ga::Number& source = *payerOf;
    const ga::Number count = k == "repairs" ? ga::ShipHull : k == "missile" ? ga::MissilesInCargo : ga::MinesInCargo;
    // With a maximum hull of 5, repairs are taken at 4 and refused at 4.5; a cargo of 8 becomes 9
    // and is then full.
    const bool room = k == "repairs" ? attrNum(ga::ShipHull) <= attrNum(ga::ShipHullMAX) - 1 : attrNum(count) <= 8;
    if (!room) return play(DeniedSound);
    play(k == "repairs" ? EquipSound : BuySound);
    // Every refusal returns above this point, so a denied press changes neither the count nor the
    // scrap.
    ga::setNumber(count, attrNum(count) + 1);
    ga::setNumber(source, ga::number(source) - p);
    flash(actor->getX(false), actor->getY(false), false);
    ga::set(ga::BossMovePlus, 1);
  }
}

// The caller must have checked that the source covers the price and that the offer is above the
// held level, because neither is tested again here.
void Self::buyUpgrade(const ga::Number& l, double p, const ga::Number& source) {
  const double lv = level();
  play(UnlockSound);
  ga::setNumber(l, lv);
  // For the hull the line is the maximum, so the current hull is filled as well: 3 of 5 with an
  // offer of 6 becomes 6 of 6.
  if (_UpgradeType == "hull") ga::setNumber(ga::ShipHull, lv);
  if (_UpgradeType == "batteries") {
    Script::sayToScene(StationBehavior, "_customEvent_Passive_Accessories");
    // The cap is read when the 30 ms are over, not now, so a change made to it after the station's
    // message is included.
    runLater(30, whileAlive(this, [] { ga::setNumber(ga::ShipEnergy, attrNum(ga::ShipEnergyCap)); }), actor);
  }
  // Must stay ahead of the balista's fixed value below: taken from the ship afterwards, a price of
  // 50 would leave 9 - 50 = -41.
  ga::setNumber(source, ga::number(source) - p);
  // The balista's piercing level leaves the ship exactly 9 scrap, whichever source paid.
  if (_UpgradeType == "weapom" && ga::textIs(ga::ShipType, "balista") && lv >= 2) ga::setNumber(ga::Scrap, 9);
  // Before the first jump an upgrade earns no reputation; later it earns as much as it cost.
  if (attrNum(ga::AmountOfJUMPS) >= 1) ga::setNumber(ga::Reputation, attrNum(ga::Reputation) + p);
  const bool knight = _UpgradeType == "weapom" && ga::textIs(ga::ShipType, "knight");
  flash(actor->getX(false), actor->getY(false), knight);
  // Besides the flash on the button, a weapon gets a second one at a fixed place.
  if (_UpgradeType == "weapom") flash(498, 187, false);
  // An upgrade sets 2 here, whereas a consumable or a sale sets 1; the value is replaced, not
  // added up.
  ga::set(ga::BossMovePlus, 2);
  ga::set(ga::AchWithoutUpgradingBool, false);
}

void Self::flash(double x, double y, bool knight) {
  ActorPtr f = createOnLayer(ClickFlash, x, y, "interface_2");
  if (!f || !knight) return;
  // The knight's flash is shifted 8 to the left and cut to half its width, with its height
  // unchanged.
  f->moveBy(-8, 0, 0.01, tw::Linear::easeNone);
  f->growTo(0.5, 1.0, 0.01, tw::Linear::easeNone);
}

// Reached only from the weapon button during a sell order. A refused sale leaves the order
// pending, so another offer can be clicked, while a completed one ends it.
void Self::sell() {
  const ga::Number* held = line();
  if (!held) return;
  const ga::Number& l = *held;
  bool noLevel = false;
  // Only offers of level 1 and 2 can be sold, which leaves the line at 0 or 1.
  const double lv = level(&noLevel);
  // A level the ship does not hold is not sold; a line without a value counts as held. The line drops to the
  // level below the offer's, whatever it held.
  if (noLevel || (ga::isNumber(l) && ga::number(l) < lv) || (lv != 1 && lv != 2)) return play(DeniedSound);
  ga::setNumber(l, lv - 1);
  play(EquipSound);
  // The refund is worked out from this offer's price and goes to the bank, even if the ship paid
  // for the weapon.
  ga::setNumber(ga::ScrapBank, attrNum(ga::ScrapBank) + refundOf(_ScrapCost));
  ga::set(ga::BossMovePlus, 1);
  // Both values must be cleared, or the order would still count as pending and block the next
  // purchase.
  ga::set(ga::TempBuyType, "null");
  ga::set(ga::TempBuy, "null");
}

void Self::_customEvent_die() {
  // The event and the end of a panel both lead here, so an actor already recycled has to be
  // skipped.
  if (actor->isAlive()) recycleActor(actor);
}

// The "n" defaults are the mark that draw skips. The default type "balista" is none of the types
// handled above, so a button left with it gets no texts or price in init and ignores presses.
RT_REGISTER {
  orlinth::ScriptClass<Self>()
      .behavior(UpgradeButtonsBehavior, Self::NAME)
      .attr("Upgrade Type", &Self::_UpgradeType, "text", rt::Value("balista"))
      .attr("Upgrade Level", &Self::_UpgradeLevel, "number", 1.0)
      .attr("Price Level", &Self::_PriceLevel, "number", 1.0)
      .attr("Scrap Cost", &Self::_ScrapCost, "number", 0.0)
      .attrAs("owned?", "_owned", &Self::_owned, "boolean", true)
      .attr("On Actor", &Self::_OnActor, "boolean", false)
      .attr("Upgrade Text", &Self::_UpgradeText, "text", rt::Value(""))
      .attrAs("DMG Text", "_DMGandEnergyText", &Self::_DMGandEnergyText, "text", rt::Value("n"))
      .attr("Energy Text", &Self::_EnergyText, "text", rt::Value("n"))
      .attr("Note Text", &Self::_NoteText, "text", rt::Value("n"))
      .attr("COST Text", &Self::_COSTText, "text", rt::Value("n"))
      .attr("UpgradeWeapomShop State", &Self::_UpgradeWeapomShopState, "number", 0.0)
      .attr("Upgrade shop state", &Self::_Upgradeshopstate, "number", 1.0)
      .attr("Weapom shop state", &Self::_Weapomshopstate, "number", 2.0);
}

}  // namespace scripts
