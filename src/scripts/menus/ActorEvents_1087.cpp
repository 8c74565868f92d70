/*
 * Opens and closes the title by scaling it, with timers matched to the lengths of the tweens.
 */
#include "scripts/menus/ActorEvents_1087.h"

#include "platform/tween/Easing.h"
#include "scripts/ScriptFunctions.h"

namespace scripts {

using orlinth::Script;
using Self = ActorEvents_1087;
namespace tw = platform::tween;

void Self::init() {
  if (!actor) return;
  // A 0.01 s tween squeezes the actor to a bar almost at once. The growth starts at 10 ms, when
  // the squeeze has ended, so the two do not compete.
  actor->growTo(0.02, 0.9, 0.01, tw::Linear::easeNone);
  Script::runLater(10, whileAlive(this, [this] { actor->growTo(1, 1, 1, tw::Expo::easeOut); }), actor);
  Script::runLater(1000, whileAlive(this, [this] { actor->setAnimation("logo"); }), actor);
}

void Self::_customEvent_out() {
  if (!actor) return;
  actor->setAnimation("stripe");
  actor->growTo(0.02, 0.9, 0.15, tw::Expo::easeOut);
  // Waits out the 0.15 s collapse, then recycles the actor unless something else already has.
  Script::runLater(150, whileAlive(this, [this] {
                     if (actor->isAlive()) Script::recycleActor(actor);
                   }),
                   actor);
}

RT_REGISTER {
  orlinth::ScriptClass<Self>().eventSheet(1087, "ActorEvents_1087").event("out", &Self::_customEvent_out);
}

}  // namespace scripts
