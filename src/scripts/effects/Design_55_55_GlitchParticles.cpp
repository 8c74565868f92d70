/*
 * Gives a particle its random look, flight and spin once at start, then shrinks and recycles it by
 * one shared lifetime.
 */
#include "scripts/effects/Design_55_55_GlitchParticles.h"

#include "scripts/effects/EffectKit.h"

namespace scripts {

using orlinth::Script;
using Self = Design_55_55_GlitchParticles;

void Self::init() {
  actor->makeAlwaysSimulate();
  actor->moveToLayer(1, "front");
  put(_temp, "_temp", static_cast<double>(Script::randomInt(0, 3)));
  actor->setAnimation("Animation " + std::to_string(static_cast<int>(_temp)));
  const int direction = Script::randomInt(1, 360), speed = Script::randomInt(20, 50);
  actor->setVelocity(direction, speed);
  // Drawn in degrees and turned into radians: 750 becomes about 13.09.
  actor->setAngularVelocity(Script::randomInt(-750, 750) * fx::kDegToRad);
  actor->growTo(0.05, 0.05, _time, fx::tw::Expo::easeOut);
  // The lifetime is in seconds, so 0.3 gives 300 ms, when the shrinking ends too.
  fx::recycleLater(this, actor, fx::wholeMs(_time));
}

RT_REGISTER {
  orlinth::ScriptClass<Self>()
      .behavior(Self::BEHAVIOR_ID, Self::NAME)
      .attr("temp", &Self::_temp, "number", 0.0)
      .attr("time", &Self::_time, "number", 0.3);
}

}  // namespace scripts
