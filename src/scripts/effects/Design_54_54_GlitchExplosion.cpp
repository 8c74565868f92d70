/*
 * Replaces a living actor with a handful of debris actors at its centre. The debris is placed
 * first because its position comes from the actor, which is recycled last.
 */
#include "scripts/effects/Design_54_54_GlitchExplosion.h"

#include "scripts/effects/EffectKit.h"

namespace scripts {

using orlinth::Script;
using Self = Design_54_54_GlitchExplosion;

void Self::_customEvent_GlitchExplosion() {
  // An actor that is already gone gives no second burst.
  if (!actor->isAlive()) return;
  // A draw of 1 to 3 plus 4 gives 5 to 7 pieces.
  const int count = Script::randomInt(1, 3) + 4;
  for (int i = 0; i < count; ++i)
    Script::createRecycledActor(Script::getActorType(fx::ExplosionDebris), actor->getXCenter() - 5,
                                actor->getYCenter() - 5, Script::FRONT);
  Script::recycleActor(actor);
}

RT_REGISTER {
  orlinth::ScriptClass<Self>()
      .behavior(Self::BEHAVIOR_ID, Self::NAME)
      .attr("Horizontal", &Self::_Horizontal, "number", 0.0)
      .attr("Vertical", &Self::_Vertical, "number", 0.0)
      .attr("Force", &Self::_Force, "number", 0.0)
      .attr("Particle Actor", &Self::_ParticleActor, "actortype", fx::ExplosionDebris)
      .attrAs("X explosion", "_Xexplosion", &Self::_Xexplosion, "number", 0.0)
      .attrAs("Y explosion", "_Yexplosion", &Self::_Yexplosion, "number", 0.0);
}

}  // namespace scripts
