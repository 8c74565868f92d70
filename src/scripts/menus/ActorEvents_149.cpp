/*
 * Grows the logo after a pause of one second and collapses it on the out event. It sets no
 * starting scale, so the growth begins from the one the actor has.
 */
#include "scripts/menus/ActorEvents_149.h"

#include "platform/tween/Easing.h"
#include "scripts/ScriptFunctions.h"

namespace scripts {

using orlinth::Script;
using Self = ActorEvents_149;
namespace tw = platform::tween;

void Self::init() {
  if (!actor) return;
  Script::runLater(1000, whileAlive(this, [this] { actor->growTo(1, 1, 0.42, tw::Expo::easeOut); }), actor);
  // The growth runs from 1000 to 1420 ms, so the animation changes just after full size is
  // reached.
  Script::runLater(1500, whileAlive(this, [this] { actor->setAnimation("logo"); }), actor);
}

void Self::_customEvent_out() {
  if (!actor) return;
  actor->setAnimation("stripe");
  actor->growTo(0.05, 0.9, 0.15, tw::Expo::easeOut);
  // 150 ms equals the 0.15 s collapse, so the stripe is fully narrowed before it goes.
  Script::runLater(150, whileAlive(this, [this] {
                     if (actor->isAlive()) Script::recycleActor(actor);
                   }),
                   actor);
}

RT_REGISTER {
  orlinth::ScriptClass<Self>().eventSheet(149, "ActorEvents_149").event("out", &Self::_customEvent_out);
}

}  // namespace scripts
