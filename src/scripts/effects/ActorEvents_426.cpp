/*
 * Sizes the actor and picks its jump animation by the current scene, then lets it idle in combat
 * or recycles it in the store.
 */
#include "scripts/effects/ActorEvents_426.h"

#include "scripts/effects/EffectKit.h"

namespace scripts {

using orlinth::Script;
using Self = ActorEvents_426;

void Self::init() {
  const std::string scene = Script::getCurrentSceneName();
  if (scene == "Combat Scene") {
    actor->growTo(2.0, 2.0, 0, fx::tw::Linear::easeNone);
    actor->setAnimation("jump in");
    fx::later(this, actor, 1080, [this] { actor->setAnimation("idle"); });
  } else if (scene == "JumpGate Store Scene") {
    actor->growTo(2.3, 2.2, 0, fx::tw::Linear::easeNone);
    // Waits 10 ms so that whoever creates the actor can still set "JumpOUT"; anything but the text
    // "out" plays "jump in".
    fx::later(this, actor, 10, [this] {
      const rt::Value out = actor->getActorValue("JumpOUT");
      actor->setAnimation(out.isText() && out.text() == "out" ? "jump out" : "jump in");
      fx::recycleLater(this, actor, 1080);
    });
  }
}

void Self::_customEvent_ftl_effect() { actor->setAnimation("jump out"); }

RT_REGISTER { orlinth::ScriptClass<Self>().eventSheet(426, "ActorEvents_426"); }

}  // namespace scripts
