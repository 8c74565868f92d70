/*
 * Runs a button that sells a ship upgrade for scrap. The button names the global attribute it
 * changes, and works in one of two ways: it sets the attribute to a fixed level, or, with
 * _SistemasAditivos, adds an amount to it. The same attribute decides whether the button is
 * greyed, which is tested at creation and again after every mouse release. Hovering only switches
 * the description on and off.
 */
#include "scripts/store/Design_91_91_ButtonShop.h"

#include "orlinth/graphics/G.h"
#include "scripts/ActorFilter.h"
#include "scripts/GameAttributes.h"
#include "scripts/ScriptFunctions.h"
#include "scripts/store/StoreCommon.h"

namespace scripts {

using orlinth::Script;
using Self = Design_91_91_ButtonShop;
using namespace store;

// The upgrade's attribute, as the button's data names it.
ga::Number Self::line() const { return ga::named<ga::Number>(_AtributoGlobal); }

// An attribute that isn't a number counts as not held, so the level can be bought.
bool Self::held() const { return ga::isNumber(line()) && ga::number(line()) == _UpgradeNumType; }

void Self::grey(bool on) {
  if (on) actor->setFilter(onlyFilter(Script::createSaturationFilter(15)));
  else actor->clearFilters();
}

// A fixed-level button is grey exactly while its level is held. Of the adding buttons only the one
// for "Ship_Engines" can turn grey, at 4. With refresh false its filters are left alone below
// that; with true an earlier grey is removed.
void Self::look(bool refresh) {
  if (!_SistemasAditivos) return grey(held());
  if (_AtributoGlobal != "Ship_Engines") return;
  const bool full = ga::isNumber(ga::ShipEngines) && ga::number(ga::ShipEngines) == 4;
  if (full) grey(true);
  else if (refresh) grey(false);
}

void Self::init() {
  look(false);
  addMouseOverActorListener(actor, whileEnabled(this, [this](rt::Args a) {
                              const MouseState state = mouseStateOf(a);
                              if (state == MouseState::Released) buy();
                              else if (state == MouseState::Entered) put(_viewtext, "_viewtext", true);
                              else if (state == MouseState::Left) put(_viewtext, "_viewtext", false);
                            }));
  // This hears releases anywhere, not just on this button, because a purchase on another button
  // can change the same attribute. The 100 ms give that purchase time to finish first.
  addMouseReleasedListener(whileEnabled(this, [this] {
    runLater(100, whileAlive(this, [this] {
               if (actor) look(true);
             }),
             actor);
  }));
  addWhenDrawingListener(actor, whileEnabled(this, [this](rt::Args args) {
                           orlinth::G* g = drawingContext(args);
                           if (!g || !actor) return;
                           // The texts below are placed in screen coordinates, so the drawing
                           // origin is moved before they are drawn.
                           g->translateToScreen();
                           const std::string price = "[" + numberText(_cost) + "]";
                           g->setFont(Script::getFont(HighlightFont));
                           g->drawString(price, actor->getXCenter() - textWidth(HighlightFont, price) / 2,
                                         actor->getY(false) + 35);
                           if (!_viewtext) return;
                           g->setFont(Script::getFont(HudFont));
                           // The description is centred on x 272 whatever the button's own
                           // position: a text 100 wide starts at 222.
                           g->drawString(_Text, 272 - textWidth(HudFont, _Text) / 2, actor->getY(false) + 50);
                         }));
}

// Each path tests the limit and the price before pay is called, so a refused press costs nothing
// and only sounds the alert.
void Self::buy() {
  const auto refuse = [] { Script::playSound(Script::getSound(AlertSound)); };
  const auto pay = [this] {
    Script::playSound(Script::getSound(ClickSound));
    ga::setNumber(ga::Scrap, ga::number(ga::Scrap) - _cost);
  };
  if (!_SistemasAditivos) {
    // Only the level itself counts as bought: a button below a higher level still sells its own.
    if (held()) return refuse();
    if (!covers(ga::Scrap, _cost)) return refuse();
    pay();
    ga::setNumber(line(), _UpgradeNumType);
    grey(true);
    return;
  }
  if (_AtributoGlobal == "Ship_Engines") {
    if (ga::isNumber(ga::ShipEngines) && ga::number(ga::ShipEngines) == 4) {
      refuse();
      grey(true);
      return;
    }
    // Engines that are no number, or lie above 3 without being exactly 4, end the press silently,
    // with no sound or payment.
    if (!ga::isNumber(ga::ShipEngines) || ga::number(ga::ShipEngines) > 3) return;
  }
  if (!covers(ga::Scrap, _cost)) return refuse();
  pay();
  // The amount is added to the present value: engines at 2 with an amount of 1 become 3.
  ga::setNumber(line(), attrNum(line()) + _UpgradeNumType);
  // A larger hull also comes fully repaired. This has to follow the line above, since it copies
  // the new maximum; the energy below is refilled in the same way.
  if (_AtributoGlobal == "ship hull MAX") ga::setNumber(ga::ShipHull, attrNum(ga::ShipHullMAX));
  if (_AtributoGlobal == "Ship Energy Cap") ga::setNumber(ga::ShipEnergy, attrNum(ga::ShipEnergyCap));
}

RT_REGISTER {
  orlinth::ScriptClass<Self>()
      .behavior(SimpleUpgradeBehavior, Self::NAME)
      .attr("Atributo Global", &Self::_AtributoGlobal, "text", rt::Value(""))
      .attr("Upgrade Num Type", &Self::_UpgradeNumType, "number", 0.0)
      .attr("cost", &Self::_cost, "number", 0.0)
      .attr("Text", &Self::_Text, "text", rt::Value(""))
      .attr("view text", &Self::_viewtext, "boolean", false)
      .attr("Sistemas Aditivos", &Self::_SistemasAditivos, "boolean", false);
}

}  // namespace scripts
