#pragma once
// Engine: the one object that runs the game. It owns the scene being played and every per-scene table, the
// display layers, the drawing context, the sound channels, the game attributes and the 10 ms main loop.
//
// One instance exists for the program's lifetime (Engine::engine). Construction runs the whole engine start:
// `begin`, which loads the game data and the first scene. Scene loading, actors, layers, regions and the view
// operations live in their own files (EngineScenes.cpp, EngineActors.cpp, ...) and are declared here.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <source_location>
#include <string>
#include <unordered_map>
#include <vector>

#include <box2d/b2_collision.h>
#include <box2d/b2_math.h>

#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "runtime/IntHashTable.h"
#include "runtime/ListenerList.h"
#include "runtime/Registry.h"
#include "runtime/Value.h"

class b2World;
class b2Joint;
class b2Body;
class b2Shape;

namespace physics {
class PhysicsDebugDraw;
}

namespace orlinth {

class Actor;
class ActorInstance;
class ActorType;
class Background;
class BackgroundLayer;
class BehaviorManager;
class Collision;
class DeferredActor;
class EventMaster;
class G;
class Group;
class Layer;
class PostProcess;
class Region;
class RegularLayer;
class Scene;
class SoundChannel;
class Terrain;
class Tile;
class TimedTask;
class Transition;

using ActorPtr = std::shared_ptr<Actor>;
using GroupPtr = std::shared_ptr<Group>;
using RegularLayerPtr = std::shared_ptr<RegularLayer>;

// Per-step set of actor pairs already routed to the scene's collision listeners: actor id to the ids met.
using CollisionPairTable = rt::IntHashTable<rt::IntHashTable<bool>>;
// Scene collision listeners: first key to second key to listener list (keys are type ids or
// Actor::GROUP_OFFSET + group id).
using CollisionListenerTable = std::map<int, std::map<int, rt::ListPtr>>;

// Start-up choices that differ between the game and a headless test boot.
struct EngineOptions {
  bool loadGameData = true;  // Data::get and the game model; off for engine tests without data
  bool loadFirstScene = true;
};

// SceneTables: the per-scene tables and listener lists of the engine, in one record (Engine::tables). A scene
// switch replaces the whole record by assignment (fresh, empty tables), so that no table can be left out of the
// clean-up.
struct SceneTables {
  SceneTables();  // every table made, empty (SceneTables.cpp, where their types are complete)
  ~SceneTables();
  SceneTables(SceneTables&&) noexcept;
  SceneTables& operator=(SceneTables&&) noexcept;
  SceneTables(const SceneTables&) = delete;
  SceneTables& operator=(const SceneTables&) = delete;

