#pragma once
#include <box2d/b2_body.h>

namespace orlinth {

// B2BodyDef: Box2D's body definition with the engine's own values of an actor type's body: mass and rotational
// inertia (set on the body when it is built), the gravity exemption, and friction and bounciness.
struct B2BodyDef : public b2BodyDef {
  bool ignoreGravity = false;
  double friction = 0;
  double bounciness = 0;
  double mass = 0;
  double aMass = 0;  // rotational inertia
};

}  // namespace orlinth
