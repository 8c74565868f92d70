/*
 * Widens and tints an actor, then leaves it to a delayed recycle. The tint filter is made from
 * _ShadowColor, so the colour has to be settled before that line.
 */
#include "scripts/effects/ActorEvents_918.h"

#include "scripts/ActorFilter.h"
#include "scripts/combat/Design_67_67_SceneStuff.h"
#include "scripts/effects/EffectKit.h"

namespace scripts {

using orlinth::Script;
using Self = ActorEvents_918;

void Self::init() {
  put(_ShadowColor, "_ShadowColor", 51);
  actor->growTo(2.5, 1.0, 0.3, fx::tw::Expo::easeOut);
  if (Script::getCurrentSceneName() == "Combat Scene") {
    const rt::Value colour = Script::getValueForScene(orlinth::field<&Design_67_67_SceneStuff::_BackgroundColor>);
    // A scene value that is not a number gives 0 here, not the 51 set above, which stands only
    // outside this scene.
    put(_ShadowColor, "_ShadowColor", colour.isNumber() ? static_cast<int>(colour.toFloat()) : 0);
  }
  actor->setFilter(onlyFilter(Script::createTintFilter(_ShadowColor, 1.0)));
  fx::recycleLater(this, actor, 3600);
}

RT_REGISTER {
  orlinth::ScriptClass<Self>().eventSheet(918, "ActorEvents_918").attr("Shadow Color", &Self::_ShadowColor, "number", 0);
}

}  // namespace scripts
