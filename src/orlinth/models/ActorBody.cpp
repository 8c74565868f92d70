// The actor's physics body: making it, its fixtures and their records, its properties, its contact tables and the
// collision records made from its contacts.
#include <algorithm>
#include <cmath>

#include <box2d/b2_circle_shape.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>
#include <box2d/b2_world.h>

#include "orlinth/Engine.h"
#include "orlinth/models/Actor.h"
#include "orlinth/models/GameModel.h"
#include "orlinth/models/collision/Collision.h"
#include "orlinth/models/collision/Hitbox.h"
#include "orlinth/models/collision/B2PolygonShape.h"
#include "physics/B2ContactListener.h"

namespace orlinth {

namespace {
b2Vec2 vec(double x, double y) { return b2Vec2(static_cast<float>(x), static_cast<float>(y)); }
}  // namespace

// SetAsBox takes half sizes and centres the box on (0, 0): a width of 32 goes in as 16, turned
// into physical units.
std::shared_ptr<b2Shape> Actor::createBox(double width, double height) {
  auto box = std::make_shared<b2PolygonShape>();
  box->SetAsBox(static_cast<float>(Engine::toPhysicalUnits(width * 0.5)),
                static_cast<float>(Engine::toPhysicalUnits(height * 0.5)));
  return box;
}

// For a circle only the radius changes and m_p stays. A polygon's points move along the line from
// centre: with centre x at 1 and factor 2, a vertex at x 3 goes to 1 + (3 - 1) * 2 = 5.
void Actor::scaleShape(b2Shape& shape, const b2Vec2& centre, double factor) {
  if (shape.GetType() == b2Shape::e_circle) {
    auto& circle = static_cast<b2CircleShape&>(shape);
    circle.m_radius = static_cast<float>(circle.m_radius * factor);
  } else if (shape.GetType() == b2Shape::e_polygon) {
    auto& poly = static_cast<b2PolygonShape&>(shape);
    const auto scaled = [&](const b2Vec2& v) {
      return centre + vec((v.x - centre.x) * factor, (v.y - centre.y) * factor);
    };
    for (int i = 0; i < poly.m_count; ++i) poly.m_vertices[i] = scaled(poly.m_vertices[i]);
    // The rest of Box2D's record follows the vertices: a negative factor turns the outline half round.
    poly.m_centroid = scaled(poly.m_centroid);
    if (factor < 0)
      for (int i = 0; i < poly.m_count; ++i) poly.m_normals[i] = -poly.m_normals[i];
  }
}

// Returns null without a body or a shape, and the last piece's fixture when the outline is split.
// Box2D copies the shape, so def's may be a local.
b2Fixture* Actor::createFixture(const b2FixtureDef& def, int fixtureGroup) {
  if (!body || !def.shape) return nullptr;
  auto make = [&](const b2FixtureDef& d) -> b2Fixture* {
    // Each fixture carries a raw pointer to its own record with the group and the owner. The
    // record must outlive the fixture, so fixtureRecords_ takes it over; if no fixture is made, it
    // is freed on return.
    auto record = std::make_unique<physics::FixtureRecord>();
    record->groupID = fixtureGroup;
    record->owner = this;
    b2FixtureDef copy = d;
    copy.userData.pointer = reinterpret_cast<uintptr_t>(record.get());
    b2Fixture* f = body->CreateFixture(&copy);
    if (f) fixtureRecords_.push_back(std::move(record));
    return f;
  };
  // Outlines longer than Box2D's limit arrive as B2PolygonShape bounding boxes with their vertices kept: split.
  if (auto* poly = dynamic_cast<const B2PolygonShape*>(def.shape); poly && !poly->isExact() &&
                                                                    poly->vertices.size() > 2) {
    b2Fixture* last = nullptr;
    for (const auto& piece : physics::splitPolygon(poly->vertices)) {
      b2PolygonShape part;
      part.Set(piece.data(), static_cast<int32>(piece.size()));
      b2FixtureDef d = def;
      d.shape = &part;
      last = make(d);
    }
    return last;
  }
  return make(def);
}

void Actor::destroyFixtures() {
  if (!body) return;
  // Destroying a fixture unlinks it from the list being walked, so the pointers are gathered
  // first.
  std::vector<b2Fixture*> all;
  for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) all.push_back(f);
  const bool locked = body->GetWorld()->IsLocked();
  for (b2Fixture* f : all) physics::destroyFixture(*body, f);
  // Records of fixtures destroyed now go; those of deferred fixtures stay until the actor goes.
  if (!locked) fixtureRecords_.clear();
}