  std::vector<std::shared_ptr<TimedTask>> tasks;
  // The tasks added for each owner (Engine::addTask), so that recycling an actor ends its own tasks without a walk
  // over all of them. Entries of tasks that have ended are dropped with their owner's life or the scene.
  std::unordered_multimap<const Actor*, std::weak_ptr<TimedTask>> tasksByOwner;
  std::shared_ptr<rt::IntHashTable<std::shared_ptr<Region>>> regions =
      std::make_shared<rt::IntHashTable<std::shared_ptr<Region>>>();
  std::shared_ptr<std::map<int, std::shared_ptr<Terrain>>> terrainRegions =
      std::make_shared<std::map<int, std::shared_ptr<Terrain>>>();
  std::shared_ptr<std::map<int, b2Joint*>> joints = std::make_shared<std::map<int, b2Joint*>>();
  std::shared_ptr<std::map<int, GroupPtr>> groups = std::make_shared<std::map<int, GroupPtr>>();
  std::shared_ptr<std::map<std::string, GroupPtr>> reverseGroups =
      std::make_shared<std::map<std::string, GroupPtr>>();
  std::shared_ptr<rt::IntHashTable<ActorPtr>> allActors = std::make_shared<rt::IntHashTable<ActorPtr>>();
  int nextID = 0;
  std::shared_ptr<std::map<int, std::shared_ptr<platform::DisplayObjectContainer>>> actorsPerLayer =
      std::make_shared<std::map<int, std::shared_ptr<platform::DisplayObjectContainer>>>();
  std::shared_ptr<rt::IntHashTable<ActorPtr>> hudActors = std::make_shared<rt::IntHashTable<ActorPtr>>();
  std::shared_ptr<std::map<int, std::vector<ActorPtr>>> actorsOfType =
      std::make_shared<std::map<int, std::vector<ActorPtr>>>();
  std::shared_ptr<std::map<int, std::vector<ActorPtr>>> recycledActorsOfType =
      std::make_shared<std::map<int, std::vector<ActorPtr>>>();
  // The recycled actors of each type's pool, by their place in it (Actor::poolPlace, given in pool order), so that
  // reuse takes the first one without a walk over the pool. Entries of actors destroyed since are dropped when met;
  // a pool's parked actors dropped (optimizePool) or the scene's end take their entries along.
  std::map<int, std::map<uint64_t, ActorPtr>> recycledByPlace;
  uint64_t nextPoolPlace = 0;
  std::shared_ptr<rt::IntHashTable<RegularLayerPtr>> layers = std::make_shared<rt::IntHashTable<RegularLayerPtr>>();
  std::shared_ptr<std::map<std::string, RegularLayerPtr>> layersByName =
      std::make_shared<std::map<std::string, RegularLayerPtr>>();
  std::vector<std::shared_ptr<Layer>> interactiveLayers;
  std::vector<std::shared_ptr<BackgroundLayer>> backgroundLayers;
  rt::MapPtr dynamicTiles = rt::newMap();
  std::vector<std::shared_ptr<Tile>> animatedTiles;
  std::shared_ptr<std::map<int, RegularLayerPtr>> layersToDraw = std::make_shared<std::map<int, RegularLayerPtr>>();
  std::vector<ActorPtr> actorsToCreate;
  std::shared_ptr<CollisionPairTable> collisionPairs = std::make_shared<CollisionPairTable>();
  std::vector<ActorPtr> disableCollisionList;
  std::shared_ptr<std::map<std::string, rt::ListPtr>> whenKeyPressedListeners =
      std::make_shared<std::map<std::string, rt::ListPtr>>();  // control name to listeners
  bool hasKeyPressedListeners = false;
  rt::ListPtr whenAnyKeyPressedListeners = rt::newList();
  rt::ListPtr whenAnyKeyReleasedListeners = rt::newList();
  rt::ListPtr whenAnyGamepadPressedListeners = rt::newList();
  rt::ListPtr whenAnyGamepadReleasedListeners = rt::newList();
  rt::MapPtr whenTypeGroupCreatedListeners = rt::newMap();  // ActorType or Group object to listeners
  rt::MapPtr whenTypeGroupDiesListeners = rt::newMap();
  rt::MapPtr typeGroupPositionListeners = rt::newMap();
  std::shared_ptr<CollisionListenerTable> collisionListeners = std::make_shared<CollisionListenerTable>();
  rt::MapPtr soundListeners = rt::newMap();  // channel number or Sound resource to listeners
  rt::ListPtr whenUpdatedListeners = rt::newList();
  rt::ListPtr whenDrawingListeners = rt::newList();
  rt::ListPtr whenMousePressedListeners = rt::newList();
  rt::ListPtr whenMouseReleasedListeners = rt::newList();
  rt::ListPtr whenMouseMovedListeners = rt::newList();
  rt::ListPtr whenMouseDraggedListeners = rt::newList();
  rt::ListPtr whenPausedListeners = rt::newList();
  rt::ListPtr whenSwipedListeners = rt::newList();
  rt::ListPtr whenMTStartListeners = rt::newList();
  rt::ListPtr whenMTDragListeners = rt::newList();
  rt::ListPtr whenMTEndListeners = rt::newList();
  rt::ListPtr whenFocusChangedListeners = rt::newList();
  rt::ListPtr nativeListeners = rt::newList();  // NativeListener objects
  std::shared_ptr<BehaviorManager> behaviors;  // the scene's behaviours (made by the constructor)
};

class Engine : public rt::Registered<Engine> {
public:
  static constexpr const char* CLASS_NAME = "com.orlinth.Engine";

