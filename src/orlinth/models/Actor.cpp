/*
 * Builds a scene object, carries it through its life and passes script requests on to its
 * behaviours. The constructor sets up the view, tables, animations and either a Box2D body or a
 * collision mask; behaviours are attached afterwards, once a shared pointer owns the object. From
 * there initScripts starts the scripts, die runs the killed listeners and takes registered
 * listeners back, recycle and revive close one life and open the next, and destroy releases the
 * parts. The flags dying_, dead_ and recycled together decide isAlive. Since destroy leaves many
 * pointers null, the other methods test them before use.
 */
#include "orlinth/models/Actor.h"

#include <cassert>

#include <box2d/b2_contact.h>
#include <box2d/b2_polygon_shape.h>
#include <box2d/b2_world.h>

#include "orlinth/Data.h"
#include "orlinth/Engine.h"
#include "orlinth/behavior/Behavior.h"
#include "orlinth/behavior/BehaviorManager.h"
#include "orlinth/behavior/Field.h"
#include "orlinth/graphics/SheetAnimation.h"
#include "orlinth/models/GameModel.h"
#include "orlinth/models/actor/ActorType.h"
#include "orlinth/models/actor/Group.h"
#include "orlinth/models/actor/Sprite.h"
#include "orlinth/models/collision/Collision.h"
#include "orlinth/models/collision/Hitbox.h"
#include "orlinth/models/collision/Masklist.h"
#include "platform/display/Bitmap.h"
#include "platform/tween/Actuate.h"
#include "runtime/ListenerList.h"

