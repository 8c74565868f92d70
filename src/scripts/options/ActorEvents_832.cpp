#include "scripts/options/ActorEvents_832.h"

namespace scripts {

using Self = ActorEvents_832;
using orlinth::Script;

void Self::created() { put(_Text, "_Text", std::string(ga::isTrue("Fullscreen ON_OFF") ? "ON" : "OFF")); }

void Self::caption() {
  put(_Text, "_Text",
      std::string(ga::isTrue("Fullscreen ON_OFF") ? "Fullscreen: ON" : "Fullscreen [NEEDS RESTART]: OFF"));
}

void Self::clicked() {
  if (_started || !onClickLayer()) return;
  lock();
  if (ga::isTrue("Fullscreen ON_OFF")) {
    ga::set("Fullscreen ON_OFF", false);
  } else {
    ga::set("Fullscreen ON_OFF", true);
    if (!ga::isTrue("IS FullSCREEN"))
      later(100, [] {
        Script::toggleFullScreen();
        ga::set("IS FullSCREEN", true);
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