// Static wins over kinematic if both are asked for. A filled shapeList wins over shape: its
// fixtures get TERRAIN_ID and are not sensors, whatever isSensor says. Without an engine or world
// no body is made.
void Actor::initBody(int group, bool isSensor, bool isStationary, bool isKinematic, bool canRotate,
                     const std::shared_ptr<b2Shape>& shape, const std::vector<std::shared_ptr<b2Shape>>& shapeList) {
  if (!engine || !engine->world) return;
  auto def = std::make_shared<B2BodyDef>();
  def->position = vec(Engine::toPhysicalUnits(view ? view->x() : 0), Engine::toPhysicalUnits(view ? view->y() : 0));
  def->angle = 0;
  def->fixedRotation = !canRotate;
  def->allowSleep = false;
  def->type = isStationary ? b2_staticBody : isKinematic ? b2_kinematicBody : b2_dynamicBody;
  // The cast to BodyOwner comes first because a base part may lie at another address than the
  // whole object; the pointer must be read back as a BodyOwner.
  def->userData.pointer = reinterpret_cast<uintptr_t>(static_cast<physics::BodyOwner*>(this));
  bodyFlags.groupID = group;
  body = engine->world->CreateBody(def.get());
  if (!shapeList.empty()) {
    addShapeFixtures(shapeList, GameModel::TERRAIN_ID, false);
  } else if (shape) {
    addShapeFixtures({shape}, GameModel::INHERIT_ID, isSensor);
  }
  bodyDef = def;
}

void Actor::addShapeFixtures(const std::vector<std::shared_ptr<b2Shape>>& shapes, int group, bool isSensor) {
  for (const auto& s : shapes) {
    if (!s) continue;
    b2FixtureDef fd;
    fd.shape = s.get();
    fd.friction = 1;
    fd.restitution = 0;
    fd.density = 0.1f;
    fd.isSensor = isSensor;
    createFixture(fd, group);
  }
}

void Actor::initFromBody(const std::shared_ptr<B2BodyDef>& definition) {
  if (!engine || !engine->world || !definition) return;
  // The type's definition is shared by every actor of the type: each body gets its own copy.
  bodyDef = std::make_shared<B2BodyDef>(*definition);
  bodyDef->userData.pointer = reinterpret_cast<uintptr_t>(static_cast<physics::BodyOwner*>(this));
  bodyDef->allowSleep = false;
  bodyFlags.groupID = groupID;
  // Either source can switch gravity off: the type's definition or an earlier setIgnoreGravity on
  // this actor. The result is kept in bodyFlags, where ignoresGravity reads it once there is a
  // body.
  bodyFlags.ignoreGravity = definition->ignoreGravity || ignoreGravity;
  body = engine->world->CreateBody(bodyDef.get());
  if (bodyFlags.ignoreGravity) body->SetGravityScale(0);
}

void Actor::addRectangularShape(double x, double y, double w, double h) {
  if (physicsMode != 0 || !body) return;
  // x and y count from the frame's top left corner, while the fixture is placed from its centre
  // and offset. With cacheWidth 33 and no offset, x 0 becomes 0 - floor(16.5) = -16 before
  // conversion.
  const double x0 = Engine::toPhysicalUnits(x - std::floor(0.5 * cacheWidth) - currOffsetX);
  const double y0 = Engine::toPhysicalUnits(y - std::floor(0.5 * cacheHeight) - currOffsetY);
  const double w1 = Engine::toPhysicalUnits(w), h1 = Engine::toPhysicalUnits(h);
  const b2Vec2 pts[4] = {vec(x0, y0), vec(x0 + w1, y0), vec(x0 + w1, y0 + h1), vec(x0, y0 + h1)};
  b2PolygonShape poly;
  poly.Set(pts, 4);
  b2FixtureDef fd;
  fd.shape = &poly;
  fd.density = 1;
  createFixture(fd, GameModel::INHERIT_ID);
}