namespace orlinth {

using platform::tween::Actuate;

std::weak_ptr<Actor> Actor::lastCollided;


Actor::Actor(int id, int typeID_, int groupID_) : ID(id), typeID(typeID_), groupID(groupID_) {
  view = std::make_shared<ActorView>(this);
  behaviors = std::make_shared<BehaviorManager>();
  registry = rt::newMap();
  HITBOX = std::make_shared<Mask>();
  set_shape(HITBOX);
  makeListenerLists();
  makeTables();
  bodyFlags.groupID = groupID;
}

Actor::Actor(const ActorArgs& args) : ID(args.ID), typeID(args.typeID), groupID(args.groupID) { construct(args); }

Actor::~Actor() {
  Actuate::stop(this, {}, false, false);
  Actuate::unload(&tweenLoc);
  Actuate::unload(&tweenAngle);
  // The mask and the view are shared and may outlive the actor, so both are detached from it here.
  if (_mask) _mask->assignTo(nullptr);
  if (view) view->actor = nullptr;
}

std::shared_ptr<Actor> Actor::create(const ActorArgs& args) {
  auto actor = std::make_shared<Actor>(args);
  // This has to wait until make_shared returns: inside the constructor weak_from_this is still
  // empty, so self() would hand the behaviours a null value.
  actor->attachBehaviors(args);
  return actor;
}

rt::Value Actor::self() const {
  auto p = std::const_pointer_cast<rt::Object>(weak_from_this().lock());
  return p ? rt::Value(p) : rt::Value();
}

void Actor::makeListenerLists() {
  whenCreatedListeners = rt::newList();
  whenUpdatedListeners = rt::newList();
  whenDrawingListeners = rt::newList();
  whenKilledListeners = rt::newList();
  mouseOverListeners = rt::newList();
  positionListeners = rt::newList();
  collisionListeners = rt::newList();
  positionListenerCount = 0;
  collisionListenerCount = 0;
}

void Actor::makeTables() {
  collisions = std::make_shared<CollisionTable>();
  simpleCollisions = std::make_shared<CollisionTable>();
  contacts = std::make_shared<ContactTable>();
  regionContacts = std::make_shared<ContactTable>();
  contactCount = 0;
  collisionsCount = 0;
}

void Actor::construct(const ActorArgs& args) {
  engine = args.engine;
  int mode = args.physicsMode;
  // Without physics, mode 0 falls back to simple masks; modes 1 and 2 stay as they are.
  if (Engine::NO_PHYSICS && mode == 0) mode = 1;
  physicsMode = mode;
  view = std::make_shared<ActorView>(this);
  isRegion = args.kind == ActorArgs::Kind::Region;
  isTerrainRegion = args.kind == ActorArgs::Kind::Terrain;

  HITBOX = std::make_shared<Mask>();
  set_shape(HITBOX);
  MaskPtr shapeMask = args.mask;
  // A region without physics gets a box mask in place of any mask passed in, its size cut to whole
  // pixels (32.9 becomes 32). Setting shapeMask also steers the code below away from making a
  // default box or a body.
  if (isRegion && Engine::NO_PHYSICS) {
    HITBOX = std::make_shared<Hitbox>(static_cast<int>(args.width), static_cast<int>(args.height), 0, 0, false,
                                      GameModel::REGION_ID);
    shapeMask = HITBOX;
    set_shape(HITBOX);
  }

  realX = realY = realAngle = originX = originY = 0;
  realScaleX = realScaleY = 1;
  collidable = true;
  solid = !args.isSensor;
  updateMatrix = true;
  // The arguments are in physics units, so the mask modes scale them for the view. An actor with a
  // sprite is placed again at the end, through setLocation with scaled coordinates.
  if (physicsMode > 0) {
    view->setX(args.x * Engine::physicsScale);
    view->setY(args.y * Engine::physicsScale);
  } else {
    view->setX(args.x);
    view->setY(args.y);
  }
  colX = realX = args.x;
  colY = realY = args.y;
  registry = rt::newMap();
  ignoreGravity = defaultGravity = args.ignoreGravity;
  autoScale = args.autoScale;
  view->setName("Unknown");
  layerID = args.layerID;
  makeListenerLists();

  if (GameModel::instance) {
    auto it = GameModel::instance->groupsCollidesWith.find(groupID);
    // With no entry for the group the optional stays unset, which is not the same as an empty
    // list.
    if (it != GameModel::instance->groupsCollidesWith.end()) groupsToCollideWith = it->second;
  }
  makeTables();
  handlesCollisions = true;
  behaviors = std::make_shared<BehaviorManager>();
  sprite = args.sprite;
  bodyFlags.groupID = groupID;
  bodyFlags.ignoreGravity = ignoreGravity;

  if (sprite) {
    // The registered resources win over the ones passed in. If a lookup finds nothing, or a
    // resource of another class, the cast gives null and the passed sprite or type is kept.
    if (Data::instance) {
      type = std::dynamic_pointer_cast<ActorType>(Data::instance->getResource(typeID));
      if (auto again = std::dynamic_pointer_cast<Sprite>(
              Data::instance->getResource(args.actorType ? args.actorType->spriteID : sprite->ID)))
        sprite = again;
    }
    if (!type) type = args.actorType;
    for (const auto& [id, anim] : sprite->animations) {
      if (!anim) continue;
      // This pointer aims at the vector inside anim but shares ownership of anim itself, so the
      // durations are not copied and the resource lives as long as they are held.
      auto durations = std::shared_ptr<std::vector<int>>(anim, &anim->durations);
      addAnim(anim->animID, anim->animName, anim->imgData, anim->frameCount, anim->framesAcross, anim->framesDown,
              anim->originX, anim->originY, durations, anim->looping, anim, true);
    }
  }
  // Added with or without a sprite, so an actor that has none still gets one animation: a single
  // frame with no image and no shapes.
  addAnim(-1, "recyclingDefault", nullptr, 1, 1, 1, 1, 1, std::make_shared<std::vector<int>>(1, 1000), false,
          nullptr, false);

  std::shared_ptr<b2Shape> shape = args.shape;
  bool bodyMade = false;
  if (args.bodyDef && physicsMode == 0 && engine && engine->world) {
    if (args.bodyDef->bullet) {
      // One bullet body switches continuous physics on for the whole world, not just for itself.
      engine->continuousPhysics = true;
      engine->world->SetContinuousPhysics(true);
    }
    initFromBody(args.bodyDef);
    // SetAsBox takes half sizes, so this fixture is 2 by 2 units. Box2D recomputes a body's mass
    // when a fixture with density is added, so SetMassData must come after createFixture or the
    // definition's mass would be lost. The copy in md keeps those numbers with the actor.
    b2PolygonShape box;
    box.SetAsBox(1, 1);
    b2FixtureDef fd;
    fd.shape = &box;
    fd.density = 0.1f;
    createFixture(fd, GameModel::INHERIT_ID);
    b2MassData m;
    m.mass = static_cast<float>(args.bodyDef->mass);
    m.I = static_cast<float>(args.bodyDef->aMass);
    m.center.SetZero();
    md = m;
    body->SetMassData(&m);
    bodyScaleX = bodyScaleY = 1;
    bodyMade = true;
  } else {
    // The default box is made only if no shape, shape list or mask was given.
    if (!shape && args.shapeList.empty() && !shapeMask) shape = createBox(args.width, args.height);
    // A definition that reaches this branch makes no body; only its bullet flag is kept.
    if (args.bodyDef) continuousCollision = args.bodyDef->bullet;
    bool canRotate = args.canRotate, isSensor = args.isSensor;
    if (isRegion) {
      canRotate = false;
      isSensor = true;
    }
    if (isTerrainRegion) canRotate = false;
    // A mask takes precedence over a body: even in mode 0 no body is made, and the actor counts as
    // terrain.
    if (shapeMask) {
      set_shape(shapeMask);
      isTerrain = true;
    } else if (physicsMode == 0 && engine && engine->world) {
      initBody(groupID, isSensor, args.isStationary, args.isKinematic, canRotate, shape, args.shapeList);
      bodyMade = true;
    }
  }
  (void)bodyMade;

  switchToDefaultAnimation();

  if (sprite) {
    setLocation(args.x * Engine::physicsScale, args.y * Engine::physicsScale);
  } else if (shapeMask) {
    // The one-pixel bitmap at the far corner gives the view content out to the actor's size, and
    // the cached sizes are what getWidth and getHeight return.
    auto placeholder = std::make_shared<platform::Bitmap>(platform::BitmapData::create(1, 1, true, 0));
    placeholder->setX(args.width);
    placeholder->setY(args.height);
    view->addChild(placeholder);
    cacheWidth = args.width;
    cacheHeight = args.height;
  } else if (body) {
    // Box2D works in physics units, so the position goes in unscaled and the angle is kept.
    body->SetTransform(b2Vec2(static_cast<float>(args.x), static_cast<float>(args.y)), body->GetAngle());
  }
}

void Actor::attachBehaviors(const ActorArgs& args) {
  rt::MapPtr values = args.behaviorValues;
  // Values given for this actor replace the type's values as a whole; the two are not merged.
  if (!values && args.actorType) values = args.actorType->behaviorValues;
  if (values && behaviors && Data::instance) Engine::initBehaviors(*behaviors, values, self(), engine, false);
}

// ---- lifecycle ----

void Actor::initScripts() {
  if (destroyed) return;
  // Minimal actors stop here: their behaviours are not initialised and their created listeners do
  // not run.
  if (physicsMode == 2) {
    handlesCollisions = false;
    return;
  }
  handlesCollisions = true;
  if (behaviors) behaviors->initScripts();
  // Created listeners run after the behaviours' initialisation, so they can rely on it.
  if (whenCreatedListeners) walk(whenCreatedListeners, {});
}

void Actor::walk(const rt::ListPtr& list, rt::Args values) {
  if (list) rt::walkListeners(list, values);
}

void Actor::callKilledListeners() {
  // The type and group lists are fetched before any listener runs, so a listener that changes the
  // actor or the engine's table does not change which lists are walked. The actor's own listeners
  // get no arguments, while the other two lists receive the actor.
  rt::ListPtr typeList, groupList;
  if (engine && engine->tables.whenTypeGroupDiesListeners) {
    if (auto t = getType()) typeList = engine->tables.whenTypeGroupDiesListeners->get(rt::Value(t)).asList();
    if (auto g = getGroup()) groupList = engine->tables.whenTypeGroupDiesListeners->get(rt::Value(g)).asList();
  }
  walk(whenKilledListeners, {});
  const rt::Value me[] = {self()};
  if (typeList) walk(typeList, me);
  if (groupList) walk(groupList, me);
}

void Actor::die() {
  if (destroyed || !isAlive()) return;
  // Set before the listeners run, so a killed listener that calls die again returns at once. The
  // listeners are taken back only after they have been called, and the body and view are left for
  // later.
  dying_ = true;
  callKilledListeners();
  removeAllListeners();
}

void Actor::recycle() {
  assert(!recycled && "an actor recycled twice would hand out two generations for one life");
  recycled = true;
  // The actor still does not count as alive, because recycled is now set.
  dying_ = false;
  ++generation_;
}

// The generation stays where recycle put it, so values from the earlier life remain stale.
void Actor::revive() {
  recycled = false;
  dying_ = false;
  dead_ = false;
}

void Actor::destroy() {
  if (destroyed) return;
  // Set first, so a call that comes back here during the release does nothing.
  destroyed = true;
  for (auto& [name, anim] : animationMap)
    if (anim) anim->setVisible(false);
  if (view) view->removeChildren();
  if (body) {
    // The body may already be gone with its world's teardown: only a body still in the engine's world is touched.
    b2World* world = engine && engine->world ? engine->world.get() : nullptr;
    // The search compares pointers and never reads through body, which may already dangle. If it
    // is not found, world becomes null and the Box2D steps below are skipped.
    bool alive = false;
    if (world)
      for (b2Body* b = world->GetBodyList(); b && !alive; b = b->GetNext()) alive = b == body;
    if (!alive) world = nullptr;
    // Contacts must end while the contact tables and fixture records still exist; both are
    // released further down.
    if (world) endBodyContacts();
    if (world && !world->IsLocked()) world->DestroyBody(body);
    else if (world) {
      // Inside a world step the body cannot go; park it until the engine's clean-up destroys it.
      body->GetUserData().pointer = 0;
      // The parked fixtures outlive this call, but their records are freed just below, so each
      // link is cut first.
      for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) physics::setFixtureRecord(*f, nullptr);
    }
    body = nullptr;
  }
  fixtureRecords_.clear();
  cancelTweens();
  // Cleared whichever actor it names, not only when it names this one.
  if (!lastCollided.expired()) lastCollided.reset();
  shapeMap.clear();
  originMap.clear();
  defaultAnim.clear();
  animationMap.clear();
  currAnimation = nullptr;
  sprite = nullptr;
  contacts = nullptr;
  regionContacts = nullptr;
  whenCreatedListeners = whenUpdatedListeners = whenDrawingListeners = whenKilledListeners = nullptr;
  mouseOverListeners = positionListeners = collisionListeners = nullptr;
  allListenerReferences_.clear();
  allListeners_.clear();
  registry = nullptr;
  if (collisions) collisions->clear();
  if (simpleCollisions) simpleCollisions->clear();
  collisions = nullptr;
  simpleCollisions = nullptr;
  contactCount = collisionsCount = positionListenerCount = collisionListenerCount = 0;
  bodyDef = nullptr;
  if (behaviors) behaviors->destroy();
  dead_ = true;
  dying_ = false;
}

