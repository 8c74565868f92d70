/*
 * Books the actor's recycling once at start; the shared task does nothing if the actor has died or
 * begun another life by then.
 */
#include "scripts/effects/Design_36_36_shieldbroken.h"

#include "scripts/effects/EffectKit.h"

namespace scripts {

void Design_36_36_shieldbroken::init() { fx::recycleLater(this, actor, 610); }

RT_REGISTER {
  orlinth::ScriptClass<Design_36_36_shieldbroken>().behavior(Design_36_36_shieldbroken::BEHAVIOR_ID,
                                                              Design_36_36_shieldbroken::NAME);
}

}  // namespace scripts
