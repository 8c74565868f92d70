// Scene loading, switching and clean-up: builds the running scene from its record, switches through a leave and an
// enter transition, and tears the old scene down before the next one is built.
#include <box2d/b2_body.h>
#include <box2d/b2_joint.h>
#include <box2d/b2_world.h>

#include "orlinth/Data.h"
#include "orlinth/Engine.h"
#include "platform/display/BitmapData.h"
#include "orlinth/Input.h"
#include "orlinth/behavior/Behavior.h"
#include "orlinth/behavior/BehaviorInstance.h"
#include "orlinth/behavior/BehaviorManager.h"
#include "orlinth/behavior/Script.h"
#include "orlinth/graphics/PictureUpkeep.h"
#include "orlinth/graphics/transitions/Transition.h"
#include "orlinth/models/Actor.h"
#include "orlinth/models/Region.h"
#include "orlinth/models/Terrain.h"
#include "physics/PhysicsDebugDraw.h"
#include "physics/PhysicsWorld.h"
#include "orlinth/models/scene/ActorInstance.h"
#include "orlinth/models/actor/ActorType.h"
#include "orlinth/models/Background.h"
#include "orlinth/models/GameModel.h"
#include "orlinth/models/Scene.h"
#include "orlinth/models/scene/Layer.h"
#include "orlinth/models/scene/Tile.h"
#include "orlinth/models/scene/layers/BackgroundLayer.h"
#include "platform/Lib.h"
#include "runtime/Trace.h"

