/*
 * Lets the pilot pick one rescue ship among several buttons. The game attribute CallRescue says
 * that a ship is selected, and _CallRescueLocal says that this button selected it; a click
 * compares the two to refuse, release or take the selection, and keeps the ship type attributes in
 * step.
 */
#include "scripts/routes/ActorEvents_693.h"

#include "platform/tween/Easing.h"
#include "scripts/GameAttributes.h"
#include "scripts/ScriptFunctions.h"
#include "scripts/routes/RouteIds.h"
#include "scripts/routes/RouteText.h"

namespace scripts {

using Self = ActorEvents_693;
namespace tw = platform::tween;

void Self::init() {
  if (!actor) return;
  routes::put(*this, _CallRescueLocal, "_CallRescueLocal", false);
  actor->growTo(0.1, 0.1, 0, tw::Linear::easeNone);
  actor->growTo(1, 1, 0.2, tw::Expo::easeOut);
  runLater(10, whileAlive(this, [this] { actor->setAnimation(routes::plainText(actor->getActorValue("ship_type"))); }),
           actor);
  addMouseOverActorListener(actor, whileEnabled(this, [this](rt::Args a) {
                              if (mouseStateOf(a) == MouseState::Released) _customEvent_click();
                            }));
}

void Self::_customEvent_click() {
  if (!actor) return;
  // Another button holds the selection, so this click is refused; that button has to release it
  // first.
  if (ga::isTrue(ga::CallRescue) && !_CallRescueLocal) {
    routes::play(routes::DeniedSound, 6);
    return;
  }
  if (ga::isTrue(ga::CallRescue)) {
    ga::set(ga::CallRescue, false);
    routes::put(*this, _CallRescueLocal, "_CallRescueLocal", false);
    actor->growTo(1, 1, 0.2, tw::Expo::easeOut);
    // The text "null", not an empty value, marks no selection; the caption of the first answer
    // button tests NextShipType for it.
    ga::set(ga::NextShipType, "null");
    ga::set(ga::ShipType, "null");
  } else {
    routes::put(*this, _CallRescueLocal, "_CallRescueLocal", true);
    ga::set(ga::CallRescue, true);
    actor->growTo(1.25, 1.25, 0.2, tw::Expo::easeOut);
    const rt::Value ship = actor->getActorValue("ship_type");
    // Both attributes take the type, so code reading either one sees the selected ship.
    ga::setValue(ga::NextShipType, ship);  // the rescued ship's type, as its button holds it
    ga::setValue(ga::ShipType, ship);
  }
  routes::play(routes::ClickSound, 6);
}

RT_REGISTER {
  orlinth::ScriptClass<Self>()
      .eventSheet(693, "ActorEvents_693")
      .attr("CallRescue Local", &Self::_CallRescueLocal, "boolean", false)
      .event("click", &Self::_customEvent_click);
}

}  // namespace scripts