// The centre is taken as it comes, relative to the body's own origin, without the shift by half
// the frame that addRectangularShape makes.
void Actor::addCircularShape(double x, double y, double r) {
  if (physicsMode != 0 || !body) return;
  b2CircleShape c;
  c.m_radius = static_cast<float>(Engine::toPhysicalUnits(r));
  c.m_p = vec(Engine::toPhysicalUnits(x), Engine::toPhysicalUnits(y));
  b2FixtureDef fd;
  fd.shape = &c;
  fd.density = 1;
  createFixture(fd, GameModel::INHERIT_ID);
}

// Shifts and converts as addRectangularShape does, so a list built here can go straight to
// addPolygonalShape, which converts nothing itself.
void Actor::addVertex(std::vector<b2Vec2>& vertices, double x, double y) const {
  vertices.push_back(vec(Engine::toPhysicalUnits(x - std::floor(0.5 * cacheWidth) - currOffsetX),
                         Engine::toPhysicalUnits(y - std::floor(0.5 * cacheHeight) - currOffsetY)));
}

void Actor::addPolygonalShape(const std::vector<b2Vec2>& vertices) {
  // Fewer than three points enclose no area and are ignored. More than one Box2D polygon can hold
  // are split by createFixture, so one call may add several fixtures.
  if (physicsMode != 0 || !body || vertices.size() < 3) return;
  B2PolygonShape poly(vertices);
  b2FixtureDef fd;
  fd.shape = &poly;
  fd.density = 1;
  createFixture(fd, GameModel::INHERIT_ID);
}

b2Fixture* Actor::getLastCreatedFixture() const {
  if (physicsMode != 0 || !body) return nullptr;
  // Box2D puts a new fixture at the head of the list, so the head is the newest.
  return body->GetFixtureList();
}

// Scales are absolute: shapes are multiplied by the new scale over the remembered one, so going
// from 2 to 3 multiplies by 1.5 and repeating a scale changes nothing. The remembered scales are
// divisors and must not be 0.
void Actor::scaleBody(double scaleX, double scaleY) {
  if (!body || destroyed) return;
  const b2Vec2 c = body->GetLocalCenter();
  for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
    b2Shape* s = f->GetShape();
    if (s->GetType() == b2Shape::e_circle) {
      auto* circle = static_cast<b2CircleShape*>(s);
      const double fx = scaleX / bodyScaleX, fy = scaleY / bodyScaleY;
      const b2Vec2 d = circle->m_p - c;
      circle->m_p = c + vec(d.x * fx, d.y * fy);
      circle->m_radius = static_cast<float>(circle->m_radius * std::abs(fx));
    } else if (s->GetType() == b2Shape::e_polygon) {
      auto* poly = static_cast<b2PolygonShape*>(s);
      // A side flips only if the sign changes: from 1 to -2, a point 3 to the right of c goes to
      // -1 * 3 * 2 = -6.
      const bool flipX = (bodyScaleX > 0) != (scaleX > 0);
      const bool flipY = (bodyScaleY > 0) != (scaleY > 0);
      const double sx = flipX ? -1 : 1, sy = flipY ? -1 : 1;
      std::vector<b2Vec2> pts;
      for (int i = 0; i < poly->m_count; ++i) {
        const b2Vec2 d = poly->m_vertices[i] - c;
        pts.push_back(c + vec(sx * d.x * std::abs(scaleX) / std::abs(bodyScaleX),
                              sy * d.y * std::abs(scaleY) / std::abs(bodyScaleY)));
      }
      // One flip mirrors the outline and turns its winding round, so the order is reversed to
      // match; two flips are a half turn and keep it.
      if (flipX != flipY) std::reverse(pts.begin(), pts.end());
      poly->Set(pts.data(), static_cast<int32>(pts.size()));
    }
  }
  bodyScaleX = scaleX;
  bodyScaleY = scaleY;
}