  // ---- statics ----
  static inline Engine* engine = nullptr;
  static inline int STEP_SIZE = 10;        // ms per logic step; a developer overlay may change it
  static constexpr int MS_PER_SEC = 1000;
  static constexpr int ITERATIONS = 3;     // physics velocity and position iterations
  static constexpr double FRAME_TIME_CAP = 200;  // longest frame time accumulated, ms
  static inline double physicsScale = 10.0;  // pixels per physics unit
  static inline double SCALE = 1.0;          // drawing scale of game pixels (set at start-up)
  static inline std::string IMG_BASE;        // asset scale folder: "1x", "1.5x", "2x", "3x" or "4x"
  static inline const std::string INTERNAL_SHIFT = "iSHIFT";
  static inline const std::string INTERNAL_CTRL = "iCTRL";
  static inline bool NO_PHYSICS = false;
  static inline bool DEBUG_DRAW = false;
  static inline bool paused = false;
  static EventMaster& events();  // the platform event table
  // Per-scene statics stay statics, as scripts read them so: resetPerSceneTables puts the paddings, the camera
  // offset and the debug drawer back; scene loading sets the scene size from the scene.
  static inline int paddingLeft = 0, paddingRight = 0, paddingTop = 0, paddingBottom = 0;  // game pixels
  static inline double timeScale = 1.0;
  static inline double elapsedTime = 0;  // length of the last frame in ms, capped at 200
  static inline platform::Stage* stage = nullptr;
  static inline int screenWidth = 0, screenHeight = 0;  // game pixels
  static inline int screenWidthHalf = 0, screenHeightHalf = 0;
  static inline int sceneWidth = 0, sceneHeight = 0;
  static inline double cameraX = 0, cameraY = 0;  // scroll offset in screen pixels
  static inline int screenOffsetX = 0, screenOffsetY = 0;
  static inline double screenScaleX = 0, screenScaleY = 0;
  static inline double originalScaleX = 0, originalScaleY = 0;
  // The physics debug view, made with each scene's world; it draws into debugLayer.
  static inline std::shared_ptr<physics::PhysicsDebugDraw> debugDrawer;

  // ---- fields ----
  SceneTables tables;  // the running scene's tables and listener lists
  double zoomMultiplier = 1.0;
  bool isHUDZoomable = false;
  std::unique_ptr<b2World> world;  // absent under NO_PHYSICS
  b2AABB worldScreenBounds{};      // the world's screen-bounds box, set every logic step
  double gravityX = 0, gravityY = 0;
  // The world's gravity as scripts see it by name: one object per world, pushed to the world before each step.
  std::shared_ptr<b2Vec2> worldGravity;
  // Continuous collision, once asked for, holds for every later scene's world of the run.
  bool continuousPhysics = false;
  double physicalWidth = 0, physicalHeight = 0;
  std::shared_ptr<Transition> leave;
  std::shared_ptr<Transition> enter;
  int sceneToEnter = 0;
  int shakeTimer = 0;  // ms
  double shakeIntensity = 0;
  bool isShaking = false;
  std::shared_ptr<Scene> scene;  // null until the first scene loads
  ActorPtr camera;
  std::vector<std::shared_ptr<SoundChannel>> channels;
  std::shared_ptr<platform::DisplayObjectContainer> defaultGroup;
  std::shared_ptr<platform::Sprite> root;
  std::shared_ptr<platform::Shape> colorLayer;
  std::shared_ptr<platform::Sprite> master;
  std::shared_ptr<platform::Sprite> hudLayer;
  std::shared_ptr<platform::Sprite> transitionBitmapLayer;
  std::shared_ptr<platform::Sprite> transitionLayer;
  std::shared_ptr<platform::Sprite> debugLayer;
  std::shared_ptr<G> g;
  std::vector<std::shared_ptr<DeferredActor>> actorsToCreateInNextScene;
  int topLayer = 0, bottomLayer = 0, middleLayer = 0;
  bool tileUpdated = false;
  std::map<int, int> loadedAtlases, atlasesToLoad, atlasesToUnload;
  // The game attributes, name (text) to value, for reading; they live as long as the engine. Only the engine and
  // the script API (Script) write them: the scripts go through their handles (scripts/GameAttributes.h).
  std::shared_ptr<const rt::Map> gameAttributes() const { return gameAttributes_; }
  double lastTime = 0;  // clock reading of the last frame, ms
  double acc = 0;       // accumulated ms not yet stepped
  double mx = 0, my = 0;
  bool keyPollOccurred = false;
  std::shared_ptr<PostProcess> shader;
  std::shared_ptr<platform::Sprite> shaderLayer;
  std::vector<std::shared_ptr<PostProcess>> shaders;
  bool isFullScreen = false;
  std::shared_ptr<platform::DisplayObject> stats;

