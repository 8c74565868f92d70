/*
 * Walks the fixture list of an actor's Box2D body to regroup its collision shapes or strip them;
 * an actor without a body is left as it is.
 */
#include "orlinth/behavior/ScriptShapes.h"

#include <box2d/box2d.h>

#include <vector>

#include "orlinth/models/Actor.h"
#include "physics/BodyRecords.h"
#include "physics/PhysicsWorld.h"

namespace orlinth::shapes {

void setFixturesGroup(Actor& actor, int groupID, bool isSensor) {
  b2Body* body = actor.getBody();
  if (!body) return;
  for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
    if (physics::FixtureRecord* r = physics::fixtureRecord(*f)) r->groupID = groupID;
    f->SetSensor(isSensor);
  }
}

void removeFixtures(Actor& actor) {
  b2Body* body = actor.getBody();
  if (!body) return;
  // Destroying a fixture can unlink it from the list being walked, so the pointers are gathered
  // first.
  std::vector<b2Fixture*> all;
  for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) all.push_back(f);
  for (b2Fixture* f : all) physics::destroyFixture(*body, f);
}

}  // namespace orlinth::shapes