// Measures from the frame's centre to a side of the last checked hitbox. With cacheWidth 32 and a
// hitbox at x 4, 20 wide, the positive side gives 4 + 20 - 16 = 8 and the other 16 - 4 = 12.
// Without one, half the frame stands in.
double Actor::adjustByWidth(bool positiveSide) const {
  auto* h = _mask ? dynamic_cast<const Hitbox*>(_mask->lastCheckedMask) : nullptr;
  if (!h || h->kind() != Mask::Kind::Hitbox) return 0.5 * cacheWidth;
  return positiveSide ? h->get_x() + h->get_width() - 0.5 * cacheWidth : 0.5 * cacheWidth - h->get_x();
}

double Actor::adjustByHeight(bool positiveSide) const {
  auto* h = _mask ? dynamic_cast<const Hitbox*>(_mask->lastCheckedMask) : nullptr;
  if (!h || h->kind() != Mask::Kind::Hitbox) return 0.5 * cacheHeight;
  return positiveSide ? h->get_y() + h->get_height() - 0.5 * cacheHeight : 0.5 * cacheHeight - h->get_y();
}

// ---- properties ----

double Actor::getPhysicsWidth() const { return cacheWidth / Engine::physicsScale; }
double Actor::getPhysicsHeight() const { return cacheHeight / Engine::physicsScale; }

void Actor::disableRotation() {
  if (physicsMode == 0) {
    if (body) body->SetFixedRotation(true);
  } else {
    fixedRotation = true;
  }
}
void Actor::enableRotation() {
  if (physicsMode == 0) {
    if (body) body->SetFixedRotation(false);
  } else {
    fixedRotation = false;
  }
}
// The field is set in all modes, so a call made before the body exists still counts when
// initFromBody runs.
void Actor::setIgnoreGravity(bool b) {
  ignoreGravity = b;
  if (physicsMode == 0 && body) {
    bodyFlags.ignoreGravity = b;
    body->SetGravityScale(b ? 0.0f : 1.0f);
  }
}
bool Actor::ignoresGravity() const {
  if (physicsMode == 0 && body) return bodyFlags.ignoreGravity;
  return ignoreGravity;
}
// Reads the newest fixture alone, while setFriction writes to each one.
double Actor::getFriction() const {
  if (physicsMode != 0 || !body || !body->GetFixtureList()) return 0;
  return body->GetFixtureList()->GetFriction();
}
double Actor::getBounciness() const {
  if (physicsMode != 0 || !body || !body->GetFixtureList()) return 0;
  return body->GetFixtureList()->GetRestitution();
}
void Actor::setFriction(double f) {
  if (physicsMode != 0 || !body) return;
  for (b2Fixture* x = body->GetFixtureList(); x; x = x->GetNext()) x->SetFriction(static_cast<float>(f));
}
void Actor::setBounciness(double r) {
  if (physicsMode != 0 || !body) return;
  for (b2Fixture* x = body->GetFixtureList(); x; x = x->GetNext()) x->SetRestitution(static_cast<float>(r));
}
// Without a mass record of its own (a body made from a shape), the body's computed mass stands in.
double Actor::getMass() const {
  if (physicsMode != 0 || !body) return 0;
  return md ? md->mass : body->GetMass();
}
double Actor::getAngularMass() const {
  if (physicsMode != 0 || !body) return 0;
  return md ? md->I : body->GetInertia();
}
void Actor::setMass(double m) {
  if (physicsMode != 0 || !body) return;
  // The record starts from the body's present data, so setting the mass keeps the centre and the
  // inertia. switchAnimation applies it again after making new fixtures.
  if (!md) {
    b2MassData d;
    body->GetMassData(&d);
    md = d;
  }
  md->mass = static_cast<float>(m);
  body->SetMassData(&*md);
}
void Actor::setAngularMass(double i) {
  if (physicsMode != 0 || !body) return;
  if (!md) {
    b2MassData d;
    body->GetMassData(&d);
    md = d;
  }
  md->I = static_cast<float>(i);
  body->SetMassData(&*md);
}
double Actor::getLinearDamping() const { return physicsMode == 0 && body ? body->GetLinearDamping() : 0; }
double Actor::getAngularDamping() const { return physicsMode == 0 && body ? body->GetAngularDamping() : 0; }
void Actor::setLinearDamping(double d) {
  if (physicsMode == 0 && body) body->SetLinearDamping(static_cast<float>(d));
}
void Actor::setAngularDamping(double d) {
  if (physicsMode == 0 && body) body->SetAngularDamping(static_cast<float>(d));
}

