/*
 * On each update, turns an actor to the direction of its velocity, or stops its spin when it is
 * too slow to have a clear direction.
 */
#include "scripts/behaviours/Design_159_159_FaceDirectionofMotion.h"

#include <cmath>
#include <numbers>

#include "orlinth/behavior/Script.h"
#include "scripts/ScriptFunctions.h"

namespace scripts {

using Self = Design_159_159_FaceDirectionofMotion;

void Self::init() {
  if (!actor) return;
  addWhenUpdatedListener(nullptr, whileEnabled(this, [this] { step(); }));
}

// A speed equal to the threshold counts as standing still.
void Self::step() {
  const double vx = actor->getXVelocity(), vy = actor->getYVelocity();
  if (vx * vx + vy * vy > _IdleThreshold * _IdleThreshold) {
    // _Facing is the direction, in degrees, that the actor points at angle 0. With -90, motion to
    // the right gives 0 + 90, a quarter turn.
    const double degrees = std::atan2(actor->getYVelocity(), actor->getXVelocity()) * 180 / std::numbers::pi - _Facing;
    actor->setAngle(degrees * std::numbers::pi / 180);
  } else {
    actor->setAngularVelocity(0);
  }
}

RT_REGISTER {
  orlinth::ScriptClass<Self>()
      .behavior(Self::BEHAVIOR_ID, Self::NAME)
      .attr("Facing", &Self::_Facing, "number", -90.0)
      .attr("Idle Threshold", &Self::_IdleThreshold, "number", 1.0);
}

}  // namespace scripts
