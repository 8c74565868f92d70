/*
 * On each update, measures the way from its actor's centre to the target's, publishes both parts
 * and turns the actor along it.
 */
#include "scripts/behaviours/Design_182_182_FaceTarget.h"

#include <cmath>
#include <numbers>

#include "orlinth/behavior/Script.h"
#include "scripts/ScriptFunctions.h"

namespace scripts {

using Self = Design_182_182_FaceTarget;

void Self::init() {
  if (!actor) return;
  addWhenUpdatedListener(nullptr, whileEnabled(this, [this] { step(); }));
}

void Self::step() {
  // Without a living target, the angle and the last distances stay as they were.
  if (!_TargetActor || !_TargetActor->isAlive()) return;
  _DistanceX = _TargetActor->getXCenter() - actor->getXCenter();
  propertyChanged("_DistanceX", rt::Value(_DistanceX));
  _DistanceY = _TargetActor->getYCenter() - actor->getYCenter();
  propertyChanged("_DistanceY", rt::Value(_DistanceY));
  // With _Facing at -90, a target straight above gives -90 + 90 = 0, and one to the right gives
  // 90.
  const double degrees = std::atan2(_DistanceY, _DistanceX) * 180 / std::numbers::pi - _Facing;
  actor->setAngle(degrees * std::numbers::pi / 180);
}

RT_REGISTER {
  orlinth::ScriptClass<Self>()
      .behavior(Self::BEHAVIOR_ID, Self::NAME)
      .attr("Distance X", &Self::_DistanceX, "number", 0.0)
      .attr("Distance Y", &Self::_DistanceY, "number", 0.0)
      .attr("Facing", &Self::_Facing, "number", -90.0)
      .attr("Target Actor", &Self::_TargetActor, "actor");
}

}  // namespace scripts
