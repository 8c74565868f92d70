/*
 * Switches the full-screen choice and saves it; the window itself changes only on the way on.
 */
#include "scripts/options/ActorEvents_832.h"
#include "scripts/GameAttributes.h"

namespace scripts {

using Self = ActorEvents_832;
using orlinth::Script;

void Self::created() { put(_Text, "_Text", std::string(ga::isTrue(ga::FullscreenONOFF) ? "ON" : "OFF")); }

void Self::caption() {
  put(_Text, "_Text",
      std::string(ga::isTrue(ga::FullscreenONOFF) ? "Fullscreen: ON" : "Fullscreen [NEEDS RESTART]: OFF"));
}

void Self::clicked() {
  if (_started || !onClickLayer()) return;
  lock();
  if (ga::isTrue(ga::FullscreenONOFF)) {
    ga::set(ga::FullscreenONOFF, false);
  } else {
    ga::set(ga::FullscreenONOFF, true);
    // toggleFullScreen() flips the state, so a second call would leave full screen. Off and on
    // again therefore only changes the choice, as ISFullSCREEN stays true.
    if (!ga::isTrue(ga::ISFullSCREEN))
      later(100, [] {
        Script::toggleFullScreen();
        ga::set(ga::ISFullSCREEN, true);
        // The flag changes after the save below has run, so the options are saved again.
        options::saveOptions();
      });
  }
  options::saveOptions();
  later(200, [this] { put(_started, "_started", false); });
}

RT_REGISTER {
  orlinth::ScriptClass<Self> c;
  c.eventSheet(832, "ActorEvents_832");
  options::declareOptionButton(c);
}

}  // namespace scripts
