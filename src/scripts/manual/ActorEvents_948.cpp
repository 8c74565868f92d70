/*
 * Animates a tab between fixed heights and turns a click into a request to open or close the
 * manual. A one-time peek runs on timers, while the mouse listener moves the tab on its own. The
 * menu attribute, not a flag kept here, decides which request is sent.
 */
#include "scripts/manual/ActorEvents_948.h"

#include "platform/tween/Easing.h"
#include "scripts/GameAttributes.h"
#include "scripts/ScriptFunctions.h"

namespace scripts {

using orlinth::Script;
using Self = ActorEvents_948;
namespace tw = platform::tween;

void Self::init() {
  if (!actor) return;
  Script::runLater(2000, whileAlive(this, [this] {
                     // With the pointer already on the tab the peek is skipped, as it would fight
                     // the hover move.
                     if (actor->isMouseOver()) return;
                     actor->moveTo(64, 288, 1, tw::Elastic::easeOut);
                     // The wait counts from the start of the one-second rise, so the tab rests at
                     // the top for half a second before it drops.
                     Script::runLater(1500, whileAlive(this, [this] { actor->moveTo(64, 314, 1, tw::Elastic::easeIn); }),
                                      actor);
                   }),
                   actor);
  addMouseOverActorListener(actor, whileEnabled(this, [this](rt::Args a) {
                              if (a.empty()) return;
                              switch (mouseStateOf(a)) {
                                // Smaller y is higher: the tab rests at 314, rises 12 pixels to
                                // 302 under the pointer and 26 to 288 in the peek.
                                case MouseState::Entered: actor->moveTo(64, 302, 0.35, tw::Expo::easeOut); break;
                                case MouseState::Left: actor->moveTo(64, 314, 0.3, tw::Expo::easeOut); break;
                                case MouseState::Released: _customEvent_PressButton(); break;
                                default: break;
                              }
                            }));
}

void Self::_customEvent_PressButton() {
  const rt::Value menu = ga::get(ga::MenuType);
  // An unset attribute is not the same as the text "null": the first does nothing, the second
  // opens the manual. Any other menu name also leaves the click without effect.
  if (menu.isNull()) return;
  if (menu.toString() == "null") Script::shoutToScene("_customEvent_CreateManual");
  else if (menu.toString() == "manual") Script::shoutToScene("_customEvent_CloseManual");
}

RT_REGISTER {
  orlinth::ScriptClass<Self>()
      .eventSheet(Self::SHEET_ID, "ActorEvents_948")
      .event("PressButton", &Self::_customEvent_PressButton);
}

}  // namespace scripts
