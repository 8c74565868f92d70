/*
 * Flies the new ship away on fixed timers: it drifts and grows, announces its exit to the scene
 * and is then recycled.
 */
#include "scripts/routes/ActorEvents_704.h"

#include "platform/tween/Easing.h"
#include "scripts/GameAttributes.h"
#include "scripts/ScriptFunctions.h"
#include "scripts/routes/RouteText.h"

namespace scripts {

using orlinth::Script;
using Self = ActorEvents_704;
namespace tw = platform::tween;

void Self::init() {
  if (!actor) return;
  actor->setAnimation(routes::plainText(ga::get(ga::ShipType)));
  actor->moveBy(38, 8, 4.0, tw::Quad::easeIn);
  // Growth starts 500 ms in and lasts 3.5 s, so it ends with the 4 s drift, just as the actor is
  // recycled.
  runLater(500, whileAlive(this, [this] { actor->growTo(1.25, 1.25, 3.5, tw::Quad::easeIn); }), actor);
  runLater(3200, whileAlive(this, [] { Script::shoutToScene("_customEvent_GetOut_Ship"); }), actor);
  runLater(4000, whileAlive(this, [this] {
             if (actor && actor->isAlive()) Script::recycleActor(actor);
           }),
           actor);
}

RT_REGISTER { orlinth::ScriptClass<Self>().eventSheet(704, "ActorEvents_704"); }

}  // namespace scripts