// ---- listener book ----

void Actor::resetListeners() {
  // The book and the lists are emptied together. The lists are cleared in place, so others holding
  // the same list see it empty too; whenCreatedListeners is not among them.
  allListeners_.clear();
  allListenerReferences_.clear();
  for (rt::ListPtr* l : {&whenUpdatedListeners, &whenDrawingListeners, &whenKilledListeners, &mouseOverListeners,
                         &positionListeners, &collisionListeners})
    if (*l) (*l)->items.clear();
  positionListenerCount = 0;
  collisionListenerCount = 0;
}

// Only notes that fn was put on the list; adding it to the list is the caller's part. The two
// vectors run in parallel: f and g registered on one list give one reference and, at the same
// index, the pair {f, g}.
void Actor::registerListener(const rt::ListPtr& list, const rt::Value& fn) {
  if (!list || destroyed) return;
  for (size_t i = 0; i < allListenerReferences_.size(); ++i)
    if (allListenerReferences_[i] == list) {
      allListeners_[i].push_back(fn);
      return;
    }
  allListenerReferences_.push_back(list);
  allListeners_.push_back({fn});
}

// Takes out only the functions noted in the book, since a list may also hold other owners'
// listeners. Walking backwards keeps the remaining indexes valid after an erase: removing f from
// [f, g, f] erases index 2, then 0, and leaves [g].
void Actor::removeAllListeners() {
  for (size_t i = 0; i < allListenerReferences_.size(); ++i) {
    auto& items = allListenerReferences_[i]->items;
    for (const rt::Value& fn : allListeners_[i])
      for (size_t j = items.size(); j-- > 0;)
        if (identical(items[j], fn) || items[j] == fn) items.erase(items.begin() + static_cast<std::ptrdiff_t>(j));
  }
  allListenerReferences_.clear();
  allListeners_.clear();
}