namespace orlinth {

namespace {

// A switch passes through three methods: switchScene stores the transitions and the target ID,
// enterScene reads the target into stagedScene and calls cleanup, and loadScene adopts that read
// and refills the tables. Both enterScene and loadScene resolve the ID here, with the default
// scene as fallback for -1 or an unknown ID, so they reach the same record. Loading goes from
// groups and physics world to layers, regions and actors, then to the joints that connect those
// actors, and starts scripts last. A read failure in enterScene keeps the running scene, while one
// in loadScene throws.
ScenePtr findScene(int id) {
  const auto& scenes = GameModel::get().scenes;
  auto it = scenes.find(id);
  if (id != -1 && it != scenes.end() && it->second) return it->second;
  it = scenes.find(GameModel::get().defaultSceneID);
  return it != scenes.end() ? it->second : nullptr;
}

void removeAllChildren(platform::DisplayObjectContainer* container) {
  if (container) container->removeChildren();
}

}  // namespace

void Engine::loadScene(int sceneID) {
  resetPerSceneTables();
  // The first scene, or a scene entered without a read-ahead, that cannot be loaded leaves the game nothing to show
  // and no scene to go back to: the error ends the game (the program entry prints it and exits with -1).
  ScenePtr next = findScene(sceneID);
  if (!next) {
    stagedScene = nullptr;
    throw SceneFileError("Could not load scene " + std::to_string(sceneID) + ": " + Data::SCENES_XML +
                         " lists neither it nor the default scene " +
                         std::to_string(GameModel::get().defaultSceneID));
  }
  try {
    // The staged read is used only if it belongs to this scene; otherwise the files are read now.
    // Either way stagedScene is emptied afterwards, so it cannot leak into a later switch.
    if (stagedScene && stagedScene->ID == next->ID)
      next->adopt(*stagedScene);
    else
      next->load();
  } catch (const SceneFileError& e) {
    stagedScene = nullptr;
    throw SceneFileError("Could not load scene " + std::to_string(next->ID) + " \"" + next->name + "\": " +
                         e.what());
  }
  stagedScene = nullptr;
  scene = next;

  // Atlases: keep what the scene wants (and the all-scene ones), then load what is missing.
  std::map<int, int> wanted;
  const auto& atlases = GameModel::get().atlases;
  // A scene that retains atlases keeps whatever is loaded, and its own atlas list is not
  // consulted.
  if (scene->retainsAtlases) {
    wanted = loadedAtlases;
  } else {
    for (const auto& [id, _] : loadedAtlases) {
      auto it = atlases.find(id);
      if (it != atlases.end() && it->second && it->second->allScenes) wanted[id] = id;
    }
    for (int id : scene->atlases) wanted[id] = id;
  }
  for (const auto& [id, _] : atlasesToLoad) wanted[id] = id;
  // Applied last, so an unload request wins over a load request, the scene's list and the
  // all-scenes flag.
  for (const auto& [id, _] : atlasesToUnload) wanted.erase(id);
  // With 1 and 2 loaded and 2 and 3 wanted, this pass unloads 1, the next loads 3, and 2 is left
  // untouched.
  for (auto it = loadedAtlases.begin(); it != loadedAtlases.end();) {
    if (!wanted.count(it->first)) {
      Data::get().unloadAtlas(it->first);
      it = loadedAtlases.erase(it);
    } else {
      ++it;
    }
  }
  for (const auto& [id, _] : wanted)
    if (!loadedAtlases.count(id)) {
      Data::get().loadAtlas(id);
      loadedAtlases[id] = id;
    }
  atlasesToLoad.clear();
  atlasesToUnload.clear();

  sceneWidth = scene->sceneWidth;
  sceneHeight = scene->sceneHeight;
  // Groups come first because terrain actors, and regions when physics is off, are added to them
  // below.
  makeGroups();
  if (!NO_PHYSICS) initPhysics();
  gravityX = scene->gravityX;
  gravityY = scene->gravityY;
  loadTerrain();
  loadRegions();
  loadTerrainRegions();
  loadActors();
  loadCamera();
  loadJoints();
  loadDeferredActors();
  // Scene behaviours start once the scene's actors, regions and joints exist, and before the
  // scripts of the queued actors.
  if (tables.behaviors) initBehaviors(*tables.behaviors, scene->behaviorValues, selfValue(), this, true);
  initActorScripts();
  PictureUpkeep::sceneLoaded(*this, platform::Lib::getTimer());
}

void Engine::initPhysics() {
  // The engine's contact listener, group filter and ground body come with the world.
  world = physics::createWorld(b2Vec2(static_cast<float>(scene->gravityX), static_cast<float>(scene->gravityY)));
  // Box2D's SetGravity does not wake sleeping bodies, so with sleeping on, a resting body would
  // ignore a gravity change made in stepPhysics.
  world->SetAllowSleeping(false);
  world->SetContinuousPhysics(continuousPhysics);
  worldGravity = std::make_shared<b2Vec2>(world->GetGravity());
  world->SetWarmStarting(true);
  worldScreenBounds.lowerBound.Set(0, 0);
  worldScreenBounds.upperBound.Set(static_cast<float>(screenWidth / physicsScale),
                                   static_cast<float>(screenHeight / physicsScale));
  // Whether the world draws its debug view is decided every step by DEBUG_DRAW.
  debugDrawer = std::make_shared<physics::PhysicsDebugDraw>(debugLayer);
  debugDrawer->setLineThickness(3);
  debugDrawer->setDrawScale(10 * SCALE);
  debugDrawer->setFillAlpha(0);
  debugDrawer->SetFlags(b2Draw::e_shapeBit | b2Draw::e_jointBit);
  // The world keeps only a raw pointer, so debugDrawer has to stay alive as long as the world
  // draws with it.
  world->SetDebugDraw(debugDrawer.get());
}

void Engine::loadTerrain() {
  initLayers();
  createSceneTerrain();
}

void Engine::initLayers() {
  setColorBackground(scene->colorBackground);
  tables.animatedTiles.clear();
  if (scene->animatedTiles)
    for (const auto& t : *scene->animatedTiles) {
      // The tile objects are shared with the scene record, so their animation is set back to the
      // first frame here.
      t->currFrame = 0;
      t->currTime = 0;
      t->updateSource = true;
      tables.animatedTiles.push_back(t);
    }
  tables.layers = scene->layers ? scene->layers : std::make_shared<rt::IntHashTable<RegularLayerPtr>>();
  tables.layersToDraw = std::make_shared<std::map<int, RegularLayerPtr>>();
  tables.layersByName = std::make_shared<std::map<std::string, RegularLayerPtr>>();
  tables.interactiveLayers.clear();
  tables.backgroundLayers.clear();
  // Holds one layer per order, so orders must be unique for each layer to be drawn.
  std::map<int, RegularLayerPtr> byOrder;
  int max = -1;
  for (const RegularLayerPtr& layer : tables.layers->values()) {
    max = std::max(max, layer->order);
    byOrder[layer->order] = layer;
    (*tables.layersByName)[layer->layerName] = layer;
    if (auto l = std::dynamic_pointer_cast<Layer>(layer)) tables.interactiveLayers.push_back(l);
    else if (auto b = std::dynamic_pointer_cast<BackgroundLayer>(layer)) tables.backgroundLayers.push_back(b);
  }
  // Draw positions, 0 at the back: the scene's order 0 is the front-most layer. Gaps in the orders are closed.
  int k = 0;
  // Walking backwards puts the highest order at the back: orders 0, 1 and 3 become positions 2, 1
  // and 0. Layers are then added to master in that sequence, which is what stacks them.
  for (auto it = byOrder.rbegin(); it != byOrder.rend(); ++it, ++k) {
    it->second->order = k;
    (*tables.layersToDraw)[k] = it->second;
  }
  defaultGroup = nullptr;
  int met = 0;
  bool middleChosen = false;
  for (const auto& [position, layer] : *tables.layersToDraw) {
    if (auto b = std::dynamic_pointer_cast<BackgroundLayer>(layer)) {
      b->load();
      master->addChild(b);
    } else if (auto l = std::dynamic_pointer_cast<Layer>(layer)) {
      if (met == 0) bottomLayer = position;
      // Picks the interactive layer at half the count, rounded down: index 1 of three, index 2 of
      // four. The stored value is its draw position, which also counts background layers.
      if (!middleChosen && static_cast<int>(0.5 * tables.interactiveLayers.size()) == met) {
        middleLayer = position;
        middleChosen = true;
      }
      ++met;
      master->addChild(l);
      (*tables.actorsPerLayer)[l->ID] = l->actorContainer;
      // Overwritten by each interactive layer, so the front-most one remains as top layer and
      // default group. createSceneTerrain and loadCamera rely on it through getTopLayer.
      topLayer = position;
      defaultGroup = l->actorContainer;
      if (NO_PHYSICS) l->tiles->mountGrid();
    }
  }
  // A scene with no interactive layer gets an empty one, so defaultGroup is not null after this
  // method.
  if (!defaultGroup) {
    auto fallback = std::make_shared<RegularLayer>(0, "", 0, 1.0, 1.0, 1.0, platform::BlendMode::NORMAL);
    defaultGroup = fallback;
    master->addChild(fallback);
  }
}

void Engine::setColorBackground(const std::shared_ptr<Background>& background) {
  if (!background || !colorLayer) return;
  background->draw(colorLayer->graphics(), 0, 0, static_cast<int>(screenWidth * SCALE),
                   static_cast<int>(screenHeight * SCALE));
}

void Engine::loadRegions() { createSceneRegions(); }
void Engine::loadTerrainRegions() { createSceneTerrainRegions(); }

// Actors are only created and queued here; initActorScripts starts them later, when the camera and
// joints exist too.
void Engine::loadActors() {
  tables.actorsToCreate.clear();
  if (!scene || !scene->actors) return;
  for (const auto& [id, instance] : *scene->actors)
    if (instance)
      if (ActorPtr a = createActor(instance)) tables.actorsToCreate.push_back(a);
}

void Engine::loadJoints() {
  if (!NO_PHYSICS) createSceneJoints();
}

void Engine::loadDeferredActors() {
  // The list is taken over before any actor is made, so a request added during the loop waits for
  // the following scene instead of disturbing the iteration.
  auto pending = std::move(actorsToCreateInNextScene);
  actorsToCreateInNextScene.clear();
  for (const auto& d : pending)
    if (d) Script::lastCreatedActor = createActorOfType(d->type, d->x, d->y, d->layer);
}

void Engine::loadCamera() {
  ActorArgs a;
  a.engine = this;
  a.ID = -1;
  a.groupID = GameModel::DOODAD_ID;
  a.layerID = getTopLayer();
  a.width = 2;
  a.height = 2;
  a.isSensor = true;
  a.isKinematic = true;
  a.typeID = 0;
  camera = Actor::create(a);
  if (camera && camera->view) camera->view->setName("Camera");
  if (camera) camera->isCamera = true;
  cameraX = 0;
  cameraY = 0;
  cameraRealX = 0;
  cameraRealY = 0;
}

void Engine::initActorScripts() {
  // The size is read again on each pass, so actors queued while scripts start are initialised too;
  // the local copy of the pointer stays valid if the list grows.
  for (size_t i = 0; i < tables.actorsToCreate.size(); ++i) {
    ActorPtr a = tables.actorsToCreate[i];
    if (a) a->initScripts();
  }
  tables.actorsToCreate.clear();
}

void Engine::initBehaviors(BehaviorManager& manager, const rt::MapPtr& behaviorValues, const rt::Value& parent,
                           Engine* game, bool initialize) {
  if (!behaviorValues) return;
  for (const auto& [key, value] : behaviorValues->entries()) {
    auto bi = std::dynamic_pointer_cast<BehaviorInstance>(value.asObject());
    if (!bi || !bi->enabled) continue;
    const auto& templates = Data::get().behaviors;
    auto it = templates.find(bi->behaviorID);
    if (it == templates.end() || !it->second) {
      rt::trace("Non-Existent Behavior ID (Init): " + std::to_string(bi->behaviorID));
      continue;
    }
    // Behaviours are all added before initScripts runs, so the first to start already finds the
    // others in the manager. With initialize false, starting them is left to the caller.
    manager.add(Behavior::fromDefinition(*it->second, bi->values, parent, game));
  }
  if (initialize) manager.initScripts();
}

void Engine::cleanup() {
  if (debugDrawer) debugDrawer->clear();
  if (master) removeAllChildren(master.get());
  if (hudLayer) removeAllChildren(hudLayer.get());
  if (tables.behaviors) tables.behaviors->destroy();
  if (tables.actorsPerLayer)
    for (auto& [id, container] : *tables.actorsPerLayer) removeAllChildren(container.get());
  if (camera) camera->destroy();
  camera = nullptr;
  if (world) {
    // The next pointer is fetched before the joint is freed. Joints go before bodies because
    // DestroyBody would free the attached ones itself.
    for (b2Joint* j = world->GetJointList(); j;) {
      b2Joint* nextJoint = j->GetNext();
      world->DestroyJoint(j);
      j = nextJoint;
    }
    for (b2Body* b = world->GetBodyList(); b;) {
      b2Body* nextBody = b->GetNext();
      world->DestroyBody(b);
      b = nextBody;
    }
  }
  if (tables.actorsOfType)
    for (auto& [type, list] : *tables.actorsOfType) list.clear();
  if (tables.recycledActorsOfType)
    for (auto& [type, list] : *tables.recycledActorsOfType) {
      for (auto& a : list)
        if (a && !a->isDead()) a->destroy();
      list.clear();
    }
  tables.recycledByPlace.clear();
  for (auto& layer : tables.interactiveLayers) layer->tiles->clearBitmap();
  while (tables.allActors && !tables.allActors->isEmpty()) {
    for (auto& a : tables.allActors->values())
      if (a) a->destroy();
    tables.allActors->clear();
  }
  if (scene) scene->unload();
  scene = nullptr;
  defaultGroup = nullptr;
  resetPerSceneTables();
  Input::update();
  world = nullptr;
  worldGravity = nullptr;
}

// Only prepares the switch: the running scene stays until enterScene. A request made while a
// transition is active is dropped.
void Engine::switchScene(int sceneID, std::shared_ptr<Transition> leaveWith, std::shared_ptr<Transition> enterWith) {
  if (isTransitioning()) return;
  rt::trace("Switching to scene " + std::to_string(sceneID));
  if (leaveWith && leaveWith->isComplete()) leaveWith->reset();
  // A missing or zero-length leave becomes a transition of duration 0, while a missing or
  // zero-length enter becomes one of 1.0.
  if (!leaveWith || leaveWith->duration == 0) leaveWith = std::make_shared<Transition>(0);
  if (!enterWith || enterWith->duration == 0) enterWith = std::make_shared<Transition>(1.0);
  leave = leaveWith;
  enter = enterWith;
  if (!leave->isComplete()) leave->start();
  sceneToEnter = sceneID;
}

void Engine::enterScene() {
  // Read the next scene before the running one is left: a scene whose files cannot be read keeps the engine where
  // it was.
  ScenePtr next = findScene(sceneToEnter);
  if (!next) {
    rt::trace("Could not load scene " + std::to_string(sceneToEnter) + ": " + Data::SCENES_XML +
              " lists neither it nor the default scene; the game stays in this scene");
  } else {
    try {
      // Read once here and adopted by loadScene, so the files are not read a second time.
      stagedScene = next->read();
    } catch (const SceneFileError& e) {
      rt::trace("Could not load scene " + std::to_string(next->ID) + " \"" + next->name + "\": " + e.what() +
                "; the game stays in this scene");
      next = nullptr;
    }
  }
  if (!next) {
    stagedScene = nullptr;
    // Dropping both transitions makes isTransitioning false again, so a later switchScene call is
    // accepted.
    if (leave) leave->cleanup();
    leave = nullptr;
    if (enter) {
      enter->deactivate();
      enter->cleanup();
    }
    enter = nullptr;
    return;
  }
  if (enter && !enter->isComplete()) {
    enter->start();
    if (leave) leave->cleanup();
  }
  leave = nullptr;
  // Has to come before loadScene, which begins by resetting the tables that cleanup needs to find
  // the old scene's actors and layers.
  cleanup();
  loadScene(sceneToEnter);
}

// A transition that is stored but not active does not count, so it does not block a new switch.
bool Engine::isTransitioning() const {
  return (enter && enter->isActive()) || (leave && leave->isActive());
}

bool Engine::isTransitioningOut() const { return leave && leave->isActive(); }

}  // namespace orlinth
