/*
 * Leaves the whole button set-up to the shared setUpAnswerButton, passing answer One and no
 * callback of its own.
 */
#include "scripts/routes/ActorEvents_656.h"

#include "scripts/routes/AnswerButton.h"

namespace scripts {

void ActorEvents_656::init() {
  if (actor) routes::setUpAnswerButton(*this, actor, routes::Answer::One, nullptr);
}

RT_REGISTER { orlinth::ScriptClass<ActorEvents_656>().eventSheet(656, "ActorEvents_656"); }

}  // namespace scripts