// ---- behaviours and values ----

void Actor::addBehavior(const std::shared_ptr<Behavior>& b) {
  if (behaviors && b) behaviors->add(b);
}
bool Actor::hasBehavior(const std::string& name) const { return behaviors && behaviors->hasBehavior(name); }
void Actor::enableBehavior(const std::string& name) {
  if (behaviors) behaviors->enableBehavior(name);
}
void Actor::disableBehavior(const std::string& name) {
  if (behaviors) behaviors->disableBehavior(name);
}
bool Actor::isBehaviorEnabled(const std::string& name) const {
  return behaviors && behaviors->isBehaviorEnabled(name);
}
void Actor::enableAllBehaviors() {
  if (!behaviors) return;
  // Sets the flags directly on the behaviours instead of going through enableBehavior by name.
  for (const auto& b : behaviors->behaviors())
    if (b) b->enabled = true;
}
rt::Value Actor::getValue(const std::string& behaviorName, const std::string& attributeName) {
  return behaviors ? behaviors->getAttribute(behaviorName, attributeName) : rt::Value();
}
void Actor::setValue(const std::string& behaviorName, const std::string& attributeName, const rt::Value& value) {
  if (behaviors) behaviors->setAttribute(behaviorName, attributeName, value);
}
rt::Value Actor::getValue(const Field& field) {
  return field.bound() ? getValue(field.behavior(), field.name()) : rt::Value();
}
void Actor::setValue(const Field& field, const rt::Value& value) {
  if (field.bound()) setValue(field.behavior(), field.name(), value);
}
// Goes to the manager without naming a behaviour, whereas say addresses one by name. Both give
// null when there is no manager.
rt::Value Actor::shout(rt::Name message, rt::Args args) {
  return behaviors ? behaviors->call(message, args) : rt::Value();
}
rt::Value Actor::say(const std::string& behaviorName, rt::Name message, rt::Args args) {
  return behaviors ? behaviors->call2(behaviorName, message, args) : rt::Value();
}
void Actor::setActorValue(const std::string& name, const rt::Value& value) {
  // The registry is null after destroy, so late writes are dropped and late reads give null.
  if (registry) registry->set(rt::Value(name), value);
}
rt::Value Actor::getActorValue(const std::string& name) const {
  return registry ? registry->get(rt::Value(name)) : rt::Value();
}
// Has three answers: null without a registry, otherwise true or false. A name stored with a null
// value counts as absent.
rt::Value Actor::hasActorValue(const std::string& name) const {
  if (!registry) return rt::Value();
  return rt::Value(!registry->get(rt::Value(name)).isNull());
}

