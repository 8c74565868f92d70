// The actor, group, region and physics operations of the script API.
#include "orlinth/behavior/ScriptActors.h"

#include <box2d/b2_body.h>
#include <box2d/b2_world.h>

#include "orlinth/Data.h"
#include "orlinth/Engine.h"
#include "orlinth/behavior/Script.h"
#include "orlinth/models/Actor.h"
#include "orlinth/models/Region.h"
#include "orlinth/models/actor/ActorType.h"
#include "orlinth/models/actor/Group.h"
#include "orlinth/models/scene/layers/RegularLayer.h"
#include "runtime/Trace.h"

namespace orlinth {

namespace {

// Serves scripts' scene operations by forwarding them to the running engine. The engine pointer is
// fetched again at each call because it may be null; lookups then come back null, false or empty
// and commands do nothing. Lookups of actor types by name read the loaded data instead and need no
// engine. The create operations for actors and regions also leave their result in statics of
// Script, which the "last created" getters read back. At the end the operations are wrapped as
// function values under their names, with vectors turned into script lists on the way.
Engine* game() { return Engine::engine; }

// Copies a container into a new script list, so a script can change the result without touching
// the engine's own vector. remove_cvref_t strips the const reference from the element type; the
// converter is then looked up for the plain type, for example ActorPtr.
rt::Value listOf(const auto& items) {
  auto list = rt::newList();
  list->items.reserve(items.size());
  for (const auto& item : items) list->push(rt::Conv<std::remove_cvref_t<decltype(item)>>::to(item));
  return rt::Value(list);
}

}  // namespace

// ---- actors ----

ActorPtr ScriptActors::createActor(const std::shared_ptr<ActorType>& type, double x, double y, int layer) {
  Engine* e = game();
  ActorPtr actor;
  if (e) {
    // Turns the layer constant into the id that createActorOfType takes. Only 0 (FRONT) and 2
    // (BACK) are told apart; 1 and any other number, such as 7, mean the middle layer.
    int id = layer == Script::FRONT ? e->getTopLayer() : layer == Script::BACK ? e->getBottomLayer()
                                                                                : e->getMiddleLayer();
    actor = e->createActorOfType(type, x, y, id);
  }
  // Stored even when it is null, so that after a creation without a result getLastCreatedActor
  // does not hand out an older actor. The static shares ownership and keeps the actor object in
  // memory until the next creation or until it is cleared.
  Script::lastCreatedActor = actor;
  return actor;
}

ActorPtr ScriptActors::createRecycledActor(const std::shared_ptr<ActorType>& type, double x, double y, int layer) {
  Engine* e = game();
  // The layer constant goes on as it is, whereas createActor resolves it to an id first.
  ActorPtr actor = e ? e->getRecycledActorOfType(type, x, y, layer) : nullptr;
  Script::lastCreatedActor = actor;
  return actor;
}

ActorPtr ScriptActors::createRecycledActorOnLayer(const std::shared_ptr<ActorType>& type, double x, double y,
                                                  int refType, const std::string& ref) {
  Engine* e = game();
  ActorPtr actor;
  if (e) {
    // The layer is resolved before the pool is asked, so a wrong reference takes no actor out of
    // it. In that case actor stays null, and the last created actor becomes null too.
    if (RegularLayerPtr layer = e->getLayer(refType, ref)) actor = e->getRecycledActorOfTypeOnLayer(type, x, y, layer->ID);
    else rt::trace("Layer " + ref + " does not exist");
  }
  Script::lastCreatedActor = actor;
  return actor;
}

void ScriptActors::recycleActor(const ActorPtr& actor) {
  if (Engine* e = game()) e->recycleActor(actor);
}

// Leaves the last created actor alone, since no actor exists yet when this returns.
void ScriptActors::createActorInNextScene(const std::shared_ptr<ActorType>& type, double x, double y, int layer) {
  if (Engine* e = game()) e->createActorInNextScene(type, x, y, layer);
}

ActorPtr ScriptActors::getLastCreatedActor() { return Script::lastCreatedActor; }

ActorPtr ScriptActors::getActor(int id) {
  Engine* e = game();
  return e ? e->getActor(id) : nullptr;
}

const std::vector<ActorPtr>& ScriptActors::getActorsOfType(const std::shared_ptr<ActorType>& type) {
  // The function returns a reference, so the empty answer must outlive the call; a local vector
  // would leave the caller with a dangling reference.
  static const std::vector<ActorPtr> none;
  Engine* e = game();
  return e ? e->getActorsOfType(type) : none;
}

void ScriptActors::forEachActorOnScreen(const std::function<void(const ActorPtr&)>& f) {
  Engine* e = game();
  if (!e || !e->tables.allActors) return;
  // The callback may create or remove actors, which would upset a walk over the table itself. The
  // copied pointers also keep each actor alive during the walk. The conditions are tested as each
  // actor is reached: one killed by an earlier callback is skipped, and one created meanwhile is
  // not visited.
  const std::vector<ActorPtr> actors = e->tables.allActors->values();
  for (const ActorPtr& a : actors)
    if (a && !a->isDead() && !a->recycled && a->isOnScreenCache) f(a);
}

// ---- actor types and groups ----

std::shared_ptr<ActorType> ScriptActors::getActorType(int id) { return resourceOfKind<ActorType>(id); }

std::shared_ptr<ActorType> ScriptActors::getActorTypeByName(const std::string& name) {
  // Walks the types in order on every call and compares names exactly, upper and lower case
  // included. A script that needs the type often does better to keep the result.
  for (auto& type : Data::get().getAllActorTypes())
    if (type && type->name == name) return type;
  return nullptr;
}

std::vector<std::shared_ptr<ActorType>> ScriptActors::getAllActorTypes() { return Data::get().getAllActorTypes(); }

std::shared_ptr<Group> ScriptActors::getActorGroup(int id) {
  Engine* e = game();
  return e ? e->getGroup(id, nullptr) : nullptr;
}

std::shared_ptr<Group> ScriptActors::getGroupByName(const std::string& name) {
  Engine* e = game();
  return e ? e->getGroupByName(name) : nullptr;
}

// ---- regions ----

std::shared_ptr<Region> ScriptActors::createBoxRegion(double x, double y, double width, double height) {
  Engine* e = game();
  // Box and circular regions share this one static, so the later creation of either kind replaces
  // the earlier one.
  Script::lastCreatedRegion = e ? e->createBoxRegion(x, y, width, height) : nullptr;
  return Script::lastCreatedRegion;
}

std::shared_ptr<Region> ScriptActors::createCircularRegion(double x, double y, double radius) {
  Engine* e = game();
  Script::lastCreatedRegion = e ? e->createCircularRegion(x, y, radius) : nullptr;
  return Script::lastCreatedRegion;
}

std::shared_ptr<Region> ScriptActors::getLastCreatedRegion() { return Script::lastCreatedRegion; }

std::shared_ptr<Region> ScriptActors::getRegion(int id) {
  Engine* e = game();
  return e ? e->getRegion(id) : nullptr;
}

void ScriptActors::removeRegion(int id) {
  if (Engine* e = game()) e->removeRegion(id);
}

bool ScriptActors::isInRegion(const ActorPtr& actor, const std::shared_ptr<Region>& region) {
  Engine* e = game();
  if (!e) return false;
  return e->isInRegion(actor.get(), region.get());
}

std::vector<ActorPtr> ScriptActors::getActorsInRegion(const std::shared_ptr<Region>& region) {
  std::vector<ActorPtr> out;
  if (!region) return out;
  Engine* e = game();
  // The result has one entry for each contained id. Without an engine that means a list of nulls
  // as long as the region's ids, not an empty list, so callers must test each entry.
  for (int id : region->getContainedActors().values()) out.push_back(e ? e->getActor(id) : nullptr);
  return out;
}

std::vector<std::shared_ptr<Region>> ScriptActors::getAllRegions() {
  std::vector<std::shared_ptr<Region>> out;
  Engine* e = game();
  if (!e || !e->tables.regions) return out;
  for (const auto& r : e->tables.regions->values())
    if (r) out.push_back(r);
  return out;
}

// ---- physics ----

void ScriptActors::setGravity(double x, double y) {
  Engine* e = game();
  if (!e) return;
  if (e->world) {
    e->world->SetGravity(b2Vec2(static_cast<float>(x), static_cast<float>(y)));
    // Writes through the pointer rather than replacing the object, so that scripts still holding
    // the vector from gravityObject see the new gravity. The value is read back from the world and
    // is thus the float that Box2D keeps.
    if (e->worldGravity) *e->worldGravity = e->world->GetGravity();
  } else {
    // Without a world the values wait on the engine, where gravityObject reads them.
    e->gravityX = x;
    e->gravityY = y;
  }
}

// Returns a copy, so changing it has no effect on the world; gravityObject is the form to use for
// that.
b2Vec2 ScriptActors::getGravity() { return *gravityObject(); }

std::shared_ptr<b2Vec2> ScriptActors::gravityObject() {
  Engine* e = game();
  if (e && e->world) {
    // Made at the first request and then reused, so every caller holds the same vector. setGravity
    // skips its update as long as this object does not exist.
    if (!e->worldGravity) e->worldGravity = std::make_shared<b2Vec2>(e->world->GetGravity());
    return e->worldGravity;
  }
  // Refilled on each call, so a vector obtained earlier without a world changes along with it.
  // Without an engine it is (0, 0).
  Script::dummyVec.Set(static_cast<float>(e ? e->gravityX : 0), static_cast<float>(e ? e->gravityY : 0));
  // The shared vector is a static: the handle owns nothing.
  return std::shared_ptr<b2Vec2>(std::shared_ptr<b2Vec2>(), &Script::dummyVec);
}

void ScriptActors::enableContinuousCollisions() {
  Engine* e = game();
  if (!e) return;
  // The flag is set even when there is no world at the moment; an existing world is told directly
  // as well.
  e->continuousPhysics = true;
  if (e->world) e->world->SetContinuousPhysics(true);
}

double ScriptActors::toPhysicalUnits(double value) { return Engine::toPhysicalUnits(value); }
double ScriptActors::toPixelUnits(double value) { return Engine::toPixelUnits(value); }

void ScriptActors::makeActorNotPassThroughTerrain(const ActorPtr& actor) {
  // Without physics only actors of physicsMode 1 take the flag, and the world setting is left
  // alone.
  if (Engine::NO_PHYSICS) {
    if (actor && actor->physicsMode == 1) actor->continuousCollision = true;
    return;
  }
  // Box2D runs its time-of-impact pass, where bullet bodies matter, only with continuous physics
  // on, so SetBullet alone would not be enough. This switches it on for the whole world, even if
  // the actor turns out to be null or to have no body.
  enableContinuousCollisions();
  if (actor && actor->physicsMode == 0 && actor->body) actor->body->SetBullet(true);
}

// ---- by name ----

void ScriptActors::addStatics(StaticTable& t) {
  using TypePtr = std::shared_ptr<ActorType>;
  using RegionPtr = std::shared_ptr<Region>;
  // The parameter types of each lambda tell rt::fn what the script's arguments must become. The
  // quoted names are what scripts look up, so they have to stay the same when a C++ function is
  // renamed.
  addStatic(t, "createActor", rt::fn([](TypePtr type, double x, double y, int layer) {
              return createActor(type, x, y, layer);
            }));
  addStatic(t, "createRecycledActor", rt::fn([](TypePtr type, double x, double y, int layer) {
              return createRecycledActor(type, x, y, layer);
            }));
  addStatic(t, "createRecycledActorOnLayer",
            rt::fn([](TypePtr type, double x, double y, int refType, std::string ref) {
              return createRecycledActorOnLayer(type, x, y, refType, ref);
            }));
  addStatic(t, "recycleActor", rt::fn([](ActorPtr a) { recycleActor(a); }));
  addStatic(t, "createActorInNextScene", rt::fn([](TypePtr type, double x, double y, int layer) {
              createActorInNextScene(type, x, y, layer);
            }));
  addStatic(t, "getLastCreatedActor", rt::fn([]() { return getLastCreatedActor(); }));
  addStatic(t, "getActor", rt::fn([](int id) { return getActor(id); }));
  // listOf makes a snapshot here: a script's list does not follow later arrivals and departures,
  // while C++ callers see the engine's vector itself.
  addStatic(t, "getActorsOfType", rt::fn([](TypePtr type) { return listOf(getActorsOfType(type)); }));
  addStatic(t, "getActorType", rt::fn([](int id) { return getActorType(id); }));
  addStatic(t, "getActorTypeByName", rt::fn([](std::string n) { return getActorTypeByName(n); }));
  addStatic(t, "getAllActorTypes", rt::fn([]() { return listOf(getAllActorTypes()); }));
  addStatic(t, "getActorGroup", rt::fn([](int id) { return getActorGroup(id); }));
  addStatic(t, "getGroupByName", rt::fn([](std::string n) { return getGroupByName(n); }));
  addStatic(t, "createBoxRegion",
            rt::fn([](double x, double y, double w, double h) { return createBoxRegion(x, y, w, h); }));
  addStatic(t, "createCircularRegion",
            rt::fn([](double x, double y, double r) { return createCircularRegion(x, y, r); }));
  addStatic(t, "getLastCreatedRegion", rt::fn([]() { return getLastCreatedRegion(); }));
  addStatic(t, "getRegion", rt::fn([](int id) { return getRegion(id); }));
  addStatic(t, "removeRegion", rt::fn([](int id) { removeRegion(id); }));
  addStatic(t, "isInRegion", rt::fn([](ActorPtr a, RegionPtr r) { return isInRegion(a, r); }));
  addStatic(t, "getActorsInRegion", rt::fn([](RegionPtr r) { return listOf(getActorsInRegion(r)); }));
  addStatic(t, "getAllRegions", rt::fn([]() { return listOf(getAllRegions()); }));
  addStatic(t, "setGravity", rt::fn([](double x, double y) { setGravity(x, y); }));
  // Bound to gravityObject and not to the C++ getGravity, so that a script changing x or y of the
  // result works on the shared vector instead of a lost copy.
  addStatic(t, "getGravity", rt::fn([]() { return gravityObject(); }));
  addStatic(t, "enableContinuousCollisions", rt::fn([]() { enableContinuousCollisions(); }));
  addStatic(t, "toPhysicalUnits", rt::fn([](double v) { return toPhysicalUnits(v); }));
  addStatic(t, "toPixelUnits", rt::fn([](double v) { return toPixelUnits(v); }));
  addStatic(t, "makeActorNotPassThroughTerrain", rt::fn([](ActorPtr a) { makeActorNotPassThroughTerrain(a); }));
}

}  // namespace orlinth