  // ---- construction (Engine.cpp) ----
  // Runs the whole engine start with the root sprite: begin, game data, first scene.
  explicit Engine(std::shared_ptr<platform::Sprite> root, EngineOptions options = {});
  ~Engine() override;
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  void begin(int initSceneID);

  // ---- game attributes and scene behaviours (Engine.cpp) ----
  void setGameAttribute(const std::string& name, const rt::Value& value);
  rt::Value getGameAttribute(const std::string& name) const;
  rt::Value getValue(const std::string& behaviorName, const std::string& attributeName);
  void setValue(const std::string& behaviorName, const std::string& attributeName, const rt::Value& value);
  rt::Value say(const std::string& behaviorName, const std::string& message, const rt::ListPtr& args);
  rt::Value shout(const std::string& message, const rt::ListPtr& args);

  // ---- units (Engine.cpp) ----
  static double toPhysicalUnits(double v) { return v / physicsScale; }
  static double toPixelUnits(double v) { return v * physicsScale; }
  static b2Vec2& vToPhysicalUnits(b2Vec2& v);
  static b2Vec2& vToPixelUnits(b2Vec2& v);
  double getPhysicalWidth() const { return physicalWidth; }
  double getPhysicalHeight() const { return physicalHeight; }
  void enableGlobalSleeping();
  void disableGlobalSleeping();

  // ---- main loop (EngineLoop.cpp) ----
  void onUpdate();                  // the stage's enter-frame handler
  void postUpdate(double now);
  void update(double elapsedTime);  // one logic step
  void draw();

  // ---- listener walks and routing (EngineListeners.cpp) ----
  // Each listener f of the list is called with the values and then the list: f(a, ..., list).
  template <class... A>
  static void invokeListeners(rt::ListenerWalk walk, const A&... values) {
    rt::invokeListeners(walk, values...);
  }
  // Routes one collision record of `actor` to the scene's collision listeners (once per pair and step).
  void handleCollision(Actor& actor, Collision& record);
  // Runs the sound listeners of the channel and of its sound, then marks the channel free.
  void soundFinished(int channelNum);
  GroupPtr getGroup(int groupID, const Actor* actor = nullptr) const;
  GroupPtr getGroupByName(const std::string& name) const;

  // ---- scene loading, switching and clean-up (EngineScenes.cpp) ----
  void loadScene(int sceneID);
  void enterScene();
  void initPhysics();
  void loadTerrain();
  void initLayers();
  void setColorBackground(const std::shared_ptr<Background>& background);
  void loadRegions();
  void loadTerrainRegions();
  void loadActors();
  void loadCamera();
  void loadJoints();
  void loadDeferredActors();
  void initActorScripts();
  // Attaches the behaviours of the value map (behaviour id text to BehaviorInstance) to the manager, then, when
  // initialize is set, starts their scripts. Unknown behaviour ids are traced and skipped.
  static void initBehaviors(BehaviorManager& manager, const rt::MapPtr& behaviorValues, const rt::Value& parent,
                            Engine* game, bool initialize);
  void cleanup();
  // Null or zero-length transitions become plain ones (leave at once, enter over 1 s).
  void switchScene(int sceneID, std::shared_ptr<Transition> leave = nullptr,
                           std::shared_ptr<Transition> enter = nullptr);
  bool isTransitioning() const;
  bool isTransitioningOut() const;
  // The scene record read ahead by a switch (checked before the running scene is left), or null.
  std::shared_ptr<Scene> stagedScene;

