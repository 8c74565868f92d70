/*
 * Runs the main weapon button, whose cost, damage text and piercing come from one table row,
 * chosen by ship type, attack level and, for the knight, stance. Each update copies the row's cost
 * and pierce flag into fields, and a press charges from those fields without consulting the table
 * again; drawing looks the row up itself for its texts. A press by mouse or key is denied in the
 * store, and elsewhere must pass the turn gates and the energy, ship and scrap tests before
 * anything is paid. Only then is the ship told to attack.
 */
#include "scripts/actionbar/Design_302_302_ButtonMainWeapomACTIVATE.h"

#include <cmath>

#include "scripts/GameAttributes.h"
#include "scripts/ScriptFunctions.h"
#include "scripts/actionbar/ActionBar.h"
#include "scripts/achievements/Design_536_536_achievements.h"
#include "scripts/ship/Design_43_43_shipproperties.h"

namespace scripts {

using orlinth::Script;
using Self = Design_302_302_ButtonMainWeapomACTIVATE;

namespace {

using Row = Self::Row;
constexpr int F612 = bar::DamageFont, F594 = bar::ActionBarFont;

// Rows by level 0, 1, 2.
struct Type {
  const char* ship;
  const char* stance;  // knight only
  // The attack level is the index, so the order of the rows matters.
  Row rows[3];
};
// Each row gives energy cost, pierce flag, name, damage text and damage font. The knight has one
// entry per stance; an empty stance matches whatever the knight mode is.
const Type kTypes[] = {
    {"balista", "", {{1, false, "Balista basic Arrow", "[1 DMG]", F612}, {2, false, "Balista advanced Arrow", "[2 DMG]", F612},
                     {2, true, "Balista PIERCE Arrow", "[3 DMG]", F612}}},
    {"dagger", "", {{1, false, "Dagger basic Knife", "[2 DMG]", F612}, {2, false, "Dagger advanced Knife", "[3 DMG]", F612},
                    {2, false, "Dagger EMP Knife", "[4 DMG]", F594}}},
    {"hammer", "", {{1, false, "Hammer basic Punch", "[1 DMG]", F612}, {2, false, "Hammer advanced Punch", "[2 DMG]", F612},
                    {3, false, "Hammer SUPER Punch", "[3 DMG]", F612}}},
    {"staff", "", {{2, false, "Staff basic EnergyBall", "[2 DMG]", F612}, {3, false, "Staff advanced EnergyBall", "[3 DMG]", F612},
                   {4, false, "Staff TOXIC EnergyBall", "[4 DMG]", F594}}},
    {"knight", "shield", {{1, false, "Basic Shield Bash", "[1 DMG]", F612}, {1, false, "Upgraded Shield Bash", "[1 DMG]", F612},
                          {2, false, "Advanced Shield Bash", "[1 DMG]", F612}}},
    {"knight", "sword", {{1, false, "Basic Sword Slash", "[2 DMG]", F612}, {1, false, "Upgraded Sword Slash", "[2 DMG]", F612},
                         {2, false, "Advanced Sword Slash", "[3 DMG]", F612}}},
    {"shield", "", {{1, false, "Basic Shield Bash", "[1 DMG]", F612}, {1, false, "Upgraded Shield Bash", "[1 DMG]", F612},
                    {2, false, "Advanced Shield Bash", "[1 DMG]", F612}}},
    {"sword", "", {{1, false, "Basic Sword Slash", "[2 DMG]", F612}, {1, false, "Upgraded Sword Slash", "[2 DMG]", F612},
                   {2, false, "Advanced Sword Slash", "[3 DMG]", F612}}},
};

// Tells an unknown ship from a known one whose level has no row. rowOf gives null for both, but
// step still resets some fields for the known ship.
bool listedShip(const std::string& s) {
  for (const Type& t : kTypes)
    if (s == t.ship) return true;
  return false;
}

// The knight's level in its stance, and the animation that shows it (none for another stance).
std::string knightLook() {
  if (ga::textIs(ga::KnightMode, "shield")) return "knight_shield" + ga::asText(ga::KnightShieldAtk);
  if (ga::textIs(ga::KnightMode, "sword")) return "knight_sword" + ga::asText(ga::KnightSwordAtk);
  return "";
}

// An energy attribute without a number affords nothing, whatever the cost.
bool affordable(double cost) { return ga::isNumber(ga::ShipEnergy) && ga::number(ga::ShipEnergy) >= cost; }

}  // namespace

// Finds the first entry that fits ship and stance: "knight", 2 and "sword" give "Advanced Sword
// Slash" at cost 2. The result points into the constant table, so it stays valid and must not be
// freed; null means no row.
const Row* Self::rowOf(const std::string& shipType, const rt::Value& level, const std::string& knightMode) {
  if (!level.isNumber()) return nullptr;
  const double l = level.toFloat();
  // Only exact levels pass, so 1.5 gives no row instead of being cut down to 1 by the cast below.
  if (l != 0 && l != 1 && l != 2) return nullptr;
  for (const Type& t : kTypes) {
    if (shipType != t.ship) continue;
    if (*t.stance && knightMode != t.stance) continue;
    return &t.rows[static_cast<int>(l)];
  }
  return nullptr;
}

void Self::init() {
  if (!actor) return;
  put(_KeyboardText, "_KeyboardText", std::string(" [C]>"));
  if (bar::inStore()) bar::popIn(*actor);
  if (ga::textIs(ga::ShipType, "knight")) {
    const char* mode = ga::textIs(ga::KnightMode, "shield") ? "shield" : ga::textIs(ga::KnightMode, "sword") ? "sword" : nullptr;
    if (mode) {
      const std::string stance(mode);
      // The knight has a level for each stance, while step and draw look rows up by
      // ShipBasicAttack, so the current stance's level is copied there. In another mode the
      // attribute stays as it was. The copy must precede the animation, whose name is built from
      // it.
      ga::copy(ga::ShipBasicAttack, stance == "shield" ? ga::KnightShieldAtk : ga::KnightSwordAtk);
      actor->setAnimation("knight_" + stance + ga::asText(ga::ShipBasicAttack));
    }
  }
  addWhenUpdatedListener(actor, whileEnabled(this, [this] { step(); }));
  addWhenDrawingListener(actor, whileEnabled(this, [this](rt::Args a) {
                           if (orlinth::G* g = bar::drawingContext(a)) draw(*g);
                         }));
  bar::listenMouse(*this, actor, [this](bool on) { put(_showtext, "_showtext", on); },
                   [this] { _customEvent_activate_button(); });
  bar::listenControl(*this, "weapon 3", false, [this] { _customEvent_activate_button(); });
}

void Self::step() {
  const std::string ship = ga::text(ga::ShipType);
  const Row* row = rowOf(ship, ga::get(ga::ShipBasicAttack), ga::text(ga::KnightMode));
  // For an unlisted ship the fields keep their last values.
  if (!listedShip(ship)) return;
  // Only the balista has a piercing row. Clearing the flag before the row test drops it for other
  // listed ships even when their level has no row.
  if (ship != "balista") put(_IsPierceDamage, "_IsPierceDamage", false);
  // While hovered every listed ship resets the damage font, whatever its level; only a knight in neither stance
  // keeps it.
  const bool stance = ship != "knight" || ga::textIs(ga::KnightMode, "shield") || ga::textIs(ga::KnightMode, "sword");
  if (_showtext && stance) put(_DMGFont, "_DMGFont", Script::getFont(bar::DamageFont));
  // Without a row the cost keeps its last value, and the balista its pierce flag as well.
  if (!row) return;
  if (ship == "balista") put(_IsPierceDamage, "_IsPierceDamage", row->pierce);
  put(_MainWeapomEnergyCost, "_MainWeapomEnergyCost", row->cost);
  // The font was reset to DamageFont just above, so only rows with another font need to set it.
  if (_showtext && row->dmgFont != bar::DamageFont) put(_DMGFont, "_DMGFont", Script::getFont(row->dmgFont));
}

void Self::_customEvent_activate_button() {
  if (bar::inStore()) {
    bar::deny();
    return;
  }
  if (!bar::mayAct()) return;
  if (!affordable(_MainWeapomEnergyCost)) {
    bar::refuse("[LOW ENERGY]");
    return;
  }
  ga::set(ga::EventName, "null");
  if (!bar::anyShip()) return;  // no ship to fire: nothing is taken
  // Fixed for the whole payment, so the scrap test and both withdrawals use the same price.
  const double cost = _MainWeapomEnergyCost;
  if (_IsPierceDamage) {
    // A piercing shot also costs the square of its energy price in scrap: at cost 2 it takes 2
    // energy and 4 scrap. The test comes before either withdrawal, so with 3 scrap the shot is
    // refused and the energy stays whole.
    if (!ga::isNumber(ga::Scrap) || ga::number(ga::Scrap) < cost * cost) {
      bar::refuse("[LOW SCRAP]");
      Script::shoutToScene(Design_536_536_achievements::ach_without_scraps);
      return;
    }
    ga::setNumber(ga::ShipEnergy, ga::number(ga::ShipEnergy) - cost);
    ga::setNumber(ga::Scrap, ga::number(ga::Scrap) - cost * cost);
  } else {
    ga::setNumber(ga::ShipEnergy, ga::number(ga::ShipEnergy) - cost);
  }
  // Payment is finished before the ship hears of the attack. Each ship gets both messages, the
  // attack first, before the next ship is told.
  bar::forEachShip([](const orlinth::ActorPtr& ship) {
    bar::tell(ship, Design_43_43_shipproperties::basic_attack);
    bar::tell(ship, Design_43_43_shipproperties::ship_is_updating);
  });
}

void Self::draw(orlinth::G& g) {
  g.translateToScreen();
  g.setFont(Script::getFont(bar::TooltipFont));
  const double x = std::round(actor->getX(false)), y = std::round(actor->getY(false));
  if (_showtext) {
    const double h593 = bar::lineHeight(bar::TooltipFont);
    // Room for the name and a second line with damage and cost. With a line height of 20 the box
    // starts at y+2 and is 28 high, and the name is drawn at y-2.
    put(_HudBoxSize, "_HudBoxSize", 1.4);
    put(_YBoxCenter, "_YBoxCenter", y + 2);
    put(_YTextCenter, "_YTextCenter", y - (h593 * 0.25 - 3));
    put(_WBoxSize, "_WBoxSize", bar::textWidth(bar::TooltipFont, _MeleeType) + 5);
    // Without a row the texts of the last known weapon stay.
    if (const Row* row = rowOf(ga::text(ga::ShipType), ga::get(ga::ShipBasicAttack), ga::text(ga::KnightMode))) {
      put(_MeleeType, "_MeleeType", bar::upper(row->name) + _KeyboardText);
      const std::string c = bar::numberText(row->cost);
      // The balista at level 2 reads " [-2e | -4 SCRAP]", a plain weapon of cost 2 " [-2]". The
      // leading space parts it from the damage text drawn on its left.
      put(_EnergyText, "_EnergyText",
          row->pierce ? " [-" + c + "e | -" + bar::numberText(row->cost * row->cost) + " SCRAP]" : " [-" + c + "]");
      put(_DMGText, "_DMGText", std::string(row->damage));
    }
    const double wName = bar::textWidth(bar::TooltipFont, _MeleeType);
    g.alpha = 0.9;
    g.fillRoundRect(x - (wName + 28), _YBoxCenter, _WBoxSize, h593 * _HudBoxSize, 7);
    g.alpha = 1.0;
    g.drawString(_MeleeType, x - (wName + 24), _YTextCenter);
    // The damage font is set by step during a hover; while it is still null, drawCostAndDamage
    // falls back to ActionBarFont.
    bar::drawCostAndDamage(g, x, y, _EnergyText, _DMGText, _DMGFont);
  }
  if (ga::textIs(ga::ShipType, "knight")) {
    // A knight in neither stance has no look of its own, so the animation already showing is kept.
    if (std::string look = knightLook(); !look.empty()) actor->setAnimation(look);
  } else {
    // The name is ship type plus level, so a hammer at level 1 shows "hammer1".
    actor->setAnimation(ga::text(ga::ShipType) + ga::asText(ga::ShipBasicAttack));
  }
  // In the store the button is dimmed whatever the energy, matching the press that is denied
  // there.
  if (bar::inStore()) actor->setAlpha(0.42);
  else actor->setAlpha(affordable(_MainWeapomEnergyCost) ? 1.0 : 0.4);
}

// attrAs names the field outright where the label without its spaces would not give it, as with
// "Weapom Text" for _MeleeType. The font has no starting value.
RT_REGISTER {
  orlinth::ScriptClass<Self>()
      .behavior(Self::BEHAVIOR_ID, Self::NAME)
      .attr("show text", &Self::_showtext, "boolean", false)
      .attr("Bullet type", &Self::_Bullettype, "text", "")
      .attrAs("Weapom Text", "_MeleeType", &Self::_MeleeType, "text", "null")
      .attr("Main Weapom Energy Cost", &Self::_MainWeapomEnergyCost, "number", 0.0)
      .attrAs("Is Pierce Damage?", "_IsPierceDamage", &Self::_IsPierceDamage, "boolean", false)
      .attr("DMG Font", &Self::_DMGFont, "font")
      .attr("Hud Box Size", &Self::_HudBoxSize, "number", 1.3)
      .attr("W Box Size", &Self::_WBoxSize, "number", 0.0)
      .attr("Y Box Center", &Self::_YBoxCenter, "number", 0.0)
      .attr("Y Text Center", &Self::_YTextCenter, "number", 0.0)
      .attr("Keyboard Text", &Self::_KeyboardText, "text", "[C]>")
      .attr("Energy Text", &Self::_EnergyText, "text", "")
      .attr("DMG Text", &Self::_DMGText, "text", "");
}

}  // namespace scripts
