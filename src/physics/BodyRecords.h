#pragma once
// The engine's records kept beside Box2D objects, through their user data: a fixture's user data points at its
// FixtureRecord (the collision group of the shape and its owner), a body's user data at its BodyOwner (the flags the
// engine keeps for the body). The engine's actors are the owners; this layer knows them only as BodyOwner. The
// records are owned by the actor that made the fixture; the pointers are cleared before the fixture or body is
// destroyed.
#include <cstdint>

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_math.h>

namespace physics {

// The collision group of a fixture that takes its body's group.
inline constexpr int INHERIT_GROUP = -1000;
// The collision group of region sensors: they meet every group.
inline constexpr int REGION_GROUP = -2;

// What the engine keeps beside one body; the owning actor holds it, the body's user data leads to the owner.
struct BodyFlags {
  int groupID = 0;
  bool ignoreGravity = false;
  bool paused = false;
  bool alwaysActive = false;
  bool parked = false;     // the actor sits in its recycling pool: the body stays disabled
  bool offScreen = false;  // put to rest by the screen box
  b2Vec2 origin{0, 0};     // set by the animation switch, physics units
  b2Vec2 size{0, 0};
  // Held while paused: restored after each step.
  bool held = false;
  b2Transform heldTransform;
  b2Vec2 heldVelocity{0, 0};
  float heldSpin = 0;
};

// The owner of bodies and fixtures as this layer sees it (the engine's actors derive from it).
struct BodyOwner {
  BodyFlags bodyFlags;

protected:
  ~BodyOwner() = default;
};

struct FixtureRecord {
  int groupID = INHERIT_GROUP;
  BodyOwner* owner = nullptr;  // the actor, region or terrain piece that owns the fixture
};

inline FixtureRecord* fixtureRecord(const b2Fixture& fixture) {
  return reinterpret_cast<FixtureRecord*>(const_cast<b2Fixture&>(fixture).GetUserData().pointer);
}
inline void setFixtureRecord(b2Fixture& fixture, FixtureRecord* record) {
  fixture.GetUserData().pointer = reinterpret_cast<uintptr_t>(record);
}
inline BodyOwner* fixtureOwner(const b2Fixture& fixture) {
  const FixtureRecord* record = fixtureRecord(fixture);
  return record ? record->owner : nullptr;
}
inline BodyOwner* bodyOwner(const b2Body& body) {
  return reinterpret_cast<BodyOwner*>(const_cast<b2Body&>(body).GetUserData().pointer);
}
inline void setBodyOwner(b2Body& body, BodyOwner* owner) {
  body.GetUserData().pointer = reinterpret_cast<uintptr_t>(owner);
}

}  // namespace physics
