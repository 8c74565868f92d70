/*
 * Turns a press, by mouse or by its slot's key control, into a shot, a stance switch or a store
 * action. Each update step() reads the slot's weapon again and copies its price and kind flags
 * into fields; the press handler charges by those fields, so they are as fresh as the last update.
 * The tooltip texts and box sizes are worked out anew in draw(), which also sets the button's
 * animation and alpha. The text "null" stands for an empty slot throughout.
 */
#include "scripts/actionbar/Design_303_303_ButtonSecondaryWeapomACTIVATE.h"

#include <cmath>

#include "platform/tween/Easing.h"
#include "scripts/GameAttributes.h"
#include "scripts/ScriptFunctions.h"
#include "scripts/actionbar/ActionBar.h"
#include "scripts/store/StoreSlot.h"
#include "scripts/achievements/Design_536_536_achievements.h"
#include "scripts/ship/Design_43_43_shipproperties.h"
#include "scripts/shots/Design_294_294_shipshield.h"

namespace scripts {

using orlinth::ActorPtr;
using orlinth::Script;
using Self = Design_303_303_ButtonSecondaryWeapomACTIVATE;
namespace tw = platform::tween;

namespace {

// An energy attribute that holds no number counts as unaffordable. The comparison is inclusive:
// energy 3 pays a cost of 3 and leaves 0.
bool affordable(double cost) { return ga::isNumber(ga::ShipEnergy) && ga::number(ga::ShipEnergy) >= cost; }

// Neither message carries a weapon, so WeapomType must be set and the price taken before this is
// called. Each ship is told of the shot first and of the turn step second.
void shoot() {
  bar::forEachShip([](const ActorPtr& ship) {
    bar::tell(ship, Design_43_43_shipproperties::shoot);
    bar::tell(ship, Design_43_43_shipproperties::ship_is_updating);
  });
}

}  // namespace

// Any number other than 1 or 2 gives 0, meaning no slot: loadSlot() then leaves the weapon text
// alone and neither key control fires the button.
int Self::slot() const { return _WeapomTypeNumber == 1 ? 1 : _WeapomTypeNumber == 2 ? 2 : 0; }

// The slot() test must stay in front, because the attribute pointer for the slot is dereferenced
// without a check of its own.
void Self::loadSlot() {
  if (slot()) put(_WeapomTypeLocal, "_WeapomTypeLocal", ga::text(*store::slotAttribute(store::Kind::Weapon, slot())));
}

void Self::init() {
  if (!actor) return;
  put(_IsSpecialDamage, "_IsSpecialDamage", false);
  // Has to run before setAnimation below, which uses the weapon's name as the animation name.
  loadSlot();
  if (slot()) put(_KeyboardText, "_KeyboardText", std::string(slot() == 1 ? " [Z]>" : " [X]>"));
  actor->setAnimation(_WeapomTypeLocal);
  if (bar::inStore()) bar::popIn(*actor);
  addWhenUpdatedListener(actor, whileEnabled(this, [this] { step(); }));
  addWhenDrawingListener(actor, whileEnabled(this, [this](rt::Args a) {
                           if (orlinth::G* g = bar::drawingContext(a)) draw(*g);
                         }));
  bar::listenMouse(*this, actor, [this](bool on) { put(_showtext, "_showtext", on); },
                   [this] { _customEvent_activate_button(); });
  // Both buttons listen to both weapon controls, and the slot test inside each callback picks the
  // one that reacts.
  bar::listenControl(*this, "weapon 1", false, [this] {
    if (slot() == 1) _customEvent_activate_button();
  });
  bar::listenControl(*this, "weapon 2", false, [this] {
    if (slot() == 2) _customEvent_activate_button();
  });
}

// Keeps the fields in step with the slot, so a weapon swapped in the store is priced correctly
// from the next update on.
void Self::step() {
  loadSlot();
  const bar::Weapon w = bar::weaponOf(_WeapomTypeLocal);
  put(_WeapomEnergyCost, "_WeapomEnergyCost", w.cost);
  // A slot's weapon changes only in the store; the flags follow it there too, so a sold piercing weapon does not
  // leave its scrap price on the next one.
  put(_IsSpecialDamage, "_IsSpecialDamage", w.special);
  put(_IsPierce, "_IsPierce", w.pierce);
  put(_IsMissile, "_IsMissile", w.missile);
  put(_IsMine, "_IsMine", w.mine);
  // The damage font is used only by the hover box, so it is fetched only while that is shown.
  if (_showtext) put(_DMGFont, "_DMGFont", Script::getFont(w.dmgFont));
}

// The tests run from general to specific: store, permission to act, knight stance, empty slot,
// energy, presence of a ship, then scrap or cargo. Payment comes after the last test that applies,
// so a refused press costs nothing.
void Self::_customEvent_activate_button() {
  if (bar::inStore()) {
    store::act(store::Kind::Weapon, slot(), actor);
    return;
  }
  if (!bar::mayAct()) return;
  // Comes before the empty-slot test because a knight's slot 2 switches the stance even when it
  // holds "null".
  if (ga::textIs(ga::ShipType, "knight") && slot() == 2) {
    _customEvent_knight_switch();
    return;
  }
  if (_WeapomTypeLocal == "null") return;
  // Done ahead of the energy test, so even a press refused for low energy leaves EventName at
  // "null", the value the eject button shows as not armed.
  ga::set(ga::EventName, "null");
  const double cost = _WeapomEnergyCost;
  if (!affordable(cost)) {
    bar::refuse("[LOW ENERGY]");
    return;
  }
  // shoot() passes no weapon along, so the choice is stored globally before any of the calls to it
  // below.
  ga::set(ga::WeapomType, _WeapomTypeLocal);
  if (!bar::anyShip()) return;  // no ship to fire: nothing is taken
  if (!_IsSpecialDamage) {
    ga::add(ga::ShipEnergy, -cost);
    shoot();
    return;
  }
  // The scrap price is four times the energy price: a cost of 3 needs and takes 3 energy and 12
  // scrap. The three kind tests are separate ifs, so a weapon's row must set just one of the
  // flags, or one press would pay and fire more than once.
  if (_IsPierce) {
    if (ga::isNumber(ga::Scrap) && ga::number(ga::Scrap) >= 4 * cost) {
      ga::add(ga::ShipEnergy, -cost);
      ga::add(ga::Scrap, -4 * cost);
      shoot();
    } else {
      bar::refuse("[LOW SCRAP]");
      Script::shoutToScene(Design_536_536_achievements::ach_without_scraps);
    }
  }
  // A missile shot takes its energy cost and one missile together, once both are known to be
  // there.
  if (_IsMissile) {
    if (ga::isNumber(ga::MissilesInCargo) && ga::number(ga::MissilesInCargo) >= 1) {
      ga::add(ga::ShipEnergy, -cost);
      ga::add(ga::MissilesInCargo, -1);
      shoot();
    } else {
      bar::refuse("[LACK MISSILE]");
    }
  }
  if (_IsMine) {
    if (ga::isNumber(ga::MinesInCargo) && ga::number(ga::MinesInCargo) >= 1) {
      ga::add(ga::MinesInCargo, -1);
      shoot();
    } else {
      bar::refuse("[LACK MINE]");
    }
  }
}

// Raises ShipIsUpdating for the length of the switch and lowers it in a delayed callback. Any new
// path through here must lower it too, or the flag stays set.
void Self::_customEvent_knight_switch() {
  if (!ga::textIs(ga::ShipType, "knight")) return;
  ga::set(ga::ShipIsUpdating, true);
  runLater(10, rt::Value(rt::fn([](rt::Args) { ga::set(ga::DANGER, false); })), actor);
  bar::play(bar::SwordSound, 11);
  createOnLayer(bar::ClickFlash, 498, 187, "interface_front2");
  // Visits just the live actors of the knight type, since the list is fetched anew on each call
  // and the delayed call may come after a ship is gone.
  const auto knights = [](const std::function<void(const ActorPtr&)>& f) {
    for (const ActorPtr& k : Script::getActorsOfType(Script::getActorType(bar::KnightShip)))
      if (isLive(k)) f(k);
  };
  // Second half of the switch, run after the transition animation has started. The callbacks
  // outlive this function, so they hold stance and knights by copy. The stance doubles as the
  // animation's suffix: with stealth up and "shield" the look is "stealthknight_shield", and
  // stealth wins over teleport.
  const auto settle = [this, knights](const std::string& stance) {
    runLater(ga::stepMs(1), rt::Value(rt::fn([this, knights, stance](rt::Args) {
               ga::copy(ga::ShipBasicAttack, stance == "shield" ? ga::KnightShieldAtk : ga::KnightSwordAtk);
               const char* look = ga::isTrue(ga::StealthSystemUP) ? "stealthknight_"
                                  : ga::isTrue(ga::TeleportUP)     ? "jumpingknight_"
                                                                  : "idleknight_";
               knights([&](const ActorPtr& k) { k->setAnimation(look + stance); });
               runLater(20, rt::Value(rt::fn([](rt::Args) { ga::set(ga::ShipIsUpdating, false); })), actor);
             })),
             actor);
  };
  // KnightMode changes at once while the basic attack follows in settle(). The moves cancel out: a
  // ship at y 200 goes to 184 for the sword and back to 200 for the shield.
  if (ga::textIs(ga::KnightMode, "shield")) {
    ga::set(ga::KnightMode, "sword");
    knights([](const ActorPtr& k) {
      k->setAnimation("shield_sword");
      k->moveBy(0, -16, 0.45, tw::Expo::easeOut);
    });
    settle("sword");
  } else if (ga::textIs(ga::KnightMode, "sword")) {
    ga::set(ga::KnightMode, "shield");
    knights([](const ActorPtr& k) {
      k->setAnimation("sword_shield");
      k->moveBy(0, 16, 0.45, tw::Expo::easeOut);
    });
    settle("shield");
  } else {
    // No stance to change: the input block is lifted at once, so the turn is never left without a way on.
    ga::set(ga::ShipIsUpdating, false);
  }
  // Runs after KnightMode has its new value, so shields that update their collisions now can
  // already see the new stance.
  if (ga::isTrue(ga::ShieldUP))
    forLiveMembers(bar::ShipShieldsGroup, [](const ActorPtr& s) {
      if (s->isAlive()) s->say(Design_294_294_shipshield::NAME, Design_294_294_shipshield::update_collisions, {});
    });
}

// Works out the texts and box measures even when nothing is hovered, because the animation, cargo
// count and alpha need setting on every draw.
void Self::draw(orlinth::G& g) {
  g.translateToScreen();
  g.setFont(Script::getFont(bar::TooltipFont));
  const double x = std::round(actor->getX(false)), y = std::round(actor->getY(false));
  const double h593 = bar::lineHeight(bar::TooltipFont);
  const bar::Weapon w = bar::weaponOf(_WeapomTypeLocal);
  // An empty slot shows one line, so the cost and damage texts are cleared. With a line height of
  // 20 the box starts 8 above the button's centre and the text 10 above it.
  if (_WeapomTypeLocal == "null") {
    put(_Bullettype, "_Bullettype",
        std::string(ga::textIs(ga::ShipType, "knight") && slot() == 2 ? "[KNIGHT SWITCH MODE] [X]>" : "[EMPTY SLOT]>"));
    put(_EnergyText, "_EnergyText", std::string());
    put(_DMGText, "_DMGText", std::string());
    actor->setAnimation("null " + ga::text(ga::ShipType));
    put(_HudBoxSize, "_HudBoxSize", 1.0);
    put(_WBoxSize, "_WBoxSize", bar::textWidth(bar::TooltipFont, _Bullettype) + 5);
    put(_YBoxCenter, "_YBoxCenter", actor->getYCenter() - (h593 * 0.5 - 2));
    put(_YTextCenter, "_YTextCenter", actor->getYCenter() - h593 * 0.5);
  } else {
    // Must come before the damage lookup below, which builds its key from the current animation:
    // "laser" looks up "laser DMG".
    actor->setAnimation(_WeapomTypeLocal);
    put(_HudBoxSize, "_HudBoxSize", 1.4);
    put(_YBoxCenter, "_YBoxCenter", y + 2);
    put(_YTextCenter, "_YTextCenter", y - (h593 * 0.25 - 3));
    put(_Bullettype, "_Bullettype", bar::upper(_WeapomTypeLocal) + _KeyboardText);
    const std::string c = bar::numberText(_WeapomEnergyCost);
    // With a cost of 3 a plain weapon reads " [-3]>", a piercing one " [-3e | -12 SCRAP]" and a
    // missile " [-3e | -1 MISSILE]".
    std::string energy = " [-" + c + "]>";
    if (_IsPierce) energy = " [-" + c + "e | -" + bar::numberText(4 * _WeapomEnergyCost) + " SCRAP]";
    else if (_IsMissile) energy = " [-" + c + "e | -1 MISSILE]";
    else if (_IsMine) energy = " [-" + c + "e | -1 MINE]";
    put(_EnergyText, "_EnergyText", energy);
    auto map = ga::get(ga::WeapomsDescriptions).asMap();
    const std::string key = actor->getAnimation() + " DMG";
    // A missing map or key gives a null value, which ends as the text "[null DMG]".
    const rt::Value dmg = map ? map->get(rt::Value(key)) : rt::Value();
    put(_DMGText, "_DMGText", map && !dmg.isNull() ? "[" + dmg.toString() + " DMG]" : std::string("[null DMG]"));
  }
  // A font of 0 means the weapon has no cargo count to show. The tooltip font is put back
  // afterwards for the text that follows.
  if (const int font = bar::cargoFontOf(_WeapomTypeLocal)) {
    g.setFont(Script::getFont(font));
    g.drawString("[" + ga::asText(w.missile ? ga::MissilesInCargo : ga::MinesInCargo) + "]", x, y + 6);
    g.setFont(Script::getFont(bar::TooltipFont));
  }
  if (_showtext && ga::textIs(ga::TempBuy, "null")) {
    // The box fits the wider of its two lines: widths of 120 and 90 give 125. An empty slot
    // already had its width set above.
    if (_WeapomTypeLocal != "null")
      put(_WBoxSize, "_WBoxSize",
          std::max(bar::textWidth(bar::TooltipFont, _Bullettype) + 5,
                   bar::textWidth(bar::TooltipFont, _DMGText + _EnergyText) + 5));
    g.alpha = 0.9;
    // The box's right edge lies at x - 22 whatever its width, and the text below ends at x - 24,
    // two units inside it.
    g.fillRoundRect(x - (_WBoxSize + 22), _YBoxCenter, _WBoxSize, h593 * _HudBoxSize, 7);
    g.alpha = 1.0;
    g.drawString(_Bullettype, x - (bar::textWidth(bar::TooltipFont, _Bullettype) + 24), _YTextCenter);
    bar::drawCostAndDamage(g, x, y, _EnergyText, _DMGText, _DMGFont);
  }
  // Lack of energy dims the button first, in the store as well; with enough energy, a store button
  // is bright only while a weapon offer is pending.
  if (!affordable(_WeapomEnergyCost)) actor->setAlpha(0.4);
  else if (bar::inStore()) actor->setAlpha(store::offerPending(store::Kind::Weapon) ? 1.0 : 0.4);
  else actor->setAlpha(1.0);
}

// The weapon text defaults to "null", so a button without a slot is treated as empty.
RT_REGISTER {
  orlinth::ScriptClass<Self>()
      .behavior(Self::BEHAVIOR_ID, Self::NAME)
      .attr("show text", &Self::_showtext, "boolean", false)
      .attrAs("Button Text", "_Bullettype", &Self::_Bullettype, "text", "null")
      .attr("Weapom Type Local", &Self::_WeapomTypeLocal, "text", "null")
      .attr("Weapom Type Number", &Self::_WeapomTypeNumber, "number", 0.0)
      .attr("Weapom Energy Cost", &Self::_WeapomEnergyCost, "number", 0.0)
      .attrAs("Is Special Damage?", "_IsSpecialDamage", &Self::_IsSpecialDamage, "boolean", false)
      .attrAs("Is Pierce?", "_IsPierce", &Self::_IsPierce, "boolean", false)
      .attrAs("Is Missile?", "_IsMissile", &Self::_IsMissile, "boolean", false)
      .attrAs("Is Mine?", "_IsMine", &Self::_IsMine, "boolean", false)
      .attr("Energy Text", &Self::_EnergyText, "text", "")
      .attr("Keyboard Text", &Self::_KeyboardText, "text", "")
      .attr("DMG Text", &Self::_DMGText, "text", "")
      .attr("Move Text", &Self::_MoveText, "text", "")
      .attr("Hud Box Size", &Self::_HudBoxSize, "number", 1.3)
      .attr("Y Box Center", &Self::_YBoxCenter, "number", 0.0)
      .attr("Y Text Center", &Self::_YTextCenter, "number", 0.0)
      .attr("W Box Size", &Self::_WBoxSize, "number", 0.0)
      .attr("DMG Font", &Self::_DMGFont, "font");
}

}  // namespace scripts
