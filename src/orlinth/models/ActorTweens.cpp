// The actor's tweens: position and angle through their holders, alpha and scale on the actor itself.
#include <cmath>

#include <box2d/b2_body.h>

#include "orlinth/Engine.h"
#include "orlinth/models/Actor.h"
#include "platform/tween/Actuate.h"

namespace orlinth {

using platform::tween::Actuate;

double Actor::alpha() const { return view ? view->alpha() : 1; }
void Actor::setAlpha(double a) {
  if (view) view->setAlpha(a);
}

// The names by which tweens reach values on the actor itself; they must match those in
// setTweenProperty, fadeTo and growTo. An unknown name reads as 0.
double Actor::getTweenProperty(std::string_view name) {
  if (name == "realScaleX") return realScaleX;
  if (name == "realScaleY") return realScaleY;
  if (name == "alpha") return alpha();
  return 0;
}

void Actor::setTweenProperty(std::string_view name, double value) {
  if (destroyed) return;
  if (name == "realScaleX") realScaleX = value;
  else if (name == "realScaleY") realScaleY = value;
  else if (name == "alpha") setAlpha(value);
}

void Actor::cancelTweens() {
  // Tweens run on three separate targets, so each is stopped and unloaded. They end without
  // completing, so the counters that the completion handlers would clear are zeroed here.
  Actuate::stop(this, {"alpha", "realScaleX", "realScaleY"}, false, false);
  Actuate::stop(&tweenAngle, {}, false, false);
  Actuate::stop(&tweenLoc, {}, false, false);
  activePositionTweens = 0;
  activeAngleTweens = 0;
  Actuate::unload(this);
  Actuate::unload(&tweenAngle);
  Actuate::unload(&tweenLoc);
}

void Actor::fadeTo(double value, double duration, const platform::tween::Easing& easing) {
  if (destroyed) return;
  Actuate::tween(this, duration, {{"alpha", value}}).ease(easing);
}

void Actor::growTo(double scaleX, double scaleY, double duration, const platform::tween::Easing& easing) {
  if (destroyed) return;
  Actuate::tween(this, duration, {{"realScaleX", scaleX}, {"realScaleY", scaleY}}).ease(easing);
}

void Actor::spinTo(double angle, double duration, const platform::tween::Easing& easing) {
  if (destroyed) return;
  // The tween runs on a holder that starts from the current angle; updateTweenProperties copies it
  // to the actor while the counter is above 0. The handler holds a weak pointer, so a running
  // tween doesn't keep the actor alive.
  tweenAngle.angle = realAngle;
  ++activeAngleTweens;
  std::weak_ptr<Actor> me = std::static_pointer_cast<Actor>(weak_from_this().lock());
  Actuate::tween(&tweenAngle, duration, {{"angle", angle}}).ease(easing).onComplete([me] {
    if (auto a = me.lock()) a->onTweenAngleComplete();
  });
}

void Actor::spinBy(double delta, double duration, const platform::tween::Easing& easing) {
  // The target is fixed from the angle at the time of the call, so a second spinBy during a spin
  // adds to the angle reached so far.
  spinTo(realAngle + delta, duration, easing);
}

void Actor::moveTo(double x, double y, double duration, const platform::tween::Easing& easing) {
  if (destroyed) return;
  // The holder starts at the actor's present position, so the first update doesn't jump.
  tweenLoc.x = getX(false);
  tweenLoc.y = getY(false);
  ++activePositionTweens;
  std::weak_ptr<Actor> me = std::static_pointer_cast<Actor>(weak_from_this().lock());
  Actuate::tween(&tweenLoc, duration, {{"x", x}, {"y", y}}).ease(easing).onComplete([me] {
    if (auto a = me.lock()) a->onTweenPositionComplete();
  });
}

void Actor::moveBy(double dx, double dy, double duration, const platform::tween::Easing& easing) {
  moveTo(getX(false) + dx, getY(false) + dy, duration, easing);
}

void Actor::onTweenPositionComplete() {
  if (destroyed) return;
  // Must come before the counter is cleared: updateTweenProperties skips the position when the
  // count is 0, and the end value would be lost.
  updateTweenProperties();
  // Cleared, not decremented, so one completion ends position tweening however many moveTo calls
  // came before it.
  activePositionTweens = 0;
  resetReal(realX, realY);
}

void Actor::onTweenAngleComplete() {
  if (destroyed) return;
  updateTweenProperties();
  activeAngleTweens = 0;
}

void Actor::updateTweenProperties() {
  if (destroyed) return;
  const bool P = activePositionTweens > 0, A = activeAngleTweens > 0;
  // The body is rescaled only when the scale differs from the one it was built with. A scale of 0
  // is skipped, since it would leave shapes without size.
  if (autoScale && physicsMode == 0 && body && body->GetType() != b2_staticBody &&
      (realScaleX != bodyScaleX || realScaleY != bodyScaleY) && realScaleX != 0 && realScaleY != 0)
    scaleBody(realScaleX, realScaleY);
  if (P && A) {
    if (physicsMode == 0 && body) {
      realX = tweenLoc.x;
      realY = tweenLoc.y;
      realAngle = tweenAngle.angle;
      // The holder has the top-left corner, while the body is placed by its centre plus the
      // current offset, in physics units. A width of 33 adds floor(16.5) = 16 pixels.
      body->SetTransform(
          b2Vec2(static_cast<float>(Engine::toPhysicalUnits(tweenLoc.x + std::floor(0.5 * cacheWidth) + currOffsetX)),
                 static_cast<float>(Engine::toPhysicalUnits(tweenLoc.y + std::floor(0.5 * cacheHeight) + currOffsetY))),
          static_cast<float>(realAngle * DEG_TO_RAD));
    } else {
      // Without a physics body the remaining difference goes through the mover with collision
      // tests, so a solid actor can stop a tweened one.
      moveActorBy(tweenLoc.x - getX(false), tweenLoc.y - getY(false), true);
      setAngle(tweenAngle.angle, false);
    }
    updateMatrix = true;
  } else if (P) {
    if (physicsMode == 0 && body) {
      setX(tweenLoc.x);
      setY(tweenLoc.y);
    } else {
      moveActorBy(tweenLoc.x - getX(false), tweenLoc.y - getY(false), true);
      updateMatrix = true;
    }
  } else if (A) {
    setAngle(tweenAngle.angle, false);
  }
}

}  // namespace orlinth
