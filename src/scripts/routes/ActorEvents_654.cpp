/*
 * Fills a text block in two steps: init blanks the label and marks the actor, then a delayed
 * callback creates the label, styles it and writes the actor value "text" into it.
 */
#include "scripts/routes/ActorEvents_654.h"

#include "app/Labels.h"
#include "scripts/ScriptFunctions.h"
#include "scripts/routes/RouteIds.h"

namespace scripts {

using orlinth::Script;
using Self = ActorEvents_654;

void Self::init() {
  if (!actor) return;
  app::Labels::setText(actor.get(), "");
  actor->setActorValue("deletable", true);
  // The delay lets the creator store "text" after creating the actor; a value still null by then
  // shows as an empty label.
  runLater(10, rt::Value(rt::fn([a = actor](rt::Args) {
             app::Labels::create(a.get());
             if (auto font = Script::getFont(routes::MenuFont)) app::Labels::setFont(a.get(), *font);
             const rt::Value text = a->getActorValue("text");
             app::Labels::setText(a.get(), text.isNull() ? std::string() : text.toString());
             app::Labels::setAlignment(a.get(), 1);
             app::Labels::enableTextWrap(a.get(), 310);
           })),
           actor);
}

RT_REGISTER { orlinth::ScriptClass<Self>().eventSheet(654, "ActorEvents_654"); }

}  // namespace scripts
