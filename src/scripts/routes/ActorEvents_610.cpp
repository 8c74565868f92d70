/*
 * Turns a click on the confirmation into the jump and removes the actor when the choice changes.
 * The update listener compares the actor's own JumpNumber value with the game attribute and calls
 * _customEvent_die on a mismatch; a released click goes to confirm, which records the distance,
 * tells the scene and the radar panels to close, sets JumpNow and then requests the scene switch.
 */
#include "scripts/routes/ActorEvents_610.h"

#include "platform/tween/Easing.h"
#include "scripts/ActorFilter.h"
#include "scripts/GameAttributes.h"
#include "scripts/ScriptFunctions.h"
#include "scripts/routes/RouteIds.h"

namespace scripts {

using orlinth::ActorPtr;
using orlinth::Script;
using Self = ActorEvents_610;
namespace tw = platform::tween;

void Self::init() {
  if (!actor) return;
  actor->setAnimation(ga::text(ga::ShipType));
  actor->growTo(0.05, 0.9, 0, tw::Linear::easeNone);
  actor->setFilter(onlyFilter(Script::createBrightnessFilter(100)));
  actor->growTo(1, 1, 0.3, tw::Expo::easeOut);
  // Until this flag is set the update listener skips its comparison, so a JumpNumber value stored
  // on the actor within the first 20 ms does not count as a mismatch.
  runLater(20, whileAlive(this, [this] { routes::put(*this, _Created, "_Created", true); }), actor);
  runLater(310, whileAlive(this, [this] { actor->clearFilters(); }), actor);
  addMouseOverActorListener(actor, whileEnabled(this, [this](rt::Args a) {
                              if (mouseStateOf(a) == MouseState::Released && !Script::isTransitioning()) confirm();
                            }));
  addWhenUpdatedListener(actor, whileEnabled(this, [this] {
                           if (_Created && !(actor->getActorValue("JumpNumber") == ga::get(ga::JumpNumber)))
                             _customEvent_die();
                         }));
}

void Self::confirm() {
  // One jump per confirmation, even when the switch could not start at once.
  if (jumped_) return;
  jumped_ = true;
  if (ga::textIs(ga::GameMODE, "original")) {
    const rt::Value n = ga::get(ga::JumpNumber);
    // A JumpNumber of 6 stores false and 7 stores true, so a shorter jump clears an earlier true.
    // A value that is neither number nor text counts as not far.
    const bool far = (n.isNumber() || n.isText()) && !n.isBool() && Script::asNumber(n) >= 7;
    ga::set(ga::AchJumpSevenBool, far);
  }
  Script::sayToScene("JumpGate and Store", "_customEvent_StormCloudOut");
  forLiveOfType(routes::JumpRadarPanel, [](const ActorPtr& panel) {
    if (panel->isAlive()) panel->say("Radar Interface", rt::Name("_customEvent_MenuOUT"), {});
  });
  routes::play(routes::JumpStartSound, 4);
  Script::startShakingScreen(0.003, 2.1);
  ga::set(ga::JumpNow, true);
  switchSceneWithFades(routes::CombatScene, 2, 0xFFFFFF, 1, 0xFFFFFF);
}

void Self::_customEvent_die() {
  // The update listener can ask again while the mismatch lasts; the count, raised before
  // recycling, lets just the first request through.
  if (_Dieonetime > 0) return;
  routes::put(*this, _Dieonetime, "_Dieonetime", _Dieonetime + 1);
  if (actor && actor->isAlive()) Script::recycleActor(actor);
}

RT_REGISTER {
  orlinth::ScriptClass<Self>()
      .eventSheet(610, "ActorEvents_610")
      .attr("Die one time", &Self::_Dieonetime, "number", 0.0)
      .attr("Created!", &Self::_Created, "boolean", false)
      .event("die", &Self::_customEvent_die);
}

}  // namespace scripts
