// The actor's position, velocity and angle, its per-step motion and its display transform.
#include <cmath>

#include <box2d/b2_body.h>

#include "orlinth/Engine.h"
#include "orlinth/graphics/SheetAnimation.h"
#include "orlinth/models/Actor.h"
#include "orlinth/EngineSettings.h"
#include "orlinth/models/collision/GroupGrid.h"

namespace orlinth {

namespace {
// Rounds halves upward: 2.5 gives 3 and -2.5 gives -2, where std::round would give -3.
double whole(double v) { return std::floor(v + 0.5); }
b2Vec2 vec(double x, double y) { return b2Vec2(static_cast<float>(x), static_cast<float>(y)); }
bool regionLike(const Actor& a) { return a.isRegion || a.isTerrainRegion; }

// Drives a along (dirX, dirY) by magnitude: in physics mode 0 hands the body the scaled unit vector, else changes
// the speed by the unit vector times magnitude times simpleScale.
template <class ApplyToBody>
void pushAlong(Actor& a, double dirX, double dirY, double magnitude, double simpleScale, ApplyToBody applyToBody) {
  if (a.physicsMode == 0) {
    if (!a.body || (dirX == 0 && dirY == 0)) return;
    b2Vec2 d = vec(dirX, dirY);
    d.Normalize();
    d *= static_cast<float>(magnitude);
    applyToBody(*a.body, d);
    return;
  }
  double len = std::sqrt(dirX * dirX + dirY * dirY);
  double nx = dirX, ny = dirY;
  // The bound is the smallest normal double: shorter vectors are left undivided, which keeps a
  // zero direction at zero instead of NaN.
  if (len >= 2.2250738585072014e-308) {
    nx /= len;
    ny /= len;
  }
  // Direction (3, 4) with magnitude 10 and simpleScale 0.01 adds 0.06 to x and 0.08 to y.
  a.accelerateX(nx * magnitude * simpleScale);
  a.accelerateY(ny * magnitude * simpleScale);
}
}  // namespace

double Actor::getX(bool wholePixels) const {
  double x;
  if (physicsMode != 0 || Engine::NO_PHYSICS || !body) {
    // realX marks the actor's origin, so the left edge lies half the width and the origin offset
    // before it: realX 100, width 33 and offset 0 give 84.
    x = realX - std::floor(0.5 * cacheWidth) - currOffsetX;
  } else if (regionLike(*this)) {
    // Regions take the exact half size, 16.5 for a width of 33, and no origin offset.
    x = Engine::toPixelUnits(body->GetPosition().x) - 0.5 * cacheWidth;
  } else {
    x = body->GetPosition().x * Engine::physicsScale - std::floor(0.5 * cacheWidth) - currOffsetX;
  }
  return wholePixels ? whole(x) : x;
}

double Actor::getY(bool wholePixels) const {
  double y;
  if (physicsMode != 0 || Engine::NO_PHYSICS || !body) {
    y = realY - std::floor(0.5 * cacheHeight) - currOffsetY;
  } else if (regionLike(*this)) {
    y = Engine::toPixelUnits(body->GetPosition().y) - 0.5 * cacheHeight;
  } else {
    y = body->GetPosition().y * Engine::physicsScale - std::floor(0.5 * cacheHeight) - currOffsetY;
  }
  return wholePixels ? whole(y) : y;
}

double Actor::getXCenter() const {
  if (physicsMode != 0 || !body) return realX - currOffsetX;
  return std::floor(Engine::toPixelUnits(body->GetWorldCenter().x) - currOffsetX + 0.5);
}

double Actor::getYCenter() const {
  if (physicsMode != 0 || !body) return realY - currOffsetY;
  return std::floor(Engine::toPixelUnits(body->GetWorldCenter().y) - currOffsetY + 0.5);
}

// cameraX is divided by SCALE to match the unscaled units of getX: x 150, cameraX -200 and SCALE 2
// give 50.
double Actor::getScreenX() const { return isHUD ? getX() : getX() + Engine::cameraX / Engine::SCALE; }
double Actor::getScreenY() const { return isHUD ? getY() : getY() + Engine::cameraY / Engine::SCALE; }

// One axis of setX/setY: `v` is the left or top edge; the other axis stays where it is.
void Actor::setAxis(bool horizontal, double v, bool resetSpeed, bool noCollision) {
  if (destroyed) return;
  // The reverse of getX: left edge 84, width 33 and offset 0 give a target of 100 for realX.
  const double target =
      v + (horizontal ? std::floor(0.5 * cacheWidth) + currOffsetX : std::floor(0.5 * cacheHeight) + currOffsetY);
  if (physicsMode == 1) {
    const double delta = target - (horizontal ? realX : realY);
    // Mode 1 moves by the difference, and the third argument turns false if the caller asks for
    // noCollision or continuousCollision is off.
    moveActorBy(horizontal ? delta : 0, horizontal ? 0 : delta, !noCollision && continuousCollision);
  } else if (physicsMode == 2 || !body) {
    resetReal(horizontal ? target : realX, horizontal ? realY : target);
  } else {
    b2Vec2 p = body->GetPosition();
    const auto units = static_cast<float>(regionLike(*this) ? Engine::toPhysicalUnits(v) : Engine::toPhysicalUnits(target));
    (horizontal ? p.x : p.y) = units;
    body->SetTransform(p, body->GetAngle());
    // This clears the velocity on both axes, even though one coordinate was set.
    if (resetSpeed) body->SetLinearVelocity(b2Vec2(0, 0));
  }
  if (snapOnSet) {
    drawX = realX;
    drawY = realY;
  }
  updateMatrix = true;
}

void Actor::setX(double x, bool resetSpeed, bool noCollision) { setAxis(true, x, resetSpeed, noCollision); }

void Actor::setY(double y, bool resetSpeed, bool noCollision) { setAxis(false, y, resetSpeed, noCollision); }

void Actor::setLocation(double x, double y) {
  // Setting realX first leaves mode 1 in setAxis with a delta of half the size plus the offset: 16
  // for width 32 and offset 0, wherever the actor stood before.
  realX = x;
  realY = y;
  setX(x, false, true);
  setY(y, false, true);
}

void Actor::resetReal(double x, double y) {
  probeAt(x, y);
  GroupGrid::moved(*this);
}

// Updates the position and the collision corner without telling GroupGrid; resetReal is the
// variant that reports the move.
void Actor::probeAt(double x, double y) {
  realX = x;
  realY = y;
  colX = x - std::floor(0.5 * cacheWidth) - currOffsetX;
  colY = y - std::floor(0.5 * cacheHeight) - currOffsetY;
}

void Actor::follow(Actor* other) {
  if (!other || destroyed) return;
  if (physicsMode == 0 && body) {
    // SetTransform jumps straight there; the follower keeps its own angle, and does not move if
    // other has no body.
    if (other->body) body->SetTransform(other->body->GetWorldCenter(), body->GetAngle());
    return;
  }
  moveActorBy(other->getXCenter() - realX, other->getYCenter() - realY, false);
}

void Actor::followWithOffset(Actor* other, int dx, int dy) {
  if (!other || destroyed) return;
  if (physicsMode == 0 && body) {
    if (!other->body) return;
    b2Vec2 p = other->body->GetWorldCenter();
    p += vec(Engine::toPhysicalUnits(dx), Engine::toPhysicalUnits(dy));
    body->SetTransform(p, body->GetAngle());
    return;
  }
  moveActorBy(dx + other->getXCenter() - realX, dy + other->getYCenter() - realY, false);
}

// Moves the pivot within the image while the image's centre keeps its place, apart from rounding,
// also when the actor is rotated. The position therefore shifts along with the origin. x and y
// count from the image's corner.
void Actor::setOriginPoint(int x, int y) {
  const bool onBody = physicsMode == 0 && body;
  double px = onBody ? body->GetPosition().x : Engine::toPhysicalUnits(realX);
  double py = onBody ? body->GetPosition().y : Engine::toPhysicalUnits(realY);
  const double ox = currOffsetX, oy = currOffsetY;
  const double theta = getAngle();
  const int d = static_cast<int>(theta * RAD_TO_DEG);
  // Cut toward zero: width 33 and x 20 give 3, width 32 and x 0 give -16.
  const double nx = std::trunc(x - 0.5 * cacheWidth), ny = std::trunc(y - 0.5 * cacheHeight);
  // For a rotated actor, the image centre is placed once by the old origin and once by the new
  // one, and the difference is added. With a 32 by 32 image at 90 degrees, moving the origin from
  // (16, 16) to (32, 16) gives (16, 16) against (32, 0), a shift of (-16, 16); with the plain
  // offset change of (16, 0) the total is (0, 16). Angles under one whole degree skip this.
  if ((nx != std::trunc(ox) || ny != std::trunc(oy)) && d != 0) {
    const double oldLen = std::sqrt(ox * ox + oy * oy), newLen = std::sqrt(nx * nx + ny * ny);
    const double a1 = std::atan2(-oy, -ox) + theta, a2 = std::atan2(-ny, -nx) + theta;
    const double rox = std::floor(std::cos(a1) * oldLen + currOriginX + 0.5);
    const double roy = std::floor(std::sin(a1) * oldLen + currOriginY + 0.5);
    const double rnx = std::floor(std::cos(a2) * newLen + x + 0.5);
    const double rny = std::floor(std::sin(a2) * newLen + y + 0.5);
    px += Engine::toPhysicalUnits(rox - rnx);
    py += Engine::toPhysicalUnits(roy - rny);
  }
  currOriginX = x;
  currOriginY = y;
  currOffsetX = originX = nx;
  currOffsetY = originY = ny;
  px += Engine::toPhysicalUnits(nx - ox);
  py += Engine::toPhysicalUnits(ny - oy);
  if (onBody) {
    body->SetTransform(vec(px, py), body->GetAngle());
  } else {
    realX = Engine::toPixelUnits(px);
    realY = Engine::toPixelUnits(py);
  }
  resetOrigin = true;
}

// ---- velocity ----

double Actor::getXVelocity() const {
  // The modes differ in unit: this is the Box2D speed, while xSpeed is what internalUpdate
  // multiplies by elapsed * 0.01 to get pixels.
  if (physicsMode == 0 && body) return body->GetLinearVelocity().x;
  return xSpeed;
}
double Actor::getYVelocity() const {
  if (physicsMode == 0 && body) return body->GetLinearVelocity().y;
  return ySpeed;
}
void Actor::setXVelocity(double v) {
  if (physicsMode == 0 && body) {
    b2Vec2 lv = body->GetLinearVelocity();
    lv.x = static_cast<float>(v);
    body->SetLinearVelocity(lv);
    // Setting a zero velocity does not wake a Box2D body by itself, so it is woken explicitly.
    body->SetAwake(true);
  } else if (physicsMode != 0) {
    // In mode 0 without a body nothing is stored, so a velocity set before the body exists is not
    // kept.
    xSpeed = v;
  }
}
void Actor::setYVelocity(double v) {
  if (physicsMode == 0 && body) {
    b2Vec2 lv = body->GetLinearVelocity();
    lv.y = static_cast<float>(v);
    body->SetLinearVelocity(lv);
    body->SetAwake(true);
  } else if (physicsMode != 0) {
    ySpeed = v;
  }
}
void Actor::setVelocity(double angle, double speed) {
  const double a = angle * DEG_TO_RAD;
  setXVelocity(speed * std::cos(a));
  setYVelocity(speed * std::sin(a));
}
void Actor::accelerate(double angle, double speed) {
  const double a = angle * DEG_TO_RAD;
  setXVelocity(getXVelocity() + std::cos(a) * speed);
  setYVelocity(getYVelocity() + std::sin(a) * speed);
}

// ---- angle ----

double Actor::getAngle() const {
  if (physicsMode == 0 && body) return body->GetAngle();
  return realAngle * DEG_TO_RAD;
}
double Actor::getAngleInDegrees() const {
  if (physicsMode == 0 && body) return body->GetAngle() * RAD_TO_DEG;
  return realAngle;
}
void Actor::setAngle(double angle, bool inRadians) {
  if (physicsMode == 0 && body) {
    body->SetTransform(body->GetPosition(), static_cast<float>(inRadians ? angle : angle * DEG_TO_RAD));
  } else {
    realAngle = inRadians ? angle * RAD_TO_DEG : angle;
  }
  updateMatrix = true;
}
void Actor::rotate(double angle, bool inRadians) {
  if (physicsMode == 0 && body) {
    body->SetTransform(body->GetPosition(),
                       static_cast<float>(body->GetAngle() + (inRadians ? angle : angle * DEG_TO_RAD)));
  } else {
    // updateMatrix is left alone here; internalUpdate raises it when realAngle no longer matches
    // lastAngle.
    realAngle += inRadians ? angle * RAD_TO_DEG : angle;
  }
}
double Actor::getAngularVelocity() const {
  if (physicsMode == 0 && body) return body->GetAngularVelocity();
  return rSpeed * DEG_TO_RAD;
}
void Actor::setAngularVelocity(double w) {
  if (physicsMode == 0 && body) {
    body->SetAngularVelocity(static_cast<float>(w));
    body->SetAwake(true);
  } else if (physicsMode != 0) {
    rSpeed = w * RAD_TO_DEG;
  }
}
void Actor::changeAngularVelocity(double dw) {
  if (physicsMode == 0 && body) {
    body->SetAngularVelocity(static_cast<float>(body->GetAngularVelocity() + dw));
    body->SetAwake(true);
  } else if (physicsMode != 0) {
    rSpeed += dw * RAD_TO_DEG;
  }
}

// ---- forces ----

void Actor::push(double dirX, double dirY, double magnitude) {
  pushAlong(*this, dirX, dirY, magnitude, 0.01,
            [](b2Body& b, const b2Vec2& d) { b.ApplyForce(d, b.GetWorldCenter(), true); });
}

void Actor::applyImpulse(double dirX, double dirY, double magnitude) {
  pushAlong(*this, dirX, dirY, magnitude, 1.0,
            [](b2Body& b, const b2Vec2& d) { b.ApplyLinearImpulse(d, b.GetWorldCenter(), true); });
}

void Actor::pushInDirection(double angle, double magnitude) {
  const double a = angle * DEG_TO_RAD;
  push(std::cos(a), std::sin(a), magnitude);
}
void Actor::applyImpulseInDirection(double angle, double magnitude) {
  const double a = angle * DEG_TO_RAD;
  applyImpulse(std::cos(a), std::sin(a), magnitude);
}
void Actor::applyTorque(double torque) {
  if (physicsMode == 0) {
    if (!body) return;
    body->ApplyTorque(static_cast<float>(torque), true);
    return;
  }
  // internalUpdate holds rSpeed at 0 for a fixedRotation actor, so the torque is dropped here.
  if (!fixedRotation) rSpeed -= torque;
}

// ---- per-step motion ----

void Actor::internalUpdate(double elapsed, bool updateAnimation) {
  if (paused_ || destroyed) return;
  if (physicsMode == 0 && body) {
    // The body owns the motion in this mode; the real fields are copies for the change test below
    // and, through resetReal, for the grid.
    realX = body->GetPosition().x * Engine::physicsScale;
    realY = body->GetPosition().y * Engine::physicsScale;
    resetReal(realX, realY);
    realAngle = body->GetAngle() * RAD_TO_DEG;
  } else if (physicsMode != 0) {
    if (physicsMode == 1 && !ignoreGravity && !isHUD && engine) {
      xSpeed += engine->gravityX * elapsed * 0.001;
      ySpeed += engine->gravityY * elapsed * 0.001;
    }
    if (xSpeed != 0 || ySpeed != 0) {
      // Realigns colX and colY with the present position, size and offset before the move.
      resetReal(realX, realY);
      // An xSpeed of 5 with elapsed 20 moves the actor 1 pixel.
      moveActorBy(xSpeed * elapsed * 0.01, ySpeed * elapsed * 0.01, true);
    }
    if (rSpeed != 0) realAngle += rSpeed * elapsed * 0.001;
    if (fixedRotation) {
      realAngle = 0;
      rSpeed = 0;
    }
  }
  // Compares with the previous step, which also catches fields written directly without setting
  // updateMatrix.
  if (realX != lastX || realY != lastY || realAngle != lastAngle || realScaleX != lastScaleX ||
      realScaleY != lastScaleY)
    updateMatrix = true;
  lastX = realX;
  lastY = realY;
  lastAngle = realAngle;
  lastScaleX = realScaleX;
  lastScaleY = realScaleY;
  if (updateAnimation && currAnimation) currAnimation->update(elapsed);
  // Comes after the last values are stored, so an actor moved here still counts as changed at the
  // next step.
  updateTweenProperties();
}

// ---- display transform ----

namespace {
// With multiplier 0.5, minMove 1 and maxMove 20: a distance of 0.8 snaps, 1.5 would step 0.75 and
// so moves 1, 10 moves 5, and 30 snaps. distance keeps the gap as it was before the move.
void smoothAxis(double real, double& drawn, double& distance, double multiplier, double minMove, double maxMove) {
  const double d = real - drawn;
  distance = d;
  if (!(d > minMove || d < -minMove)) {
    drawn = real;
  } else if (!(multiplier * d > minMove || multiplier * d < -minMove)) {
    drawn += d > 0 ? minMove : -minMove;
  } else if (d > maxMove || d < -maxMove) {
    drawn = real;
  } else {
    drawn += multiplier * d;
  }
}
}  // namespace

void Actor::updateDrawingMatrix() {
  if (paused_ || destroyed || !view) return;
  if (smoothMove) {
    // The first smoothed frame starts at the real position, or the actor would glide in from
    // whatever drawX held.
    if (!firstMove) {
      drawX = realX;
      drawY = realY;
      firstMove = true;
    }
    smoothAxis(realX, drawX, moveXDistance, moveMultiplier, minMove, maxMove);
    smoothAxis(realY, drawY, moveYDistance, moveMultiplier, minMove, maxMove);
  } else if (physicsMode == 0 && body) {
    drawX = body->GetPosition().x * Engine::physicsScale;
    drawY = body->GetPosition().y * Engine::physicsScale;
  } else {
    drawX = realX;
    drawY = realY;
  }
  const double S = Engine::SCALE;
  // The animation is drawn centred on the actor's origin point; the pivot (the origin) sits currOrigin from the
  // image's corner. Screen pixels: at a drawing scale of 1 this is the engine's (currOrigin - size / 2) shift.
  const double tpx = (currOriginX - cacheWidth * 0.5) * S, tpy = (currOriginY - cacheHeight * 0.5) * S;
  transformMatrix.identity();
  // The pivot has to sit at zero before scaling and turning, and the position comes last, or it
  // would be scaled and turned too.
  transformMatrix.translate(-tpx, -tpy);
  transformMatrix.scale(realScaleX, realScaleY);
  if (realAngle != 0) transformMatrix.rotate(realAngle * DEG_TO_RAD);
  // Rounds before applying SCALE, so the actor lands on whole game pixels: drawX 10.6 at SCALE 2
  // gives 22.
  if (EngineSettings::current.pixelsnap)
    transformMatrix.translate(std::floor(drawX + 0.5) * S, std::floor(drawY + 0.5) * S);
  else
    transformMatrix.translate(drawX * S, drawY * S);
  view->setLocalMatrix(transformMatrix);
}

}  // namespace orlinth
