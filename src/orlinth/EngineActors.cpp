// Actor creation, removal, recycling and reuse; the scene's groups; the HUD table; the actors of a scene record.
#include <algorithm>

#include <box2d/b2_body.h>
#include <box2d/b2_world.h>

#include "orlinth/Data.h"
#include "orlinth/Engine.h"
#include "orlinth/behavior/Script.h"
#include "orlinth/behavior/TimedTask.h"
#include "orlinth/models/Actor.h"
#include "orlinth/models/GameModel.h"
#include "orlinth/models/Scene.h"
#include "orlinth/models/actor/ActorType.h"
#include "orlinth/models/actor/Group.h"
#include "orlinth/models/actor/Sprite.h"
#include "orlinth/models/scene/ActorInstance.h"
#include "platform/Lib.h"
#include "runtime/Trace.h"
#include "orlinth/models/collision/GroupGrid.h"

namespace orlinth {

namespace {
constexpr int kNoElementID = 100000000;  // Utils.INTEGER_MAX: a placement without an id of its own

void runCreatedListeners(Engine& e, const ActorPtr& actor, const ActorTypePtr& type) {
  if (!e.tables.whenTypeGroupCreatedListeners) return;
  // Both lists are looked up before either runs, so a group list first registered by a type
  // listener is not called for this actor. Type listeners run before group listeners.
  rt::ListPtr typeList = type ? e.tables.whenTypeGroupCreatedListeners->get(rt::Value(type)).asList() : nullptr;
  auto group = actor->getGroup();
  rt::ListPtr groupList = group ? e.tables.whenTypeGroupCreatedListeners->get(rt::Value(group)).asList() : nullptr;
  if (typeList) Engine::invokeListeners(typeList, actor->self());
  if (groupList) Engine::invokeListeners(groupList, actor->self());
}
}  // namespace

void Engine::makeGroups() {
  tables.groups = std::make_shared<std::map<int, GroupPtr>>();
  tables.reverseGroups = std::make_shared<std::map<std::string, GroupPtr>>();
  if (GameModel::instance)
    for (const GroupDef& def : GameModel::instance->groups) {
      // One Group object is shared by both tables. If two definitions have the same name, both
      // stay reachable by id, but the name leads to the later one.
      auto g = std::make_shared<Group>(def.ID, def.name);
      (*tables.groups)[def.ID] = g;
      (*tables.reverseGroups)[def.name] = g;
    }
  // Entered last, so it takes over the REGION_ID and "Regions" entries whatever the game model put
  // there.
  auto regionsGroup = std::make_shared<Group>(GameModel::REGION_ID, "Regions");
  (*tables.groups)[GameModel::REGION_ID] = regionsGroup;
  (*tables.reverseGroups)["Regions"] = regionsGroup;
}

// Builds the actor and enters it in the scene's tables, but runs neither its scripts nor the
// created listeners; createActorOfType does both after this returns.
ActorPtr Engine::createActor(const std::shared_ptr<ActorInstance>& instance) {
  if (!instance) return nullptr;
  ActorTypePtr type = instance->actorType;
  std::shared_ptr<Sprite> sprite;
  if (type && Data::instance) sprite = std::dynamic_pointer_cast<Sprite>(Data::instance->getResource(type->spriteID));
  ActorArgs a;
  a.engine = this;
  a.ID = instance->elementID;
  a.groupID = instance->groupID;
  // Placements are in pixels and the actor starts in physics units: at the default scale of 10, x
  // = 320 becomes 32.
  a.x = instance->x / physicsScale;
  a.y = instance->y / physicsScale;
  a.layerID = instance->layerID;
  // Without a sprite resource the actor still gets a size, 32 by 32.
  a.width = sprite ? sprite->width : 32;
  a.height = sprite ? sprite->height : 32;
  a.sprite = sprite;
  a.behaviorValues = instance->behaviorValues;
  a.actorType = type;
  if (type && !NO_PHYSICS) a.bodyDef = std::make_shared<B2BodyDef>(type->bodyDef);
  if (type) {
    a.typeID = type->ID;
    a.autoScale = type->autoScale;
    a.ignoreGravity = type->ignoreGravity;
    a.physicsMode = type->physicsMode;
  }
  ActorPtr actor = Actor::create(a);
  if (instance->angle != 0) {
    if (actor->currOffsetX == 0 && actor->currOffsetY == 0) {
      actor->setAngle(instance->angle, false);
    } else {
      // With an origin offset, the placement's angle is applied about the centre: the origin goes
      // to half the cached size, the angle is set, and the old origin is put back. The values are
      // cut to whole numbers, so a cached width of 33 gives 16.
      const int ox = static_cast<int>(actor->currOriginX), oy = static_cast<int>(actor->currOriginY);
      actor->setOriginPoint(static_cast<int>(actor->cacheWidth * 0.5), static_cast<int>(actor->cacheHeight * 0.5));
      actor->setAngle(instance->angle, false);
      actor->setOriginPoint(ox, oy);
    }
  }
  if (instance->scaleX != 1 || instance->scaleY != 1) actor->growTo(instance->scaleX, instance->scaleY, 0);
  if (type && actor->view) actor->view->setName(type->name);
  moveActorToLayer(*actor, instance->layerID);
  // Every typed actor joins its type's pool at creation, not when it is recycled. Places count up
  // from 1, which leaves 0 to mean "not in a pool"; recycleActor tests for that.
  if (tables.recycledActorsOfType && type) {
    actor->poolPlace = ++tables.nextPoolPlace;
    actor->poolType = type->ID;
    (*tables.recycledActorsOfType)[type->ID].push_back(actor);
  }
  // Only physics modes 0 and 1 enter the group's child list; actors of higher modes still carry
  // the group id.
  if (type && type->physicsMode <= 1 && tables.groups) {
    auto it = tables.groups->find(instance->groupID);
    if (it != tables.groups->end() && it->second) it->second->addChild(actor);
  }
  if (tables.allActors) {
    // nextID stays at the highest id given so far. Placements with ids 3 and 7 leave it at 7, and
    // the next actor without an id of its own gets 8 in place of the kNoElementID it was built
    // with.
    if (instance->elementID != kNoElementID) {
      tables.allActors->set(actor->ID, actor);
      tables.nextID = std::max(tables.nextID, actor->ID);
    } else {
      tables.nextID = tables.nextID + 1;
      actor->ID = tables.nextID;
      tables.allActors->set(actor->ID, actor);
    }
  }
  actor->internalUpdate(0, false);
  actor->updateDrawingMatrix();
  if (type && tables.actorsOfType) (*tables.actorsOfType)[type->ID].push_back(actor);
  return actor;
}

ActorPtr Engine::createActorOfType(const std::shared_ptr<ActorType>& type, double x, double y, int layerID) {
  if (!type) {
    rt::trace("Tried to create actor with null or invalid type.");
    return nullptr;
  }
  // The position is cut toward zero to whole pixels: 12.9 becomes 12 and -3.7 becomes -3.
  // kNoElementID makes createActor hand out a fresh id.
  auto instance = std::make_shared<ActorInstance>(kNoElementID, static_cast<int>(x), static_cast<int>(y), 1.0, 1.0,
                                                  layerID, 0, type->groupID, type->ID, nullptr, false);
  // The instance is given only the type's id; when that led to no type, the one passed in is used.
  if (!instance->actorType) instance->actorType = type;
  ActorPtr actor = createActor(instance);
  // Scripts start before the created listeners run, so a listener meets an actor whose scripts are
  // already initialised.
  actor->initScripts();
  runCreatedListeners(*this, actor, type);
  return actor;
}

void Engine::createActorInNextScene(const std::shared_ptr<ActorType>& type, double x, double y, int layerID) {
  // The queue is a field of the engine and not of SceneTables, so it outlives the table reset of a
  // scene switch.
  actorsToCreateInNextScene.push_back(std::make_shared<DeferredActor>(type, x, y, layerID));
}

void Engine::removeActor(const ActorPtr& actor) {
  if (!actor) return;
  if (tables.allActors) {
    // Only the entry of this very actor: a newer actor may hold the id (a recycled one reused meanwhile).
    if (tables.allActors->get(actor->ID) == actor) tables.allActors->remove(actor->ID);
  }
  // The layer, group and HUD entries are found through the actor's own ids, so they are taken out
  // before destroy runs.
  removeActorFromLayer(*actor, actor->layerID);
  if (tables.groups) {
    auto it = tables.groups->find(actor->getGroupID());
    if (it != tables.groups->end() && it->second) it->second->removeChild(actor);
  }
  // hudActors also holds actors that are always simulated, hence the two flags. The identity test
  // leaves alone another actor that holds the same id.
  if ((actor->isHUD || actor->alwaysSimulate) && tables.hudActors && tables.hudActors->get(actor->ID) == actor)
    tables.hudActors->remove(actor->ID);
  actor->destroy();
  if (tables.actorsOfType && actor->type) {
    auto it = tables.actorsOfType->find(actor->type->ID);
    if (it != tables.actorsOfType->end()) {
      auto& list = it->second;
      auto found = std::find(list.begin(), list.end(), actor);
      if (found != list.end()) list.erase(found);
    }
  }
}

void Engine::recycleActor(const ActorPtr& actor) {
  // Makes a repeated call for the same life do nothing, so killed listeners do not run twice.
  if (!actor || actor->recycled || actor->destroyed) return;
  actor->callKilledListeners();
  if (actor->recycled || actor->destroyed) return;  // a killed listener got there first
  if (actor->isHUD) actor->unanchorFromScreen();
  if (actor->alwaysSimulate) actor->makeSometimesSimulate(false);
  actor->firstMove = false;
  actor->setX(1000000, false, true);
  actor->setY(1000000, false, true);
  actor->colX = actor->colY = 1000000;
  GroupGrid::moved(*actor);
  actor->recycle();
  // Filed by pool place, not by time of recycling: actors with places 4, 9 and 2 recycled in that
  // order are reused as 2, 4, 9. An actor with place 0 is not offered for reuse.
  if (actor->poolPlace) tables.recycledByPlace[actor->poolType][actor->poolPlace] = actor;
  actor->killLeaveScreen = false;
  actor->lastScreenState = actor->lastSceneState = false;
  actor->cancelTweens();
  actor->clearFilters();
  actor->resetBlendMode();
  actor->fadeTo(1, 0.01);
  actor->realScaleX = actor->realScaleY = 1;
  actor->switchToDefaultAnimation();
  actor->disableActorDrawing();
  actor->removeAttachedImages();
  // Contacts are ended while the actor's listeners are still attached; the two calls below drop
  // them.
  if (actor->physicsMode == 0 && actor->body) actor->endBodyContacts();
  actor->removeAllListeners();
  actor->resetListeners();
  removeActorFromLayer(*actor, actor->layerID);
  if (actor->physicsMode == 0 && actor->body) {
    // Parked, not unlinked: the body stays in the world's list, disabled, so that the world's own bookkeeping
    // (its count, its list, its destruction at clean-up) stays whole.
    actor->bodyFlags.parked = true;
    actor->bodyFlags.offScreen = false;
    // Box2D does not allow SetEnabled while the world is locked in a step, as when a collision
    // listener recycles the actor. The body is then only put to sleep and carries the parked flag.
    if (!world || !world->IsLocked()) actor->body->SetEnabled(false);
    actor->body->SetAwake(false);
  }
  actor->xSpeed = actor->ySpeed = actor->rSpeed = 0;
  actor->continuousCollision = false;
  // The actor's timed tasks end with this life: none may run again when it is reused. They are marked done here and
  // leave the task list at the next walk of it.
  auto [first, last] = tables.tasksByOwner.equal_range(actor.get());
  // The table's key is a bare address, which a later actor may get once the first is freed, so the
  // task's own actor is compared too. Tasks that are already gone fail the lock and are passed
  // over.
  for (auto it = first; it != last; ++it)
    if (auto t = it->second.lock(); t && t->actor == actor) t->done = true;
  tables.tasksByOwner.erase(first, last);
  // The actor keeps its ID while parked, but getActor no longer finds it; reuse puts it back under
  // the same number.
  if (tables.allActors && tables.allActors->get(actor->ID) == actor) tables.allActors->remove(actor->ID);
}

ActorPtr Engine::getRecycledActorOfTypeOnLayer(const std::shared_ptr<ActorType>& type, double x, double y,
                                               int layerID) {
  // A null type is handed on so that createActorOfType traces it and returns null.
  if (!type) return createActorOfType(type, x, y, layerID);
  if (!tables.recycledActorsOfType) return createActorOfType(type, x, y, layerID);
  // The first recycled actor of the pool, in pool order.
  auto& parked = tables.recycledByPlace[type->ID];
  ActorPtr actor;
  // Each entry met is taken out, usable or not, so stale ones are dropped on the way. The pointer
  // is moved out before the erase to keep the actor alive. If none is left, a new actor is made
  // below.
  while (!parked.empty() && !actor) {
    ActorPtr a = std::move(parked.begin()->second);
    parked.erase(parked.begin());
    if (a && a->recycled && !a->destroyed) actor = std::move(a);
  }
  if (!actor) return createActorOfType(type, x, y, layerID);
  actor->createTime = platform::Lib::getTimer();
  if (tables.allActors) tables.allActors->set(actor->ID, actor);
  actor->setDead(false);
  actor->revive();
  actor->killLeaveScreen = false;
  actor->switchToDefaultAnimation();
  actor->enableAllBehaviors();
  if (actor->physicsMode == 0 && actor->body) {
    actor->bodyFlags.parked = false;
    actor->body->SetEnabled(true);
    actor->body->SetAwake(true);
  }
  // A new map, so that values stored in the registry during the earlier life are not seen in this
  // one.
  actor->registry = rt::newMap();
  actor->enableActorDrawing();
  actor->setX(x, false, true);
  actor->setY(y, false, true);
  if (actor->physicsMode == 0) {
    actor->colX = x;
    actor->colY = y;
    GroupGrid::moved(*actor);
  }
  actor->setAngle(0, false);
  actor->setIgnoreGravity(actor->defaultGravity);
  actor->setAlpha(1);
  actor->realScaleX = actor->realScaleY = 1;
  // recycleActor switched this off; the body definition's bullet flag tells whether this actor had
  // it from the start.
  if (actor->bodyDef) actor->continuousCollision = actor->bodyDef->bullet;
  // No removal comes first, as recycling already took the view off its layer. Position and layer
  // are set before the scripts start, so they see the new place.
  moveActorToLayer(*actor, layerID);
  actor->initScripts();
  runCreatedListeners(*this, actor, type);
  return actor;
}

ActorPtr Engine::getRecycledActorOfType(const std::shared_ptr<ActorType>& type, double x, double y, int layer) {
  // Any value other than FRONT and BACK means the middle layer.
  int id = layer == Script::FRONT ? getTopLayer() : layer == Script::BACK ? getBottomLayer() : getMiddleLayer();
  return getRecycledActorOfTypeOnLayer(type, x, y, id);
}

// The list holds the type's live actors as well as the parked ones, so callers must test recycled
// themselves. Null until the first actor of the type is created. The engine keeps the list, and it
// goes with the scene's tables.
std::vector<ActorPtr>* Engine::getRecycledActorsOfType(const std::shared_ptr<ActorType>& type) {
  if (!type || !tables.recycledActorsOfType) return nullptr;
  auto it = tables.recycledActorsOfType->find(type->ID);
  return it == tables.recycledActorsOfType->end() ? nullptr : &it->second;
}

std::vector<ActorPtr>& Engine::getActorsOfType(const std::shared_ptr<ActorType>& type) {
  // Stands in when there is no list to return. It is shared by the calls of one thread and emptied
  // on each, so nothing a caller adds to it lasts.
  static thread_local std::vector<ActorPtr> empty;
  empty.clear();
  if (!type) {
    rt::trace("Error: getActorsOfType was passed a null type");
    return empty;
  }
  if (!tables.actorsOfType) return empty;
  auto it = tables.actorsOfType->find(type->ID);
  // This is the table's own list, not a copy: createActor appends to it and removeActor erases
  // from it, so a caller that does either during a walk needs its own copy.
  return it == tables.actorsOfType->end() ? empty : it->second;
}

ActorPtr Engine::getActor(int id) const { return tables.allActors ? tables.allActors->get(id) : nullptr; }

void Engine::optimizePool() {
  if (!tables.recycledActorsOfType) return;
  for (auto& [typeID, pool] : *tables.recycledActorsOfType) {
    // The parked actors are gathered first because erasing from the pool would upset a walk over
    // it. From a pool of five with two parked, three live actors remain, with their places
    // unchanged.
    std::vector<ActorPtr> parked;
    for (const auto& a : pool)
      if (a && a->recycled) parked.push_back(a);
    for (const auto& a : parked) {
      auto it = std::find(pool.begin(), pool.end(), a);
      if (it != pool.end()) pool.erase(it);
      a->poolPlace = 0;
      removeActor(a);
    }
    // This index lists recycled actors only, and those of the type have just been removed, so its
    // whole entry goes.
    tables.recycledByPlace.erase(typeID);
  }
}

void Engine::addHUDActor(Actor& actor) {
  // The table needs an owning pointer and the caller has only a reference. The lock gives null
  // when no shared_ptr owns the actor, and then nothing is added.
  auto handle = std::static_pointer_cast<Actor>(actor.weak_from_this().lock());
  if (tables.hudActors && handle) tables.hudActors->set(actor.ID, handle);
}

void Engine::removeHUDActor(Actor& actor) {
  // Compares the object, not just the id, so that another actor's entry under this id stays.
  if (tables.hudActors && tables.hudActors->get(actor.ID).get() == &actor) tables.hudActors->remove(actor.ID);
}

void Engine::createSceneActors() {
  if (!scene || !scene->actors) return;
  for (const auto& [id, instance] : *scene->actors) {
    // Placements whose type is unknown are passed over, though createActor itself would accept one
    // without a type.
    if (!instance || !instance->actorType) continue;
    ActorPtr a = createActor(instance);
    // Only collected here; unlike createActorOfType, this starts no scripts and calls no created
    // listeners.
    if (a) tables.actorsToCreate.push_back(a);
  }
}

}  // namespace orlinth
