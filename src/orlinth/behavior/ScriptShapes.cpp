#include "orlinth/behavior/ScriptShapes.h"

#include <box2d/box2d.h>

#include "orlinth/models/Actor.h"
#include "physics/BodyRecords.h"

namespace orlinth::shapes {

void setFixturesGroup(Actor& actor, int groupID, bool isSensor) {
  b2Body* body = actor.getBody();
  if (!body) return;
  for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
    if (physics::FixtureRecord* r = physics::fixtureRecord(*f)) r->groupID = groupID;
    f->SetSensor(isSensor);
  }
}

}  // namespace orlinth::shapes