// ---- identity ----

std::string Actor::getName() const { return view ? view->name() : std::string(); }

// In mode 0 with a body the group comes from bodyFlags, which starts as a copy of groupID. Code
// that changes an actor's group must keep both in step.
int Actor::getGroupID() const {
  if (physicsMode <= 0 && body) return bodyFlags.groupID;
  return groupID;
}

// Looks the type up afresh instead of using the type field, so the two can differ. An id of -1
// means no type, and a resource of another class gives null.
std::shared_ptr<ActorType> Actor::getType() const {
  if (typeID == -1 || !Data::instance) return nullptr;
  return std::dynamic_pointer_cast<ActorType>(Data::instance->getResource(typeID));
}

bool Actor::isPausable() const {
  auto t = getType();
  return t && t->pausable;
}

void Actor::pause() {
  // An actor without a type is not pausable, so this does nothing for it.
  if (!isPausable()) return;
  // Tweens run on three separate targets: the actor itself, its angle holder and its location
  // holder. Each one paused here needs its match in unpause.
  Actuate::pause(this);
  Actuate::pause(&tweenAngle);
  Actuate::pause(&tweenLoc);
  paused_ = true;
  if (physicsMode == 0 && body) bodyFlags.paused = true;
}

void Actor::unpause() {
  if (!isPausable()) return;
  Actuate::resume(this);
  Actuate::resume(&tweenAngle);
  Actuate::resume(&tweenLoc);
  paused_ = false;
  if (physicsMode == 0 && body) bodyFlags.paused = false;
}

std::shared_ptr<Group> Actor::getGroup() const { return engine ? engine->getGroup(getGroupID()) : nullptr; }

std::string Actor::toString() const {
  if (!view) return "Unknown Actor " + std::to_string(ID);
  return "[Actor " + std::to_string(ID) + "," + view->name() + "]";
}

}  // namespace orlinth
