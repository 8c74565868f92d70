/*
 * Publishes damage and type as actor values, then hands the actor to the shared carrier start. The
 * type goes out under the key "BulletType", the one the scrap container reads from a shot. Both
 * values are in place before the carrier starts.
 */
#include "scripts/effects/Design_339_339.h"

#include "scripts/effects/Design_52_52_ExplosaoExploded.h"
#include "scripts/effects/EffectKit.h"

namespace scripts {

using Self = Design_339_339;

void Self::init() {
  actor->moveToLayer(1, "front");
  actor->setActorValue("BulletType", _ExplosionType);
  actor->setActorValue("damage", _damage);
  fx::startCarrier(*this, actor, _ExplosionSize, _ExplosionLong, 0.04, 0.4, _ExplosionType);
}

RT_REGISTER {
  orlinth::ScriptClass<Self>()
      .behavior(Self::BEHAVIOR_ID, Self::NAME)
      .attr("damage", &Self::_damage, "number", 1.0)
      .attr("Explosion Long", &Self::_ExplosionLong, "sound", fx::ExplosionSound)
      .attr("ExplosionType", &Self::_ExplosionType, "text", "hull")
      .attr("Explosion Size", &Self::_ExplosionSize, "number", 150.0);
}

}  // namespace scripts