  // ---- layers and actor ordering (EngineLayers.cpp); refType 0: ref is a layer id, else a layer name ----
  RegularLayerPtr getLayer(int refType, const std::string& ref) const;
  int getTopLayer() const;
  int getBottomLayer() const;
  int getMiddleLayer() const;
  int getNumberOfLayers() const;
  int getOrderOfLayer(int refType, const std::string& ref) const;
  int getNextLayerID() const;
  int getNumberOfActorsWithinLayer(int refType, const std::string& ref) const;
  void insertLayer(const RegularLayerPtr& layer, int order);
  void removeLayer(const RegularLayerPtr& layer);
  void moveLayerToOrder(int refType, const std::string& ref, int order);
  void refreshLayers();
  void setScrollFactor(int layerID, double amountX, std::optional<double> amountY = std::nullopt);
  void setOffscreenTolerance(int top, int left, int bottom, int right);

  // ---- actors (EngineActors.cpp) ----
  void removeActor(const ActorPtr& actor);
  void recycleActor(const ActorPtr& actor);
  ActorPtr createActor(const std::shared_ptr<ActorInstance>& instance);
  // x, y in scene pixels; null (and a trace) for a null type.
  ActorPtr createActorOfType(const std::shared_ptr<ActorType>& type, double x, double y, int layerID);
  void createActorInNextScene(const std::shared_ptr<ActorType>& type, double x, double y, int layerID);
  ActorPtr getRecycledActorOfTypeOnLayer(const std::shared_ptr<ActorType>& type, double x, double y,
                                                 int layerID);
  // layer: Script.FRONT (0), MIDDLE (1) or BACK (2).
  ActorPtr getRecycledActorOfType(const std::shared_ptr<ActorType>& type, double x, double y, int layer);
  std::vector<ActorPtr>* getRecycledActorsOfType(const std::shared_ptr<ActorType>& type);
  std::vector<ActorPtr>& getActorsOfType(const std::shared_ptr<ActorType>& type);
  ActorPtr getActor(int id) const;
  void optimizePool();
  void addHUDActor(Actor& actor);
  void removeHUDActor(Actor& actor);
  // Makes the scene's groups anew: one per group of the game model, then "Regions" (-2).
  // The engine as a dynamic value (the parent of the scene's behaviours); it does not own the engine.
  rt::Value selfValue() { return rt::Value(rt::ObjectPtr(rt::ObjectPtr(), this)); }
  void makeGroups();
  // The scene's placements, regions, terrain regions, outlines and joints, made by scene loading.
  void createSceneActors();
  void createSceneRegions();
  void createSceneTerrainRegions();
  void createSceneTerrain();
  void createSceneJoints();
  // Actor layer placement: the actor's view goes on top of the layer's actors (the default container when the
  // layer is missing, with a trace); the removal takes it out of the layer's container.
  void moveActorToLayer(Actor& actor, int layerID);
  void removeActorFromLayer(Actor& actor, int layerID);
  void moveToLayer(Actor& actor, int refType, const std::string& ref);
  void bringToFront(Actor& actor);
  void sendToBack(Actor& actor);
  void bringForward(Actor& actor);
  void sendBackward(Actor& actor);

