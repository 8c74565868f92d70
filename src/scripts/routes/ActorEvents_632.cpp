/*
 * Joins CurrentPath and JumpNumber into one animation name, so that route text "2" and distance
 * "3" select "23", and applies it at each draw, which makes a changed choice show without any
 * message.
 */
#include "scripts/routes/ActorEvents_632.h"

#include "scripts/GameAttributes.h"
#include "scripts/ScriptFunctions.h"
#include "scripts/routes/RouteText.h"

namespace scripts {

using Self = ActorEvents_632;

std::string Self::pathName() {
  return routes::plainText(ga::get(ga::CurrentPath)) + routes::plainText(ga::get(ga::JumpNumber));
}

void Self::init() {
  if (!actor) return;
  addWhenDrawingListener(actor, whileEnabled(this, [this] {
                           if (actor) actor->setAnimation(pathName());
                         }));
}

RT_REGISTER { orlinth::ScriptClass<Self>().eventSheet(632, "ActorEvents_632"); }

}  // namespace scripts
