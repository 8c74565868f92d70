/*
 * Flips the shader attribute, saves the options and then tells the scene.
 */
#include "scripts/options/ActorEvents_830.h"
#include "scripts/GameAttributes.h"

namespace scripts {

using Self = ActorEvents_830;
using orlinth::Script;

void Self::created() { caption(); }

void Self::caption() { put(_Text, "_Text", std::string(ga::isTrue(ga::ShadersOnOff) ? "ON" : "OFF")); }

void Self::clicked() {
  // _started bars further clicks until 200 ms after the accepted one: 100 before the shout and 100
  // after it, so two switches cannot overlap.
  if (_started || !onClickLayer()) return;
  lock();
  ga::set(ga::ShadersOnOff, !ga::isTrue(ga::ShadersOnOff));
  options::saveOptions();
  later(100, [this] {
    Script::shoutToScene("_customEvent_ApplyShaders");
    later(100, [this] { put(_started, "_started", false); });
  });
}

RT_REGISTER {
  orlinth::ScriptClass<Self> c;
  c.eventSheet(830, "ActorEvents_830");
  options::declareOptionButton(c);
}

}  // namespace scripts
