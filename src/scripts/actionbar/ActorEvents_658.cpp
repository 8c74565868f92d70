/*
 * Turns a release over the answer (mouse state 5) into a scene message. The event type is read at
 * the click, not at creation; for types other than "eject" nothing is shouted.
 */
#include "scripts/actionbar/ActorEvents_658.h"

#include "scripts/GameAttributes.h"
#include "scripts/ScriptFunctions.h"
#include "scripts/combat/Design_67_67_SceneStuff.h"

namespace scripts {

void ActorEvents_658::init() {
  if (!actor) return;
  actor->setActorValue("deletable", true);
  addMouseOverActorListener(actor, whileEnabled(this, [](rt::Args a) {
                              if (a.empty() || a[0].toInt() != 5) return;
                              if (ga::textIs("Event Type", "eject")) shoutToScene(Design_67_67_SceneStuff::eject_A_zero);
                            }));
}

RT_REGISTER { orlinth::ScriptClass<ActorEvents_658>().eventSheet(658, "ActorEvents_658"); }

}  // namespace scripts
