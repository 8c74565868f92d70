/*
 * Delays reading the actor value so that a creator can still set it after the actor exists, then
 * hands it as text to the actor's Label behaviour.
 */
#include "scripts/actionbar/ActorEvents_654.h"

#include "scripts/ScriptFunctions.h"

namespace scripts {

void ActorEvents_654::init() {
  if (!actor) return;
  actor->setActorValue("deletable", true);
  runLater(10, whileAlive(this, [this] {
             if (!actor) return;
             const rt::Value args[] = {rt::Value(actor->getActorValue("text").toString())};
             actor->say("Label", rt::Name("_customBlock_SetLabelText"), rt::Args(args, 1));
           }),
           actor);
}

RT_REGISTER { orlinth::ScriptClass<ActorEvents_654>().eventSheet(654, "ActorEvents_654"); }

}  // namespace scripts