// ---- contact bookkeeping ----

void Actor::addContact(b2Contact* contact, int key) {
  if (!contacts) return;
  contacts->set(key, contact);
  ++contactCount;
  // An old collision record under this key goes, so that handleCollisions builds a fresh one with
  // new sides for this contact.
  if (collisions && collisions->has(key)) {
    collisions->remove(key);
    --collisionsCount;
  }
}

void Actor::removeContact(b2Contact* contact, int key) {
  // The record goes with its contact, and the count with the record, or the second pass of
  // handleCollisions would go on reporting a pair that has parted.
  if (collisions && collisions->has(key)) {
    collisions->remove(key);
    --collisionsCount;
  }
  if (contacts) {
    b2Contact** held = contacts->find(key);
    // Only the entry of this very contact goes (keys are unique while contacts live; this is the guard).
    if (held && *held == contact) {
      contacts->remove(key);
      --contactCount;
    }
  }
}

// Region contacts have a table of their own and no count, so handleCollisions doesn't turn them
// into records.
void Actor::addRegionContact(b2Contact* contact, int key) {
  if (regionContacts) regionContacts->set(key, contact);
}

void Actor::removeRegionContact(b2Contact* contact, int key) {
  if (!regionContacts) return;
  b2Contact** held = regionContacts->find(key);
  if (held && *held == contact) regionContacts->remove(key);
}

void Actor::endBodyContacts() {
  if (!body) return;
  // Gathering the contacts first keeps the listener's work from disturbing the walk. Contacts
  // whose boxes merely overlap are taken in too.
  std::vector<b2Contact*> touching;
  for (b2ContactEdge* e = body->GetContactList(); e; e = e->next) touching.push_back(e->contact);
  for (b2Contact* c : touching) physics::B2ContactListener::b2_defaultListener.endContact(c);
}

// ---- collision records from contacts ----

namespace {
// One manifold serves the actors in turn, so its contents hold only until the next
// GetWorldManifold. A contact without points leaves the old contents in place.
b2WorldManifold& sharedManifold() {
  static b2WorldManifold m;
  return m;
}
}  // namespace

