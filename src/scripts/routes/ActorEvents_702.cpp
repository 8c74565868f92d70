/*
 * Plays the rescue ship's stay at the station: init shows the arrival and starts a one-second
 * pulse that shouts _customEvent_BossMove, and leave shrinks the ship and replaces it with the
 * departure actor.
 */
#include "scripts/routes/ActorEvents_702.h"

#include "scripts/GameAttributes.h"
#include "scripts/routes/Flicker.h"
#include "scripts/routes/RouteText.h"

namespace scripts {

using orlinth::Script;
using Self = ActorEvents_702;
namespace tw = platform::tween;

void Self::init() {
  if (!actor) return;
  actor->setAnimation(routes::plainText(ga::get(ga::ShipType)));
  routes::flash(*actor);
  _customEvent_Flicker();
  actor->growTo(0.05, 0.9, 0, tw::Linear::easeNone);
  actor->growTo(1, 1, 0.2, tw::Expo::easeOut);
  runLater(1000 * _FlickerTime, whileAlive(this, [this] { actor->clearFilters(); }), actor);
  runLater(3100, whileAlive(this, [this] { leave(); }), actor);
  // The pulse falls at 1000, 2000 and 3000 ms; leave starts at 3100 ms and, with the default
  // _FlickerTime, recycles the actor at about 3300 ms, before a fourth. Changing either time
  // changes the number of pushes.
  runPeriodically(1000, whileAlive(this, [this] {
                    if (!isEnabled()) return;
                    routes::play(routes::ClickSound, 7);
                    // Set before the shout, so that handlers of the event find the step of 3 in
                    // place.
                    ga::set(ga::BossMovePlus, 3);
                    Script::shoutToScene("_customEvent_BossMove");
                  }),
                  actor);
}

void Self::leave() {
  _customEvent_Flicker();
  routes::flash(*actor);
  actor->growTo(0.05, 0.9, 0.2, tw::Expo::easeOut);
  runLater(1000 * _FlickerTime, whileAlive(this, [this] {
             createOnLayer(routes::RescueShipDeparture, 170, 115, "ambient_back");
             if (actor && actor->isAlive()) Script::recycleActor(actor);
           }),
           actor);
}

void Self::_customEvent_Flicker() { routes::flicker(*this); }

RT_REGISTER {
  orlinth::ScriptClass<Self> c;
  routes::declareFlicker(c.eventSheet(702, "ActorEvents_702"), 0.03)
      .event("Flicker", &Self::_customEvent_Flicker);
}

}  // namespace scripts
