/*
 * Ends the turn on a click or on the WAIT control, both of which lead to the same handler. The
 * handler turns the press away in the store or when acting is not allowed, then clears EventName
 * and sends each ship its orders. The drawing callback reads the hover flag that the mouse
 * listener sets.
 */
#include "scripts/actionbar/Design_303_303_ButtonWait.h"

#include "scripts/GameAttributes.h"
#include "scripts/ScriptFunctions.h"
#include "scripts/actionbar/ActionBar.h"
#include "scripts/combat/Design_67_67_SceneStuff.h"
#include "scripts/pirates/Design_43_43_PiratesShips.h"
#include "scripts/ship/Design_43_43_shipproperties.h"

namespace scripts {

using orlinth::ActorPtr;
using orlinth::Script;
using Self = Design_303_303_ButtonWait;

void Self::init() {
  if (!actor) return;
  actor->setAnimation(ga::text(ga::ShipType) + "Clock");
  if (bar::inStore()) bar::popIn(*actor);
  addWhenDrawingListener(actor, whileEnabled(this, [this](rt::Args a) {
                           if (orlinth::G* g = bar::drawingContext(a); g && actor)
                             bar::drawOneLineButton(*g, *actor, _showtext, bar::upper(TEXT));
                         }));
  bar::listenMouse(*this, actor,
                   [this](bool on) {
                     _showtext = on;
                     propertyChanged("_showtext", _showtext);
                   },
                   [this] { _customEvent_activate_button(); });
  bar::listenControl(*this, "WAIT", false, [this] { _customEvent_activate_button(); });
}

void Self::_customEvent_activate_button() {
  if (bar::inStore()) {
    bar::deny();
    return;
  }
  if (!bar::mayAct()) return;
  ga::set(ga::EventName, "null");
  // The order matters: turn step, then the scene update, then the ship's wait. The scene message
  // is sent inside the loop, so it goes out once for each ship visited and not at all without one.
  bar::forEachShip([](const ActorPtr& ship) {
    bar::tell(ship, Design_43_43_shipproperties::ship_is_updating);
    Script::shoutToScene(Design_67_67_SceneStuff::UPDATE_ALL);
    bar::tell(ship, Design_43_43_PiratesShips::wait);
  });
}

RT_REGISTER {
  orlinth::ScriptClass<Self>()
      .behavior(Self::BEHAVIOR_ID, Self::NAME)
      .attr("show text", &Self::_showtext, "boolean", false);
}

}  // namespace scripts
