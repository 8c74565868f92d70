/*
 * Selects the animation named by the tutorial number's text, so 3 picks "3"; checking at each draw
 * means whoever changes the number need not notify the actor.
 */
#include "scripts/tutorial/Design_474_474_tutorialslides.h"

#include "scripts/GameAttributes.h"
#include "scripts/ScriptFunctions.h"

namespace scripts {

using Self = Design_474_474_tutorialslides;

void Self::show() {
  if (actor) actor->setAnimation(ga::get(ga::TutorialNumber).toString());
}

void Self::init() {
  if (!actor) return;
  show();
  addWhenDrawingListener(nullptr, whileEnabled(this, [this] { show(); }));
}

RT_REGISTER { orlinth::ScriptClass<Self>().behavior(10474, Self::NAME); }

}  // namespace scripts
