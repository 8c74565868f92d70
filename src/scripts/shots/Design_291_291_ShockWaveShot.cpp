/*
 * Starts a shot that swells in place and ends through its die event, either by timer or earlier on
 * touching an explosion.
 */
#include "scripts/shots/Design_291_291_ShockWaveShot.h"

#include "platform/tween/Easing.h"
#include "scripts/ScriptFunctions.h"
#include "scripts/shots/ShotRules.h"

namespace scripts {

using Self = Design_291_291_ShockWaveShot;

void Self::init() {
  if (!actor) return;
  shot::start(*actor, _DamageType, _damage);
  actor->growTo(1.95, 1.95, 0.4, platform::tween::Expo::easeOut);
  // The swell takes 400 ms, so 425 leaves 25 ms at full size before the die event.
  runLater(425, whileAlive(this, [this] { _customEvent_die(); }), actor);
  shot::onContact(*this, actor, shot::Explosions, [this](const orlinth::ActorPtr&) { _customEvent_die(); });
}

void Self::_customEvent_die() { shot::dieSoon(*this, actor); }

RT_REGISTER {
  orlinth::ScriptClass<Self>()
      .behavior(Self::BEHAVIOR_ID, Self::NAME)
      .attr("Damage Type", &Self::_DamageType, "text", "hull")
      .attr("damage", &Self::_damage, "number", 2.0);
}

}  // namespace scripts
