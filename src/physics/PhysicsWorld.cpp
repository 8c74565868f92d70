/*
 * Wraps Box2D's step in the engine's own rules for bodies, groups and fixtures. A step first
 * rests, wakes or holds bodies according to their owners' flags, then lets Box2D run, then
 * restores held bodies, destroys queued fixtures and finally rethrows an error kept by the contact
 * listener. The collision table, the filter, the listener and the queue of fixtures are shared by
 * all worlds made here. Outline splitting stands apart and touches no world.
 */
#include "physics/PhysicsWorld.h"

#include <algorithm>
#include <cassert>
#include <unordered_map>

#include <box2d/b2_circle_shape.h>
#include <box2d/b2_polygon_shape.h>

#include "physics/PolyDecompBayazit.h"
#include "physics/B2ContactListener.h"
#include "physics/BodyRecords.h"

namespace physics {

GroupContactFilter GroupContactFilter::instance;

namespace {
// Both pointers are plain and own nothing. The body must still exist when the queue is read, since
// its world is asked for there.
struct Deferred {
  b2Body* body;
  b2Fixture* fixture;
};
// One queue serves every world; entries are told apart by their body's world.
std::vector<Deferred>& deferred() {
  static std::vector<Deferred> list;
  return list;
}
}  // namespace

BodyFlags* bodyFlags(const b2Body& body) {
  BodyOwner* owner = bodyOwner(body);
  return owner ? &owner->bodyFlags : nullptr;
}

std::vector<std::vector<bool>>& collisionTable() {
  static std::vector<std::vector<bool>> table;
  return table;
}

// A fixture without a record inherits too. With a body group of 3, an inheriting fixture gives 3;
// if the body has no owner it gives 0.
int fixtureGroup(const b2Fixture& fixture) {
  const FixtureRecord* r = fixtureRecord(fixture);
  int g = r ? r->groupID : INHERIT_GROUP;
  if (g == INHERIT_GROUP) {
    const BodyFlags* f = bodyFlags(*fixture.GetBody());
    g = f ? f->groupID : 0;
  }
  return g;
}

bool groupsCollide(int a, int b) {
  // Must come before the range check, which would turn the negative region group down.
  if (a == REGION_GROUP || b == REGION_GROUP) return true;
  const auto& map = collisionTable();
  if (map.empty()) return true;  // no game data: everything meets
  // Row lengths are checked one by one, so rows may differ in length. Only [a][b] is read, so the
  // table must hold both orders for the answer not to depend on which fixture comes first.
  if (a < 0 || b < 0 || a >= static_cast<int>(map.size()) || b >= static_cast<int>(map[a].size())) return false;
  return map[a][b];
}

bool GroupContactFilter::ShouldCollide(b2Fixture* fa, b2Fixture* fb) {
  if (!fixtureOwner(*fa) || !fixtureOwner(*fb)) return true;
  return groupsCollide(fixtureGroup(*fa), fixtureGroup(*fb));
}

std::unique_ptr<b2World> createWorld(const b2Vec2& gravity) {
  auto world = std::make_unique<b2World>(gravity);
  world->SetContactListener(&B2ContactListener::b2_defaultListener);
  world->SetContactFilter(&GroupContactFilter::instance);
  groundBody(*world);
  return world;
}

b2Body* groundBody(b2World& world) {
  // The ground is the oldest owner-less static body without fixtures: Box2D lists bodies newest first.
  b2Body* found = nullptr;
  // There is no break: a later match replaces an earlier one, which leaves the oldest.
  for (b2Body* b = world.GetBodyList(); b; b = b->GetNext())
    if (b->GetType() == b2_staticBody && b->GetUserData().pointer == 0 && !b->GetFixtureList()) found = b;
  if (found) return found;
  b2BodyDef def;
  def.type = b2_staticBody;
  return world.CreateBody(&def);
}

// Reads each queued body's world, so it must run while the bodies still exist, before the world is
// destroyed.
void forgetWorld(const b2World& world) {
  auto& d = deferred();
  d.erase(std::remove_if(d.begin(), d.end(), [&](const Deferred& x) { return x.body->GetWorld() == &world; }),
          d.end());
}

bool bodyInBox(const b2Body& body, const b2AABB& box) {
  b2AABB bounds;
  bool any = false;
  const b2Transform& xf = body.GetTransform();
  for (const b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext()) {
    const b2Shape* s = f->GetShape();
    for (int32 i = 0; i < s->GetChildCount(); ++i) {
      b2AABB aabb;
      s->ComputeAABB(&aabb, xf, i);
      // The first box is taken as it is, because bounds starts out uninitialised and can't be
      // combined with.
      if (!any) bounds = aabb;
      else bounds.Combine(aabb);
      any = true;
    }
  }
  if (!any) {
    const b2Vec2 p = body.GetPosition();
    return p.x >= box.lowerBound.x && p.y >= box.lowerBound.y && p.x <= box.upperBound.x && p.y <= box.upperBound.y;
  }
  return b2TestOverlap(bounds, box);
}

void beforeStep(b2World& world, const b2AABB& box) {
  for (b2Body* b = world.GetBodyList(); b; b = b->GetNext()) {
    BodyFlags* f = bodyFlags(*b);
    if (!f) continue;
    if (f->parked) continue;
    if (!f->alwaysActive && b->GetType() != b2_staticBody) {
      const bool inside = bodyInBox(*b, box);
      if (!inside && b->IsEnabled()) {
        b->SetEnabled(false);
        // Set only when this code disabled the body, so one disabled elsewhere is not switched on
        // when it comes into the box.
        f->offScreen = true;
      } else if (inside && f->offScreen) {
        f->offScreen = false;
        b->SetEnabled(true);
        b->SetAwake(true);
      }
    } else if (f->offScreen) {
      // A body rested earlier that has since become always-active or static would otherwise stay
      // disabled, as the box test no longer applies to it.
      f->offScreen = false;
      b->SetEnabled(true);
    }
    // Comes after the screen test, so a body just put to rest isn't held. The velocities are saved
    // before they are zeroed; contacts or gravity may still move the body during the step, and
    // afterStep undoes that.
    if (f->paused && b->IsEnabled()) {
      f->held = true;
      f->heldTransform = b->GetTransform();
      f->heldVelocity = b->GetLinearVelocity();
      f->heldSpin = b->GetAngularVelocity();
      b->SetLinearVelocity(b2Vec2(0, 0));
      b->SetAngularVelocity(0);
    }
  }
}

void afterStep(b2World& world) {
  for (b2Body* b = world.GetBodyList(); b; b = b->GetNext()) {
    BodyFlags* f = bodyFlags(*b);
    if (!f || !f->held) continue;
    f->held = false;
    b->SetTransform(f->heldTransform.p, f->heldTransform.q.GetAngle());
    b->SetLinearVelocity(f->heldVelocity);
    b->SetAngularVelocity(f->heldSpin);
  }
  flushDeferred(world);
}

void step(b2World& world, float seconds, int velocityIterations, int positionIterations, const b2AABB& box) {
  // Rethrowing comes last, so that an error from a callback leaves only after held bodies are
  // restored and queued fixtures are gone.
  assert(!world.IsLocked() && "a world step from inside a world callback");
  beforeStep(world, box);
  world.Step(seconds, velocityIterations, positionIterations);
  world.ClearForces();
  afterStep(world);
  B2ContactListener::b2_defaultListener.rethrowPending();
}

void destroyFixture(b2Body& body, b2Fixture* fixture) {
  if (!fixture) return;
  if (body.GetWorld()->IsLocked()) {
    deferred().push_back({&body, fixture});
    return;
  }
  body.DestroyFixture(fixture);
}

void flushDeferred(b2World& world) {
  auto& d = deferred();
  if (d.empty() || world.IsLocked()) return;
  std::vector<Deferred> mine;
  d.erase(std::remove_if(d.begin(), d.end(),
                         [&](const Deferred& x) {
                           // The predicate also collects: entries of this world move to a local
                           // list before anything is destroyed, because destroying a fixture can
                           // run contact callbacks while the shared queue would still be in use.
                           if (x.body->GetWorld() != &world) return false;
                           mine.push_back(x);
                           return true;
                         }),
          d.end());
  for (const Deferred& x : mine) {
    // The queued pointer is only compared, not followed, until it is found on the body, so a
    // fixture queued twice is destroyed once. The break matters: f is gone after the call.
    for (b2Fixture* f = x.body->GetFixtureList(); f; f = f->GetNext())
      if (f == x.fixture) {
        x.body->DestroyFixture(f);
        break;
      }
  }
}

std::vector<std::vector<b2Vec2>> splitPolygon(const std::vector<b2Vec2>& outline) {
  std::vector<std::vector<b2Vec2>> pieces;
  if (outline.size() < 3) return pieces;
  std::vector<platform::Point> pts;
  pts.reserve(outline.size());
  for (const b2Vec2& v : outline) pts.push_back({v.x, v.y});
  orlinth::PolyDecompBayazit poly(pts);
  std::vector<std::vector<platform::Point>> convex;
  poly.decompose([&](const orlinth::PolyDecompBayazit& piece) { convex.push_back(piece.points); });
  for (const auto& c : convex) {
    // A convex piece longer than Box2D's limit becomes a fan of pieces that share its first point.
    const int n = static_cast<int>(c.size());
    if (n < 3) continue;
    const int maxV = b2_maxPolygonVertices;
    // With a limit of 8 and 12 points, the first piece is 0, 1..7 and the second 0, 7..11. The
    // step is limit - 2 because neighbours share point 0 and one more corner.
    for (int start = 1; start < n - 1; start += maxV - 2) {
      std::vector<b2Vec2> piece{b2Vec2(static_cast<float>(c[0].x), static_cast<float>(c[0].y))};
      for (int i = start; i < std::min(n, start + maxV - 1); ++i)
        piece.emplace_back(static_cast<float>(c[i].x), static_cast<float>(c[i].y));
      if (piece.size() >= 3) pieces.push_back(std::move(piece));
    }
  }
  return pieces;
}

}  // namespace physics
