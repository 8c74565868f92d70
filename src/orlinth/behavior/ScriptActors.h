#pragma once
// ScriptActors: the actor, group, region and physics operations of the script API. Script derives from it, so a
// game script calls them as its own statics (`createRecycledActor(...)`, `Script::getActorType(5)`). They keep no
// state of their own beyond Script::lastCreatedActor and Script::lastCreatedRegion.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <box2d/b2_math.h>

#include "orlinth/behavior/ScriptStatics.h"

namespace orlinth {

class Actor;
class ActorType;
class Group;
class Region;
using ActorPtr = std::shared_ptr<Actor>;

class ScriptActors {
public:
  // ---- actors; x, y in scene pixels; layer: Script::FRONT, MIDDLE or BACK ----
  // A new actor of the type on the top, middle or bottom layer; null (and a trace) for a null type.
  static ActorPtr createActor(const std::shared_ptr<ActorType>& type, double x, double y, int layer);
  // An actor of the type from its pool, else a new one.
  static ActorPtr createRecycledActor(const std::shared_ptr<ActorType>& type, double x, double y, int layer);
  // The same on the layer named by (refType, ref): refType 0, ref is the layer id; else ref is its name. A layer
  // that does not exist is traced and gives null.
  static ActorPtr createRecycledActorOnLayer(const std::shared_ptr<ActorType>& type, double x, double y,
                                             int refType, const std::string& ref);
  static void recycleActor(const ActorPtr& actor);
  // Queued for the next scene, which creates it on the layer whose id is `layer`.
  static void createActorInNextScene(const std::shared_ptr<ActorType>& type, double x, double y, int layer);
  static ActorPtr getLastCreatedActor();
  static ActorPtr getActor(int id);
  // The engine's own list of the type's actors; it changes as actors come and go: copy it before changing the
  // scene while walking it.
  static const std::vector<ActorPtr>& getActorsOfType(const std::shared_ptr<ActorType>& type);
  // Calls f with every actor of the scene that is alive, not in its pool and on screen (as the last logic step
  // found it), over a copy of the engine's table.
  static void forEachActorOnScreen(const std::function<void(const ActorPtr&)>& f);

  // ---- actor types and groups ----
  // Null when the id names no resource; the text error "Invalid Cast" when it names another kind.
  static std::shared_ptr<ActorType> getActorType(int id);
  // The first actor type of exactly that name, or null.
  static std::shared_ptr<ActorType> getActorTypeByName(const std::string& name);
  static std::vector<std::shared_ptr<ActorType>> getAllActorTypes();
  static std::shared_ptr<Group> getActorGroup(int id);
  static std::shared_ptr<Group> getGroupByName(const std::string& name);

  // ---- regions; positions and sizes in scene pixels ----
  static std::shared_ptr<Region> createBoxRegion(double x, double y, double width, double height);
  static std::shared_ptr<Region> createCircularRegion(double x, double y, double radius);
  static std::shared_ptr<Region> getLastCreatedRegion();
  static std::shared_ptr<Region> getRegion(int id);
  static void removeRegion(int id);
  // False (and the trace "Region does not exist.") for a region that is not one of the scene's.
  static bool isInRegion(const ActorPtr& actor, const std::shared_ptr<Region>& region);
  // A new list of the actors inside, null where an id's actor no longer exists; empty for a null region.
  static std::vector<ActorPtr> getActorsInRegion(const std::shared_ptr<Region>& region);
  static std::vector<std::shared_ptr<Region>> getAllRegions();

  // ---- physics; physics units are pixels / 10 ----
  static void setGravity(double x, double y);
  // The world's gravity; without a world the engine's, also left in Script::dummyVec.
  static b2Vec2 getGravity();
  // The same as an object: the world's own vector (a change to it reaches the world at the next step), or
  // Script::dummyVec without a world.
  static std::shared_ptr<b2Vec2> gravityObject();
  // Continuous collision for the scene's world and for every later scene's world of the run.
  static void enableContinuousCollisions();
  static double toPhysicalUnits(double value);
  static double toPixelUnits(double value);
  // Swept movement for the actor: a bullet body with physics, the swept simple mover without.
  static void makeActorNotPassThroughTerrain(const ActorPtr& actor);

  static void addStatics(StaticTable& table);
};

}  // namespace orlinth
