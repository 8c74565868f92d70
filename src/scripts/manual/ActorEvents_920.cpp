#include "scripts/manual/ActorEvents_920.h"

#include "scripts/GameAttributes.h"
#include "scripts/ScriptFunctions.h"

namespace scripts {

void ActorEvents_920::init() {
  if (!actor) return;
  // A name the page has no picture for leaves the picture as it is.
  addWhenDrawingListener(nullptr, whileEnabled(this, [this] {
                           const rt::Value page = ga::get(ga::ManualPage);
                           actor->setAnimation(page.isNull() ? "null" : page.toString());
                         }));
}

RT_REGISTER { orlinth::ScriptClass<ActorEvents_920>().eventSheet(ActorEvents_920::SHEET_ID, "ActorEvents_920"); }

}  // namespace scripts
