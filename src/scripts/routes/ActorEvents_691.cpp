/*
 * Runs the self-destruct countdown as a chain of timers: init arms it, collapse shrinks it and
 * destroyShip blows up the ship. _AutoDestructionStart links the steps, since both later ones
 * return when it is false. _customEvent_Cancel clears that flag, closes the eject event and
 * recycles the actor.
 */
#include "scripts/routes/ActorEvents_691.h"

#include "scripts/GameAttributes.h"
#include "scripts/routes/Flicker.h"
#include "scripts/routes/RouteText.h"

namespace scripts {

using orlinth::ActorPtr;
using orlinth::Script;
using Self = ActorEvents_691;
namespace tw = platform::tween;

void Self::init() {
  if (!actor) return;
  actor->setAnimation(routes::plainText(ga::get(ga::ShipType)));
  routes::flash(*actor);
  _customEvent_Flicker();
  actor->growTo(0.05, 0.9, 0, tw::Linear::easeNone);
  actor->growTo(1, 1, 0.2, tw::Expo::easeOut);
  routes::play(routes::CountdownSound, 6);
  routes::put(*this, _AutoDestructionStart, "_AutoDestructionStart", true);
  runLater(1000 * _FlickerTime, whileAlive(this, [this] { actor->clearFilters(); }), actor);
  // With the default _FlickerTime of 0.2, the collapse starts at 3150 ms and the ship is destroyed
  // 200 ms later, at about 3350 ms.
  runLater(3150, whileAlive(this, [this] { collapse(); }), actor);
  addKeyStateListener("ESC QUIT", whileEnabled(this, [this](rt::Args a) {
                        if (!a.empty() && a[0].toBool()) _customEvent_Cancel();
                      }));
  addMouseOverActorListener(actor, whileEnabled(this, [this](rt::Args a) {
                              if (mouseStateOf(a) == MouseState::Released) _customEvent_Cancel();
                            }));
}

void Self::collapse() {
  if (!_AutoDestructionStart) return;
  _customEvent_Flicker();
  routes::flash(*actor);
  actor->growTo(0.05, 0.9, 0.2, tw::Expo::easeOut);
  runLater(1000 * _FlickerTime, whileAlive(this, [this] { destroyShip(); }), actor);
}

void Self::destroyShip() {
  // A countdown cancelled during its collapse destroys nothing: the ship is either blown up whole by the ejection
  // or left as it was, never exploded after the pilot took the ejection back.
  if (!_AutoDestructionStart) return;
  // The hull must be read before it is overwritten with -1 below; the achievement shout depends on
  // the value the ship had until now, 1 or less.
  const rt::Value hull = ga::get(ga::ShipHull);
  if (ga::textIs(ga::GameMODE, "original") && hull.isNumber() && hull.toFloat() <= 1)
    Script::shoutToScene("_customEvent_ach_eject_safe");
  if (!actor || !actor->isAlive()) return;
  ga::set(ga::ShipHull, -1);
  auto players = Script::getActorGroup(routes::PlayersGroup);
  if (players) {
    // The loop runs over its own copy of the list, because an exploding ship may leave the group
    // while the loop is still going.
    const auto members = players->list;
    for (const ActorPtr& ship : members)
      if (ship && !ship->isDead() && !ship->recycled) ship->say("ship properties", rt::Name("_customEvent_Explode"), {});
  }
  ga::set(ga::SHIPISDEAD, true);
  Script::recycleActor(actor);
}

void Self::_customEvent_Cancel() {
  // Cancelling sets EventType to "null", so a second click or key press during the closing
  // animation stops here.
  if (!ga::textIs(ga::EventType, "eject") || !actor) return;
  // Clearing the flag, not stopping the timers, is what calls off the destruction: collapse and
  // destroyShip may still be due and test it when they run.
  routes::put(*this, _AutoDestructionStart, "_AutoDestructionStart", false);
  ga::set(ga::EventName, "null");
  ga::set(ga::EventType, "null");
  routes::play(routes::DeniedSound, 6);
  routes::flash(*actor);
  _customEvent_Flicker();
  actor->growTo(0.05, 0.9, 0.1, tw::Expo::easeOut);
  runLater(100, whileAlive(this, [this] {
             if (actor && actor->isAlive()) Script::recycleActor(actor);
           }),
           actor);
}

void Self::_customEvent_Flicker() { routes::flicker(*this); }

RT_REGISTER {
  orlinth::ScriptClass<Self> c;
  routes::declareFlicker(c.eventSheet(691, "ActorEvents_691"), 0.03)
      .attr("Auto Destruction Start", &Self::_AutoDestructionStart, "boolean", false)
      .event("Cancel", &Self::_customEvent_Cancel)
      .event("Flicker", &Self::_customEvent_Flicker);
}

}  // namespace scripts
