/*
 * Leads a click and the "ESC QUIT" control into one handler, which does nothing during a scene
 * transition or once _started is set. It creates the main menu and the logo before it tells the
 * registration panel to close.
 */
#include "scripts/menus/ActorEvents_974.h"

#include "scripts/GameAttributes.h"

namespace scripts {

using orlinth::Script;
using Self = ActorEvents_974;
using namespace menu;
namespace tw = platform::tween;

void Self::moreListeners() {
  addKeyStateListener("ESC QUIT", whileEnabled(this, [this](rt::Args a) {
                        if (a.size() > 1 && a[1].toBool()) _customEvent_PressButton();
                      }));
}

void Self::_customEvent_PressButton() {
  if (Script::isTransitioning() || _started) return;
  lock();  // for good
  ga::set(ga::TUTORIAL, false);
  create(StartMenuPanel, PanelX, PanelY, MenuLayer);
  if (orlinth::ActorPtr logo = createInFront(TitleLogo, 0, 40)) {
    // This grow of length 0 sets the starting size for the next one, which reaches full size over
    // 0.5.
    logo->growTo(0.05, 0.9, 0, tw::Linear::easeNone);
    logo->growTo(1, 1, 0.5, tw::Expo::easeOut);
  }
  sayToAll(PilotRegistrationPanel, "ActorEvents_966", "_customEvent_MenuOUT");
}

RT_REGISTER {
  orlinth::ScriptClass<Self> c;
  c.eventSheet(974, "ActorEvents_974");
  Self::declareAbort(Self::declare(c)).event("PressButton", &Self::_customEvent_PressButton);
}

}  // namespace scripts
