#pragma once
// The engine's records kept beside Box2D objects, through their user data: a fixture's user data points at its
// FixtureRecord (the collision group of the shape), a body's user data at the actor that owns it. The records
// are owned by the actor that made the fixture; the pointers are cleared before the fixture or body is destroyed.
#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>

namespace orlinth {
class Actor;
}

namespace physics {

struct FixtureRecord {
  int groupID = -1000;  // GameModel::INHERIT_ID: the owning actor's group
  orlinth::Actor* actor = nullptr;  // the actor, region or terrain piece that owns the fixture
};

inline FixtureRecord* fixtureRecord(const b2Fixture& fixture) {
  return reinterpret_cast<FixtureRecord*>(const_cast<b2Fixture&>(fixture).GetUserData().pointer);
}
inline void setFixtureRecord(b2Fixture& fixture, FixtureRecord* record) {
  fixture.GetUserData().pointer = reinterpret_cast<uintptr_t>(record);
}
inline orlinth::Actor* fixtureActor(const b2Fixture& fixture) {
  const FixtureRecord* record = fixtureRecord(fixture);
  return record ? record->actor : nullptr;
}
inline orlinth::Actor* bodyActor(const b2Body& body) {
  return reinterpret_cast<orlinth::Actor*>(const_cast<b2Body&>(body).GetUserData().pointer);
}
inline void setBodyActor(b2Body& body, orlinth::Actor* actor) {
  body.GetUserData().pointer = reinterpret_cast<uintptr_t>(actor);
}

}  // namespace physics
