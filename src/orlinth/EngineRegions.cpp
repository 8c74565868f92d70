// Regions, terrain regions and joints of the running scene; the region pass and the physics step of the loop.
#include <algorithm>
#include <cmath>

#include <box2d/b2_circle_shape.h>
#include <box2d/b2_distance_joint.h>
#include <box2d/b2_edge_shape.h>
#include <box2d/b2_polygon_shape.h>
#include <box2d/b2_prismatic_joint.h>
#include <box2d/b2_revolute_joint.h>
#include <box2d/b2_wheel_joint.h>
#include <box2d/b2_world.h>

#include "orlinth/Engine.h"
#include "orlinth/behavior/Script.h"
#include "orlinth/models/GameModel.h"
#include "orlinth/models/Region.h"
#include "orlinth/models/Scene.h"
#include "orlinth/models/Terrain.h"
#include "orlinth/models/actor/Group.h"
#include "orlinth/models/scene/SceneShapes.h"
#include "physics/PhysicsWorld.h"
#include "runtime/Trace.h"

namespace orlinth {

namespace {
// Creators take pixels, divide them by physicsScale, build a Box2D shape and wrap it in a region
// that goes into an engine table under its ID; the scene builders feed records through the same
// add methods and keep the records' IDs. A region ID of -1 means not yet numbered and is replaced
// by one above the highest in use. Joints belong to the Box2D world: tables.joints holds plain
// pointers and each joint carries its ID in its user data, so the two must agree. Joint creators
// return null while the world is locked inside a step.
b2Vec2 vec(double x, double y) { return b2Vec2(static_cast<float>(x), static_cast<float>(y)); }
}  // namespace

// ---- regions ----

std::shared_ptr<Region> Engine::createRegion(double x, double y, const std::shared_ptr<b2Shape>& shape, bool offset) {
  auto region = Region::create(this, x, y, {shape}, std::nullopt);
  if (offset) {
    // The incoming x and y are the corner in physics units, while a region is placed by its centre
    // in pixels. With a physicsScale of 10, x = 10 and a regionWidth of 40 the centre goes to 10 *
    // 10 + 20 = 120.
    region->setX(x * physicsScale + region->regionWidth / 2);
    region->setY(y * physicsScale + region->regionHeight / 2);
  }
  addRegion(region);
  return region;
}

std::shared_ptr<Region> Engine::createBoxRegion(double x, double y, double w, double h) {
  x /= physicsScale;
  y /= physicsScale;
  w /= physicsScale;
  h /= physicsScale;
  if (!NO_PHYSICS) {
    auto box = std::make_shared<b2PolygonShape>();
    // SetAsBox wants half extents: 40 pixels at a physicsScale of 10 are 4 units, passed as 2.
    box->SetAsBox(static_cast<float>(w / 2), static_cast<float>(h / 2));
    return createRegion(x, y, box, true);
  }
  // Without physics the bounds are in pixels (the region is measured in pixels).
  auto region = Region::create(this, x, y, {}, platform::Rectangle(0, 0, w * physicsScale, h * physicsScale));
  addRegion(region);
  return region;
}

// x and y are the corner of the square around the circle, not its centre, because createRegion
// then shifts the region by half its size.
std::shared_ptr<Region> Engine::createCircularRegion(double x, double y, double r) {
  x /= physicsScale;
  y /= physicsScale;
  r /= physicsScale;
  if (!NO_PHYSICS) {
    auto circle = std::make_shared<b2CircleShape>();
    circle->m_radius = static_cast<float>(r);
    return createRegion(x, y, circle, true);
  }
  auto region = Region::create(this, x, y, {}, platform::Rectangle(0, 0, 2 * r * physicsScale, 2 * r * physicsScale));
  addRegion(region);
  return region;
}

// An ID other than -1 is kept and used as the table key, so a caller with its own number must set
// it before this call.
void Engine::addRegion(const std::shared_ptr<Region>& region) {
  if (!region || !tables.regions) return;
  if (region->ID == -1) region->ID = nextRegionID();
  tables.regions->set(region->ID, region);
  if (NO_PHYSICS && tables.groups) {
    auto it = tables.groups->find(GameModel::REGION_ID);
    if (it != tables.groups->end() && it->second) it->second->addChild(region);
  }
}

// An unknown ID does nothing. The local pointer keeps the region alive after it leaves the table,
// so destroy and the group removal still have an object to work on.
void Engine::removeRegion(int id) {
  auto region = getRegion(id);
  if (!region) return;
  tables.regions->remove(id);
  region->destroy();
  if (NO_PHYSICS && tables.groups) {
    auto it = tables.groups->find(GameModel::REGION_ID);
    if (it != tables.groups->end() && it->second) it->second->removeChild(region);
  }
}

std::shared_ptr<Region> Engine::getRegion(int id) const { return tables.regions ? tables.regions->get(id) : nullptr; }

// The pointer is compared as well as the ID, because nextRegionID can give a removed region's
// number to a new one. The ID is read through the pointer, so it must still refer to a live
// object.
bool Engine::isInRegion(Actor* actor, Region* region) const {
  if (region && tables.regions && tables.regions->get(region->getID()).get() == region) return region->containsActor(actor);
  rt::trace("Region does not exist.");
  return false;
}

// Starting at -1 makes an empty table yield 0. Gaps are not filled: IDs 0, 2 and 5 give 6, and
// once 5 is removed the next is 3.
int Engine::nextRegionID() const {
  int best = -1;
  if (tables.regions)
    for (const auto& r : tables.regions->values())
      if (r) best = std::max(best, r->ID);
  return best + 1;
}

void Engine::updateRegions() {
  if (!tables.regions) return;
  tables.regions->forEach([&](int, const std::shared_ptr<Region>& r) {
    if (r) r->innerUpdate(STEP_SIZE, false);
  });
}

// ---- terrain regions ----

std::shared_ptr<Terrain> Engine::createTerrainRegion(double x, double y, const std::shared_ptr<b2Shape>& shape,
                                                     bool offset, int groupID) {
  auto t = Terrain::create(this, x, y, {shape}, groupID, 0);
  if (offset) {
    t->setX(x * physicsScale + t->regionWidth / 2);
    t->setY(y * physicsScale + t->regionHeight / 2);
  }
  addTerrainRegion(t);
  return t;
}

std::shared_ptr<Terrain> Engine::createBoxTerrainRegion(double x, double y, double w, double h, int groupID) {
  x /= physicsScale;
  y /= physicsScale;
  w /= physicsScale;
  h /= physicsScale;
  auto box = std::make_shared<b2PolygonShape>();
  box->SetAsBox(static_cast<float>(w / 2), static_cast<float>(h / 2));
  return createTerrainRegion(x, y, box, true, groupID);
}

std::shared_ptr<Terrain> Engine::createCircularTerrainRegion(double x, double y, double r, int groupID) {
  x /= physicsScale;
  y /= physicsScale;
  r /= physicsScale;
  auto circle = std::make_shared<b2CircleShape>();
  circle->m_radius = static_cast<float>(r);
  return createTerrainRegion(x, y, circle, true, groupID);
}

void Engine::addTerrainRegion(const std::shared_ptr<Terrain>& terrain) {
  if (!terrain || !tables.terrainRegions) return;
  if (terrain->ID == -1) terrain->ID = nextTerrainRegionID();
  (*tables.terrainRegions)[terrain->ID] = terrain;
}

void Engine::removeTerrainRegion(int id) {
  auto t = getTerrainRegion(id);
  if (!t) return;
  // Erased before destroy, so a lookup made meanwhile no longer finds it; t keeps the object alive
  // until the end.
  tables.terrainRegions->erase(id);
  t->destroy();
}

std::shared_ptr<Terrain> Engine::getTerrainRegion(int id) const {
  if (!tables.terrainRegions) return nullptr;
  auto it = tables.terrainRegions->find(id);
  return it == tables.terrainRegions->end() ? nullptr : it->second;
}

int Engine::nextTerrainRegionID() const {
  int best = -1;
  if (tables.terrainRegions)
    for (const auto& [id, t] : *tables.terrainRegions)
      if (t) best = std::max(best, t->ID);
  return best + 1;
}

// ---- the scene record's regions, terrain regions and outlines ----

void Engine::createSceneRegions() {
  if (!scene || !scene->regions) return;
  for (const auto& [id, def] : *scene->regions) {
    if (!def) continue;
    auto region = Region::create(this, def->x, def->y, def->shapes, def->simpleBounds);
    if (region->view) region->view->setName(def->name);
    // With physics the record's corner, in physics units, becomes a centre in pixels; without it
    // the position given to Region::create stands.
    if (!NO_PHYSICS) {
      region->setX(def->x * physicsScale + region->regionWidth / 2);
      region->setY(def->y * physicsScale + region->regionHeight / 2);
    }
    // Must be set before addRegion, which numbers a region itself when it finds -1.
    region->ID = def->ID;
    addRegion(region);
  }
}

void Engine::createSceneTerrainRegions() {
  if (!scene || !scene->terrainRegions || NO_PHYSICS) return;
  for (const auto& [id, def] : *scene->terrainRegions) {
    if (!def) continue;
    auto t = Terrain::create(this, def->x, def->y, def->shapes, def->groupID, def->fillColor);
    if (t->view) t->view->setName(def->name);
    t->setX(def->x * physicsScale + t->regionWidth / 2);
    t->setY(def->y * physicsScale + t->regionHeight / 2);
    t->ID = def->ID;
    addTerrainRegion(t);
  }
}

// Gives each outline record an invisible, stationary actor that carries its collision shapes. It
// uses the world, the Terrain group and the top layer, so initPhysics, makeGroups and initLayers
// have to run first.
void Engine::createSceneTerrain() {
  if (!scene || !scene->wireframes || NO_PHYSICS || !world) return;
  for (const auto& w : *scene->wireframes) {
    if (!w) continue;
    ActorArgs a;
    a.engine = this;
    a.ID = 100000000;  // the id of actors the engine does not number
    a.groupID = GameModel::TERRAIN_ID;
    a.x = w->x;
    a.y = w->y;
    a.layerID = getTopLayer();
    a.width = static_cast<int>(w->width);
    a.height = static_cast<int>(w->height);
    a.behaviorValues = rt::newMap();
    a.isStationary = true;
    // Outline edges collide from both sides.
    for (const auto& s : w->shape) {
      if (auto* edge = dynamic_cast<b2EdgeShape*>(s.get())) edge->SetTwoSided(edge->m_vertex1, edge->m_vertex2);
      a.shapeList.push_back(s);
    }
    auto terrain = Actor::create(a);
    if (!terrain) continue;
    // Not a typed actor: type -1 keeps its contacts from type 0's listeners. The Terrain group holds it for the
    // scene; no actor table of the engine does.
    terrain->typeID = -1;
    if (terrain->view) {
      terrain->view->setName("Terrain");
      terrain->view->setVisible(false);
    }
    terrain->alwaysSimulate = true;
    // Places the body directly in physics units and unrotated, whatever position Actor::create
    // derived from a.x and a.y.
    if (terrain->body) terrain->body->SetTransform(vec(w->x, w->y), 0);
    if (GroupPtr group = getGroup(GameModel::TERRAIN_ID)) group->addChild(terrain);
  }
}

// ---- joints ----

int Engine::jointID(const b2Joint* joint) {
  if (!joint) return -1;
  // The user data holds the ID plus one, because Box2D starts it at zero and zero has to mean "no
  // ID": a stored 1 is joint 0, a stored 6 is joint 5.
  const uintptr_t p = const_cast<b2Joint*>(joint)->GetUserData().pointer;
  return p == 0 ? -1 : static_cast<int>(p - 1);
}

namespace {
void setJointID(b2Joint* joint, int id) { joint->GetUserData().pointer = static_cast<uintptr_t>(id) + 1; }

// Box2D puts a static body's centre of mass at its origin, so for one owned by an actor the middle
// is worked out from half the actor's physics size. A static body without an actor falls through
// to its origin.
b2Vec2 anchorOf(b2Body* body) {
  if (body->GetType() == b2_staticBody) {
    if (Actor* owner = bodyActor(*body))
      return body->GetWorldPoint(vec(owner->getPhysicsWidth() / 2, owner->getPhysicsHeight() / 2));
  }
  return body->GetWorldCenter();
}
}  // namespace

// The ID is read from the joint itself, so the table must hold live joints only.
int Engine::nextJointID() const {
  int best = -1;
  if (tables.joints)
    for (const auto& [id, j] : *tables.joints)
      if (j) best = std::max(best, jointID(j));
  return best + 1;
}

void Engine::addJoint(b2Joint* joint) {
  if (!joint || !tables.joints) return;
  const int id = nextJointID();
  setJointID(joint, id);
  (*tables.joints)[id] = joint;
}

b2Joint* Engine::getJoint(int id) const {
  if (!tables.joints) return nullptr;
  auto it = tables.joints->find(id);
  return it == tables.joints->end() ? nullptr : it->second;
}

void Engine::destroyJoint(b2Joint* joint) {
  if (!joint) return;
  if (Script::lastCreatedJoint == joint) Script::lastCreatedJoint = nullptr;
  // The key is read out of the joint, so the entry has to go before DestroyJoint frees it.
  if (tables.joints) tables.joints->erase(jointID(joint));
  if (world && !world->IsLocked()) world->DestroyJoint(joint);
}

namespace {
// With id -1 the joint gets the next number. A given ID claims its slot, and a different joint
// already there is destroyed first, so one ID names one joint.
b2Joint* registerJoint(Engine& e, b2Joint* joint, int id) {
  if (!joint) return nullptr;
  if (id == -1) {
    e.addJoint(joint);
  } else if (e.tables.joints) {
    auto it = e.tables.joints->find(id);
    if (it != e.tables.joints->end() && it->second && it->second != joint && e.world) e.world->DestroyJoint(it->second);
    setJointID(joint, id);
    (*e.tables.joints)[id] = joint;
  }
  return joint;
}
}  // namespace

// Links the two anchorOf points, taking their distance at creation as the joint's length. Box2D
// does not allow joints to be made during a step, so callers must expect null.
b2Joint* Engine::createStickJoint(b2Body* one, b2Body* two, int id, bool collide, double damping, double frequency) {
  if (!world || !one || !two || world->IsLocked()) return nullptr;
  b2DistanceJointDef def;
  def.Initialize(one, two, anchorOf(one), anchorOf(two));
  def.collideConnected = collide;
  // Box2D 2.4 takes a spring stiffness and damping: from the frequency and damping ratio of the older API.
  float stiffness = 0, dampingCoeff = 0;
  // Frequency 0 leaves the stiffness at 0, a rigid joint. Otherwise the bodies' masses count: two
  // bodies of mass 2 have a combined mass of 1, so frequency 1 and damping ratio 0.5 give a
  // stiffness of (2 * pi)^2, about 39.5, and a damping of 2 * 0.5 * 2 * pi, about 6.28.
  if (frequency > 0)
    b2LinearStiffness(stiffness, dampingCoeff, static_cast<float>(frequency), static_cast<float>(damping), one, two);
  def.stiffness = stiffness;
  def.damping = dampingCoeff;
  return registerJoint(*this, world->CreateJoint(&def), id);
}

b2Joint* Engine::createCustomStickJoint(b2Body* one, double x1, double y1, b2Body* two, double x2, double y2) {
  if (!world || !one || !two || world->IsLocked()) return nullptr;
  b2DistanceJointDef def;
  // Each pair is a pixel offset in its own body's frame, so it follows that body's rotation before
  // the length is measured.
  def.Initialize(one, two, one->GetWorldPoint(vec(toPhysicalUnits(x1), toPhysicalUnits(y1))),
                 two->GetWorldPoint(vec(toPhysicalUnits(x2), toPhysicalUnits(y2))));
  return registerJoint(*this, world->CreateJoint(&def), -1);
}

b2Joint* Engine::createHingeJoint(b2Body* one, b2Body* two, std::optional<b2Vec2> anchor, int id, bool collide,
                                  bool limit, bool motor, double lower, double upper, double torque, double speed) {
  if (!world || !one || world->IsLocked()) return nullptr;
  if (!two) two = physics::groundBody(*world);
  b2RevoluteJointDef def;
  def.bodyA = one;
  def.bodyB = two;
  // A given anchor is in pixels relative to the first body; the fallback, its centre of mass, is
  // already in physics units.
  def.localAnchorA = anchor ? vec(toPhysicalUnits(anchor->x), toPhysicalUnits(anchor->y)) : one->GetLocalCenter();
  // The same world point seen from the second body, so the anchors coincide at creation and the
  // solver has no gap to close.
  def.localAnchorB = two->GetLocalPoint(one->GetWorldPoint(def.localAnchorA));
  def.collideConnected = collide;
  def.enableLimit = limit;
  def.enableMotor = motor;
  def.lowerAngle = static_cast<float>(lower);
  def.upperAngle = static_cast<float>(upper);
  def.maxMotorTorque = static_cast<float>(torque);
  def.motorSpeed = static_cast<float>(speed);
  // Zero makes the joint angle the second body's angle minus the first's, in radians, so the
  // limits do not count from the pose at creation: a second body at 0.5 against a first at 0
  // starts at 0.5.
  def.referenceAngle = 0;
  return registerJoint(*this, world->CreateJoint(&def), id);
}

b2Joint* Engine::createSlidingJoint(b2Body* one, b2Body* two, std::optional<b2Vec2> axis, int id, bool collide,
                                    bool limit, bool motor, double lower, double upper, double force, double speed) {
  if (!world || !one || world->IsLocked()) return nullptr;
  if (!two) two = physics::groundBody(*world);
  b2Vec2 a = axis ? *axis : b2Vec2(1, 0);
  a.Normalize();
  // The line joint of older Box2D (point on a line fixed in the first body, free rotation, translation limits and
  // a translation motor) is, in 2.4, the wheel joint with its spring off; the wheel joint's motor turns instead of
  // sliding, so a joint with its motor on becomes a prismatic joint (the same line, limits and a sliding motor,
  // but the rotation held).
  const b2Vec2 anchor = anchorOf(one);
  b2Joint* joint = nullptr;
  if (motor) {
    b2PrismaticJointDef def;
    def.Initialize(one, two, anchor, a);
    def.collideConnected = collide;
    def.enableLimit = limit;
    def.enableMotor = true;
    // Limits and motor speed are divided by 10, so a lower limit of -50 becomes -5 units; the
    // force goes in unscaled.
    def.lowerTranslation = static_cast<float>(lower / 10);
    def.upperTranslation = static_cast<float>(upper / 10);
    def.maxMotorForce = static_cast<float>(force);
    def.motorSpeed = static_cast<float>(speed / 10);
    joint = world->CreateJoint(&def);
  } else {
    b2WheelJointDef def;
    def.Initialize(one, two, anchor, a);
    def.stiffness = 0;
    def.damping = 0;
    def.collideConnected = collide;
    def.enableLimit = limit;
    def.enableMotor = false;
    def.lowerTranslation = static_cast<float>(lower / 10);
    def.upperTranslation = static_cast<float>(upper / 10);
    joint = world->CreateJoint(&def);
  }
  return registerJoint(*this, joint, id);
}

void Engine::createSceneJoints() {
  // Records name actors by ID, so the actors must exist already; loadScene calls loadActors before
  // loadJoints.
  if (!scene || !scene->joints || !world || !tables.allActors) return;
  for (const auto& [id, def] : *scene->joints) {
    if (!def) continue;
    ActorPtr a1 = getActor(def->actor1);
    if (!a1 || !a1->body) continue;
    // A second actor of -1 holds the joint to the world's ground body.
    b2Body* b2 = nullptr;
    if (def->actor2 == -1) {
      b2 = physics::groundBody(*world);
    } else if (ActorPtr a2 = getActor(def->actor2)) {
      // If the second actor is not found, b2 stays null: a stick joint is skipped, while the hinge
      // and sliding creators use the ground body.
      b2 = a2->body;
    }
    switch (def->type) {
      case e_distanceJoint:
        // The file's damping and frequency are not handed on: a scene stick joint is rigid.
        if (b2) createStickJoint(a1->body, b2, def->ID, def->collideConnected);
        break;
      case e_revoluteJoint: {
        // The anchor is the first body's centre in pixels; the editor's motor speed turns the other way.
        b2Vec2 centre = a1->body->GetLocalCenter();
        centre *= static_cast<float>(physicsScale);
        createHingeJoint(a1->body, b2, centre, def->ID, def->collideConnected, def->enableLimit, def->enableMotor,
                         def->lower, def->upper, def->maxMotorTorque, -def->motorSpeed);
        break;
      }
      // The record's type does not pick the Box2D joint here; createSlidingJoint decides by
      // whether the motor is on.
      case e_prismaticJoint:
      case e_wheelJoint:
        createSlidingJoint(a1->body, b2, def->localAxisA, def->ID, def->collideConnected, def->enableLimit,
                           def->enableMotor, def->lower, def->upper, def->maxMotorForce, def->motorSpeed);
        break;
      default:
        break;
    }
  }
}

// ---- the physics step ----

void Engine::stepPhysics() {
  if (NO_PHYSICS || !world) return;
  // worldGravity is a separate copy, so a change made to it reaches Box2D here, at the next step.
  if (worldGravity && !(*worldGravity == world->GetGravity())) world->SetGravity(*worldGravity);
  // Box2D works in seconds: a STEP_SIZE of 10 milliseconds becomes 0.01.
  physics::step(*world, STEP_SIZE / 1000.0f, ITERATIONS, ITERATIONS, worldScreenBounds);
}

}  // namespace orlinth
