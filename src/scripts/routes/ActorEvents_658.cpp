/*
 * Sets up the first answer through the shared button helper and adds a callback that rewrites the
 * caption from the current rescue attributes. The callback acts only in the station scene while
 * the event type is "eject", so other dialogs keep their caption.
 */
#include "scripts/routes/ActorEvents_658.h"

#include <cctype>

#include "scripts/GameAttributes.h"
#include "scripts/routes/AnswerButton.h"
#include "scripts/routes/RouteIds.h"
#include "scripts/behaviours/Design_111_111_Label.h"

namespace scripts {

using orlinth::Script;
using Self = ActorEvents_658;

namespace {

std::string rescueCaption() {
  // The order matters: without permission to call a ship the selection is ignored. After that the
  // text "null" means nothing is selected, and a type such as "scout" gives "[SCOUT SELECTED. CALL
  // RESCUE?]".
  if (!ga::isTrue(ga::CanCallShip)) return "[CALL RESCUE AND END MISSION]";
  if (ga::textIs(ga::NextShipType, "null")) return "[CHOOSE NEW SHIP ABOVE TO CALL RESCUE]";
  std::string ship = ga::text(ga::NextShipType);
  for (char& c : ship) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return "[" + ship + " SELECTED. CALL RESCUE?]";
}

}  // namespace

void Self::init() {
  if (!actor) return;
  routes::setUpAnswerButton(*this, actor, routes::Answer::Zero, [a = actor.get()] {
    if (Script::getCurrentSceneName() != routes::StationSceneName || !ga::textIs(ga::EventType, "eject")) return;
    const rt::Value text[] = {rt::Value(rescueCaption())};
    a->say(Design_111_111_Label::NAME, Design_111_111_Label::SetLabelText, rt::Args(text, 1));
  });
}

RT_REGISTER { orlinth::ScriptClass<Self>().eventSheet(658, "ActorEvents_658"); }

}  // namespace scripts