  // ---- regions, terrain regions and joints (EngineRegions.cpp); positions as the creators say ----
  std::shared_ptr<Region> createRegion(double x, double y, const std::shared_ptr<b2Shape>& shape,
                                               bool offset = false);
  std::shared_ptr<Region> createBoxRegion(double x, double y, double w, double h);
  std::shared_ptr<Region> createCircularRegion(double x, double y, double r);
  void addRegion(const std::shared_ptr<Region>& region);
  void removeRegion(int id);
  std::shared_ptr<Region> getRegion(int id) const;
  rt::IntHashTable<std::shared_ptr<Region>>* getRegions() const { return tables.regions.get(); }
  bool isInRegion(Actor* actor, Region* region) const;
  int nextRegionID() const;
  std::shared_ptr<Terrain> createTerrainRegion(double x, double y, const std::shared_ptr<b2Shape>& shape,
                                                       bool offset = false, int groupID = 1);
  std::shared_ptr<Terrain> createBoxTerrainRegion(double x, double y, double w, double h, int groupID = 1);
  std::shared_ptr<Terrain> createCircularTerrainRegion(double x, double y, double r, int groupID = 1);
  void addTerrainRegion(const std::shared_ptr<Terrain>& terrain);
  void removeTerrainRegion(int id);
  std::shared_ptr<Terrain> getTerrainRegion(int id) const;
  int nextTerrainRegionID() const;
  // Each region's part of a logic step (enter and exit listeners); the loop runs it after the physics step.
  void updateRegions();
  // The physics step with the engine's additions (screen rest, paused bodies, deferred fixture destruction).
  void stepPhysics();
  b2Joint* createStickJoint(b2Body* one, b2Body* two, int jointID = -1, bool collide = false, double damping = 0,
                            double frequency = 0);
  b2Joint* createCustomStickJoint(b2Body* one, double x1, double y1, b2Body* two, double x2, double y2);
  b2Joint* createHingeJoint(b2Body* one, b2Body* two = nullptr, std::optional<b2Vec2> anchor = std::nullopt,
                            int jointID = -1, bool collide = false, bool limit = false, bool motor = false,
                            double lower = 0, double upper = 0, double torque = 0, double speed = 0);
  b2Joint* createSlidingJoint(b2Body* one, b2Body* two = nullptr, std::optional<b2Vec2> axis = std::nullopt,
                              int jointID = -1, bool collide = false, bool limit = false, bool motor = false,
                              double lower = 0, double upper = 0, double force = 0, double speed = 0);
  void addJoint(b2Joint* joint);
  b2Joint* getJoint(int id) const;
  void destroyJoint(b2Joint* joint);
  int nextJointID() const;
  // A joint's id, kept beside the Box2D joint; -1 when it has none.
  static int jointID(const b2Joint* joint);

  // ---- pause and view (EngineView.cpp) ----
  void stopShakingScreen();
  bool isPaused() const { return paused; }
  void onFocus();
  void onFocusLost();
  void pause();
  void unpause();
  void focusChanged(bool lost);
  void onKeyDown(int keyCode);
  // windowed true: go to (or stay in) a window; otherwise toggle.
  void toggleFullscreen(std::optional<bool> windowed = std::nullopt);
  bool isInFullScreen() const;
  void addShader(const std::shared_ptr<PostProcess>& pass, std::optional<bool> show = std::nullopt);
  void clearShaders();
  void toggleShadersForHUD();
  void resetShaders();
  void addTask(const std::shared_ptr<TimedTask>& task);
  void removeTask(const std::shared_ptr<TimedTask>& task);
  // intensity: fraction of the screen size; duration in seconds.
  void shakeScreen(double intensity, double duration);
  // x, y: the centre of the view in scene pixels.
  // Centres the view on the actor's collision box; the two locks have no effect.
  void cameraFollow(Actor& actor, bool lockX = true, bool lockY = true);
  void moveCamera(double x, double y);
  void setZoom(double zoom);
  // The camera's centre in scene pixels (the camera actor's position once actors exist).
  double cameraRealX = 0, cameraRealY = 0;
  // The stage listener ids held by the engine, removed when it is destroyed.
  int enterFrameListener = 0, activateListener = 0, deactivateListener = 0;

  // The one reset of a scene's state: destroys the scene's behaviours, makes every per-scene table and listener
  // list anew, empty, and puts back the per-scene statics (paddings, camera offset, debug drawer, the script API's
  // last created actor, joint and regions). Scene loading and the scene's clean-up call it.
  void resetPerSceneTables();

private:
  friend class Script;
  rt::MapPtr gameAttributes_;
  // Start-up steps that reach into the data loader, the script API and the sound channels (EngineStart.cpp).
  void bindScriptEngine();
  rt::MapPtr loadGameData();  // returns the game model's initial game attributes
  void createSoundChannels();
  void createDisplayLayers();
  EngineOptions options_;
};

}  // namespace orlinth
