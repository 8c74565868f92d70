#pragma once
// The engine's use of a Box2D world: its creation with the engine's contact listener, group filter and ground body;
// the body flags the engine keeps beside each body (group, gravity exemption, pause, always-active, screen rest);
// and what runs around every world step: bodies outside the screen box put to rest and woken when they come back,
// paused bodies held still, and the fixture destructions asked for while the world was locked.
#include <memory>
#include <vector>

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>
#include <box2d/b2_world_callbacks.h>

#include "physics/BodyRecords.h"

namespace physics {

// Fixtures of different actors meet when the game's collision table lets their groups collide; a fixture of the
// group "Regions" (-2) meets everything; fixtures without an owner (the ground) meet everything.
class GroupContactFilter : public b2ContactFilter {
public:
  bool ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) override;
  static GroupContactFilter instance;
};

// The flags of a body: those of its owner, or null for a body without one.
BodyFlags* bodyFlags(const b2Body& body);
// The group of a fixture: its own, or its body's when it inherits (-1000).
int fixtureGroup(const b2Fixture& fixture);
bool groupsCollide(int groupA, int groupB);
// Which groups meet: [a][b] for the game's group ids; filled by the game model, empty when there is no game data.
std::vector<std::vector<bool>>& collisionTable();

// A world with the engine's contact listener and filter, and its ground body.
std::unique_ptr<b2World> createWorld(const b2Vec2& gravity);
// The static body at the origin that joints use when they are given no second body; made on first use.
b2Body* groundBody(b2World& world);
// Drops the fixture destructions still queued for a world that is going away.
void forgetWorld(const b2World& world);

// Around b2World::Step: rest and wake by the screen box (physics units) and hold paused bodies.
void beforeStep(b2World& world, const b2AABB& screenBounds);
void afterStep(b2World& world);
// Steps the world with everything above; also destroys the fixtures queued during the step.
void step(b2World& world, float seconds, int velocityIterations, int positionIterations,
          const b2AABB& screenBounds);

// Destroys a fixture now, or after the step when the world is locked (inside a Box2D callback).
void destroyFixture(b2Body& body, b2Fixture* fixture);
void flushDeferred(b2World& world);

// Whether the box of the body's fixtures (or its position when it has none) overlaps the screen box.
bool bodyInBox(const b2Body& body, const b2AABB& box);

// Box2D polygons hold at most b2_maxPolygonVertices; longer convex or concave outlines are split into pieces
// that each fit (empty when the outline is degenerate).
std::vector<std::vector<b2Vec2>> splitPolygon(const std::vector<b2Vec2>& outline);

}  // namespace physics
