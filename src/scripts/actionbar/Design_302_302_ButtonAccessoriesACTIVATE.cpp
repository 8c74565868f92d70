/*
 * Runs one accessory button, chosen by its slot number. Each update copies the slot's accessory
 * and its price into the behaviour's own fields, and both the press handler and the drawing work
 * from those copies. Mouse and keyboard lead to the same press handler, which hands over to the
 * store in the store scene and otherwise checks, charges and tells the ship. Drawing also sets the
 * animation and alpha every frame, so a changed slot or energy level shows without any
 * notification.
 */
#include "scripts/actionbar/Design_302_302_ButtonAccessoriesACTIVATE.h"

#include <cmath>

#include "scripts/GameAttributes.h"
#include "scripts/ScriptFunctions.h"
#include "scripts/actionbar/ActionBar.h"
#include "scripts/store/StoreSlot.h"
#include "scripts/ship/Design_43_43_shipproperties.h"

namespace scripts {

using orlinth::ActorPtr;
using orlinth::Script;
using Self = Design_302_302_ButtonAccessoriesACTIVATE;

namespace {

// An energy attribute that holds no number affords nothing, not even a price of 0.
bool affordable(double cost) { return ga::isNumber(ga::ShipEnergy) && ga::number(ga::ShipEnergy) >= cost; }
// Indexed by slot number; the empty entry 0 lets slots 1 to 3 index directly, so slot 2 gives "
// [S]>".
const char* const kKeys[] = {"", " [A]>", " [S]>", " [D]>"};

}  // namespace

// Returns 0 for a number other than exactly 1, 2 or 3; loadSlot and the key text in init then do
// nothing.
int Self::slot() const {
  for (int n = 1; n <= 3; ++n)
    if (_AccessorieTypenumber == n) return n;
  return 0;
}

void Self::loadSlot() {
  // slotAttribute's result is dereferenced at once, so it is asked only for a real slot.
  if (slot())
    put(_AccessorieTypeLocal, "_AccessorieTypeLocal", ga::text(*store::slotAttribute(store::Kind::Accessory, slot())));
}

void Self::init() {
  if (!actor) return;
  // Loaded before the animation is set, so the button starts with its slot's accessory instead of
  // the default "null".
  loadSlot();
  if (slot()) put(_KeyboardText, "_KeyboardText", std::string(kKeys[slot()]));
  actor->setAnimation(_AccessorieTypeLocal);
  if (bar::inStore()) bar::popIn(*actor);
  addWhenUpdatedListener(actor, whileEnabled(this, [this] { step(); }));
  addWhenDrawingListener(actor, whileEnabled(this, [this](rt::Args a) {
                           if (orlinth::G* g = bar::drawingContext(a)) draw(*g);
                         }));
  bar::listenMouse(*this, actor, [this](bool on) { put(_showtext, "_showtext", on); },
                   [this] { _customEvent_activate_button(); });
  // Each button listens to all three controls and compares its slot at the press, so the slot
  // number is not fixed at init.
  for (int n = 1; n <= 3; ++n)
    bar::listenControl(*this, "ACESS " + std::to_string(n), false, [this, n] {
      if (slot() == n) _customEvent_activate_button();
    });
}

void Self::step() {
  loadSlot();
  // Priced after loadSlot, so that type and cost belong to the same accessory.
  put(_AccessorieEnergyCost, "_AccessorieEnergyCost", bar::accessoryPrice(_AccessorieTypeLocal));
}

void Self::_customEvent_activate_button() {
  if (bar::inStore()) {
    store::act(store::Kind::Accessory, slot(), actor);
    return;
  }
  // The checks from here to the shield and ship test come before any change, so a refused press
  // costs nothing.
  if (!bar::mayAct()) return;
  if (_AccessorieTypeLocal == "null") return;
  if (!affordable(_AccessorieEnergyCost)) {
    bar::refuse("[LOW ENERGY]");
    return;
  }
  // The ship raises no second shield while one is up, and no ship means no one to use it: nothing is taken then.
  const bool shield = _AccessorieTypeLocal == "Shield" || _AccessorieTypeLocal == "Offensive Shield";
  if ((shield && ga::isTrue(ga::ShieldUP)) || !bar::anyShip()) {
    bar::deny();
    return;
  }
  // The type and cost are stored and the energy is taken before the ship is told, so its handler
  // finds them in place. With 5 energy, "Dash" leaves 4 and sets AccessCOST to 1.
  ga::set(ga::EventName, "null");
  ga::set(ga::AccessorieType, _AccessorieTypeLocal);
  ga::add(ga::ShipEnergy, -_AccessorieEnergyCost);
  ga::setNumber(ga::AccessCOST, _AccessorieEnergyCost);
  if (_AccessorieTypeLocal == "Scanner" && actor)
    createOnLayer(bar::ClickFlash, std::round(actor->getX(false)), std::round(actor->getY(false)), "interface_front2");
  bar::forEachShip([](const ActorPtr& ship) { bar::tell(ship, Design_43_43_shipproperties::Activate_Accessorie); });
}

void Self::draw(orlinth::G& g) {
  g.translateToScreen();
  g.setFont(Script::getFont(bar::TooltipFont));
  const double x = std::round(actor->getX(false)), yt = std::round(actor->getY(false));
  const double h = bar::lineHeight(bar::TooltipFont);
  // Layout for two lines, the name above the energy text. With a line height of 20 the box starts
  // at yt+2 and is 26 high, and the name is drawn at yt-3.
  const auto tall = [&] {
    put(_HudBoxSize, "_HudBoxSize", 1.3);
    put(_YBoxCenter, "_YBoxCenter", yt + 2);
    put(_YTextCenter, "_YTextCenter", yt - (0.25 * h - 2));
  };
  // The empty slot has one line only, so its box is one line high and centred on the actor; its
  // picture depends on the ship type.
  if (_AccessorieEnergyCost == 0 && _AccessorieTypeLocal == "null") {
    put(_ButtonText, "_ButtonText", std::string("[EMPTY SLOT]>"));
    put(_EnergyText, "_EnergyText", std::string());
    actor->setAnimation("null " + ga::text(ga::ShipType));
    put(_HudBoxSize, "_HudBoxSize", 1.0);
    put(_YBoxCenter, "_YBoxCenter", actor->getYCenter() - (0.5 * h - 2));
    put(_YTextCenter, "_YTextCenter", actor->getYCenter() - 0.5 * h);
  } else if (_AccessorieEnergyCost == 0 && _AccessorieTypeLocal == "Scanner") {
    put(_ButtonText, "_ButtonText", bar::upper("Scanner " + ga::text(ga::ScannerMode)) + _KeyboardText);
    put(_EnergyText, "_EnergyText", std::string("[PASSIVE]"));
    actor->setAnimation("Scanner_" + ga::text(ga::ScannerMode));
    tall();
  } else {
    // "Dash" in slot 1 reads "DASH [A]>" with "[-1]" below; an accessory without a price reads
    // "[PASSIVE]".
    put(_ButtonText, "_ButtonText", bar::upper(_AccessorieTypeLocal) + _KeyboardText);
    put(_EnergyText, "_EnergyText",
        _AccessorieEnergyCost == 0 ? std::string("[PASSIVE]") : "[-" + bar::numberText(_AccessorieEnergyCost) + "]");
    actor->setAnimation(_AccessorieTypeLocal);
    tall();
  }
  // The box stays hidden while TempBuy holds anything but "null", even when hovered.
  if (_showtext && ga::textIs(ga::TempBuy, "null")) {
    const double w = bar::textWidth(bar::TooltipFont, _ButtonText);
    g.alpha = 0.9;
    g.fillRoundRect(x - (w + 28), _YBoxCenter, w + 5, h * _HudBoxSize, 7);
    g.alpha = 1.0;
    g.drawString(_ButtonText, x - (w + 24), _YTextCenter);
    g.setFont(Script::getFont(bar::ActionBarFont));
    g.drawString(_EnergyText, x - (bar::textWidth(bar::ActionBarFont, _EnergyText) + 24),
                 yt + 0.25 * bar::lineHeight(bar::ActionBarFont) + 3);
  }
  // Energy is tested first, so an unaffordable accessory is dimmed to 0.4 in the store too,
  // whether or not an offer is pending.
  if (!affordable(_AccessorieEnergyCost)) actor->setAlpha(0.4);
  else if (bar::inStore()) actor->setAlpha(store::offerPending(store::Kind::Accessory) ? 1.0 : 0.42);
  else actor->setAlpha(1.0);
}

// The header gives the fields no initial values; the last argument of each entry is the starting
// one.
RT_REGISTER {
  orlinth::ScriptClass<Self>()
      .behavior(Self::BEHAVIOR_ID, Self::NAME)
      .attr("show text", &Self::_showtext, "boolean", false)
      .attr("Button Text", &Self::_ButtonText, "text", "")
      .attr("Accessorie Type number", &Self::_AccessorieTypenumber, "number", 0.0)
      .attr("Accessorie Type Local", &Self::_AccessorieTypeLocal, "text", "null")
      .attr("Accessorie Energy Cost", &Self::_AccessorieEnergyCost, "number", 0.0)
      .attr("Keyboard Text", &Self::_KeyboardText, "text", "")
      .attr("Hud Box Size", &Self::_HudBoxSize, "number", 1.3)
      .attr("Energy Text", &Self::_EnergyText, "text", "")
      .attr("Y Box Center", &Self::_YBoxCenter, "number", 0.0)
      .attr("Y Text Center", &Self::_YTextCenter, "number", 0.0);
}

}  // namespace scripts