// Works in two passes: first the contacts are turned into new or refreshed records, then the
// records go to the listeners and the engine.
void Actor::handleCollisions() {
  if (!contacts || !collisions) return;
  b2WorldManifold& manifold = sharedManifold();
  if (contactCount > 0) {
    contacts->forEach([&](int key, b2Contact* const& c) {
      if (!c || !collisions) return;
      b2Fixture* fa = c->GetFixtureA();
      b2Fixture* fb = c->GetFixtureB();
      const bool haveManifold = c->GetManifold()->pointCount > 0;
      // A contact without points (a sensor, boxes that overlap without touching) gives no points and no sides.
      if (haveManifold) c->GetWorldManifold(&manifold);
      const int n = haveManifold ? c->GetManifold()->pointCount : 0;
      if (CollisionPtr* known = collisions->find(key)) {
        auto& r = **known;
        // A contact already on record gets a new list of points, while its sides and kinds stay as
        // they were when the record was made.
        r.points = rt::newList();
        for (int i = 0; i < n; ++i) {
          const b2Vec2 p = manifold.points[i];
          if (p.x == 0 || p.y == 0) continue;
          r.points->push(rt::Value(std::make_shared<CollisionPoint>(p.x, p.y, manifold.normal.x, manifold.normal.y)));
        }
        return;
      }
      Actor* a = fixtureActor(*fa);
      Actor* b = fixtureActor(*fb);
      if (!a || !b) return;
      // Box2D decides which body is A, so this actor may be either one; actorA and actorB keep
      // Box2D's order.
      const bool thisIsA = a == this;
      Actor* other = thisIsA ? b : a;
      auto r = std::make_shared<Collision>();
      r->thisActor = std::static_pointer_cast<Actor>(weak_from_this().lock());
      r->otherActor = std::static_pointer_cast<Actor>(other->weak_from_this().lock());
      r->thisShape = thisIsA ? fa : fb;
      r->otherShape = thisIsA ? fb : fa;
      r->actorA = std::static_pointer_cast<Actor>(a->weak_from_this().lock());
      r->actorB = std::static_pointer_cast<Actor>(b->weak_from_this().lock());
      if (!r->thisActor || !r->otherActor) return;  // an actor outside the engine's handles records nothing
      collisions->set(key, r);
      ++collisionsCount;
      b2Body* thisBody = body;
      b2Body* otherBody = other->body;
      b2Body* bodyA = fa->GetBody();
      b2Body* bodyB = fb->GetBody();
      for (int i = 0; i < n; ++i) {
        const b2Vec2 p = manifold.points[i];
        if (p.x == 0 || p.y == 0) continue;
        const double nx = manifold.normal.x, ny = manifold.normal.y;
        r->points->push(rt::Value(std::make_shared<CollisionPoint>(p.x, p.y, nx, ny)));
        // The normal points from A to B and y grows downward. With this body as A and a normal of
        // (0, 1), the other lies below: thisFromBottom is set, and otherFromTop for B. Over
        // several points the sides add up.
        if (bodyA == thisBody) {
          r->thisFromBottom |= ny > 0;
          r->thisFromTop |= ny < 0;
          r->thisFromLeft |= nx < 0;
          r->thisFromRight |= nx > 0;
        } else if (bodyB == thisBody) {
          r->thisFromBottom |= ny < 0;
          r->thisFromTop |= ny > 0;
          r->thisFromLeft |= nx > 0;
          r->thisFromRight |= nx < 0;
        }
        if (bodyA == otherBody) {
          r->otherFromBottom |= ny > 0;
          r->otherFromTop |= ny < 0;
          r->otherFromLeft |= nx < 0;
          r->otherFromRight |= nx > 0;
        } else if (bodyB == otherBody) {
          r->otherFromBottom |= ny < 0;
          r->otherFromTop |= ny > 0;
          r->otherFromLeft |= nx > 0;
          r->otherFromRight |= nx < 0;
        }
        // Set inside the loop, these flags stay at their initial values for a contact without
        // points. Another actor with TERRAIN_ID sets thisCollidedWithTile and leaves
        // thisCollidedWithActor alone.
        r->thisCollidedWithActor |= other->groupID != GameModel::TERRAIN_ID &&
                                    other->groupID != GameModel::REGION_ID && !other->isTerrainRegion;
        r->thisCollidedWithTerrain |= other->isTerrainRegion;
        r->thisCollidedWithTile |= other->groupID == GameModel::TERRAIN_ID;
        r->otherCollidedWithActor |=
            groupID != GameModel::TERRAIN_ID && groupID != GameModel::REGION_ID && !isTerrainRegion;
        r->otherCollidedWithTerrain |= isTerrainRegion;
        r->otherCollidedWithTile |= groupID == GameModel::TERRAIN_ID;
        r->thisCollidedWithSensor |= r->otherShape->IsSensor();
        r->otherCollidedWithSensor |= r->thisShape->IsSensor();
      }
    });
  }
  if (collisionsCount > 0 && collisions) {
    auto table = collisions;  // a listener may destroy this actor
    table->forEach([&](int, const CollisionPtr& r) {
      // Checked for each record, because a listener may have destroyed this actor on an earlier
      // one.
      if (!r || destroyed) return;
      if (!r->thisActor || !r->otherActor || !r->thisActor->handlesCollisions || !r->otherActor->handlesCollisions)
        return;
      if (r->otherActor->destroyed) return;
      lastCollided = r->otherActor;
      const rt::Value v[] = {rt::Value(std::static_pointer_cast<rt::Object>(r))};
      walk(collisionListeners, v);
      // The engine hears of the record after the actor's own listeners, and not if one of them
      // destroyed the actor.
      if (engine && !destroyed) engine->handleCollision(*this, *r);
    });
  }
}

}  // namespace orlinth
