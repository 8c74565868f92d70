/*
 * Brings up the running game on a given root sprite and takes it down again. The constructor
 * publishes the engine, records the root's scale and offset, listens to the stage and calls begin,
 * which prepares input, game data, layers, attributes, sound and the first scene. State belonging
 * to one scene sits in tables, whose behaviours answer getValue, setValue, say and shout. The
 * registration at the end makes fields and methods reachable by name.
 */
#include "orlinth/Engine.h"
#include "physics/PhysicsDebugDraw.h"

#include <box2d/b2_world.h>

#include "orlinth/Input.h"
#include "orlinth/behavior/BehaviorManager.h"
#include "orlinth/behavior/Script.h"
#include "orlinth/event/EventMaster.h"
#include "orlinth/graphics/G.h"
#include "orlinth/graphics/shaders/PostProcess.h"
#include "orlinth/graphics/transitions/FadeTransitions.h"
#include "platform/Lib.h"
#include "platform/events/Event.h"
#include "runtime/Function.h"
#include "runtime/Trace.h"
#include "orlinth/EngineSettings.h"

namespace orlinth {

// One table serves the whole program and belongs to no single Engine. It is built on the first
// call, so it does not depend on the order of static initialisation.
EventMaster& Engine::events() {
  static EventMaster table;
  return table;
}

Engine::Engine(std::shared_ptr<platform::Sprite> rootSprite, EngineOptions options) {
  zoomMultiplier = 1.0;
  isHUDZoomable = false;
  keyPollOccurred = false;
  isFullScreen = false;
  shaderLayer = platform::Sprite::create();
  rootSprite->setMouseChildren(false);
  rootSprite->setMouseEnabled(false);
  // The setting can only switch debug drawing on; when it is off, a DEBUG_DRAW set elsewhere keeps
  // its value.
  if (EngineSettings::current.debugDraw) DEBUG_DRAW = true;
  // Set before begin, so that code run while the data and the first scene load can already find
  // the engine.
  engine = this;
  bindScriptEngine();  // Script.engine
  // rootSprite is empty after this move, so the lines below must use root.
  root = std::move(rootSprite);
  isFullScreen = EngineSettings::current.startInFullScreen;
  // The root's scale and position must be final before the engine is created, since they are
  // copied here once. The offsets lose their fraction: 12.7 becomes 12.
  screenScaleX = originalScaleX = root->scaleX();
  screenScaleY = originalScaleY = root->scaleY();
  screenOffsetX = static_cast<int>(root->x());
  screenOffsetY = static_cast<int>(root->y());
  NO_PHYSICS = EngineSettings::current.physicsMode == 1;
  // These callbacks capture this, so the ids are kept for the destructor to remove them.
  if (stage) {
    enterFrameListener =
        stage->addEventListener(platform::Event::ENTER_FRAME, [this](platform::Event&) { onUpdate(); });
    deactivateListener =
        stage->addEventListener(platform::Event::DEACTIVATE, [this](platform::Event&) { onFocusLost(); });
    activateListener = stage->addEventListener(platform::Event::ACTIVATE, [this](platform::Event&) { onFocus(); });
  }
  // Must precede begin, which reads the options to decide whether to load the data and the first
  // scene.
  options_ = options;
  begin(EngineSettings::current.initSceneID);
  // Added after begin has added its own layers, so it lies above them.
  root->addChild(shaderLayer);
}

Engine::~Engine() {
  // The listeners go first, so that no stage event can reach an engine being taken apart.
  if (stage) {
    stage->removeEventListener(platform::Event::ENTER_FRAME, enterFrameListener);
    stage->removeEventListener(platform::Event::DEACTIVATE, deactivateListener);
    stage->removeEventListener(platform::Event::ACTIVATE, activateListener);
  }
  // Actors, their behaviours, scripts and listeners hold one another; the scene's clean-up (as at a scene switch)
  // destroys each actor and breaks those cycles, which merely dropping the tables would leave alive. Actors and
  // layers may still refer to the world, so it goes last.
  cleanup();
  world.reset();
  // Dropped only when it draws into this engine's layer. The engine pointer below is treated
  // alike: if another engine has taken it over, it stays.
  if (debugDrawer && debugDrawer->sprite() == debugLayer) debugDrawer.reset();
  if (engine == this) engine = nullptr;
}

void Engine::begin(int initSceneID) {
  loadedAtlases.clear();
  atlasesToLoad.clear();
  atlasesToUnload.clear();

  Input::enable();
  Input::define(INTERNAL_SHIFT, {16});
  Input::define(INTERNAL_CTRL, {17});

  screenWidth = EngineSettings::current.stageWidth;
  screenHeight = EngineSettings::current.stageHeight;
  // The fraction is cut off, so a stage width of 641 gives a half of 320.
  screenWidthHalf = static_cast<int>(0.5 * EngineSettings::current.stageWidth);
  screenHeightHalf = static_cast<int>(0.5 * EngineSettings::current.stageHeight);

  // Game data: Data::get loads game.xml, resources.xml, scenes.xml and behaviors.xml; then the scene list and the
  // atlases marked active.
  rt::MapPtr initialAttributes;
  // Without game data the map stays null, and the attributes come from the settings alone.
  if (options_.loadGameData) initialAttributes = loadGameData();

  g = std::make_shared<G>();
  tileUpdated = false;
  shakeTimer = 0;
  shakeIntensity = 0.01;
  isShaking = false;
  leave = nullptr;
  enter = nullptr;
  acc = 0;
  cameraX = 0;
  cameraY = 0;
  // Taken after the game data has loaded, so the loading time is not part of an interval measured
  // from here.
  lastTime = platform::Lib::getTimer();
  sceneWidth = EngineSettings::current.stageWidth;
  sceneHeight = EngineSettings::current.stageHeight;

  createDisplayLayers();

  actorsToCreateInNextScene.clear();
  gameAttributes_ = rt::newMap();
  // showConsole would add a frame-rate overlay here; this game has it off and no overlay exists.

  // A shallow copy: lists and maps are the game model's own objects.
  if (initialAttributes)
    for (const auto& [key, value] : initialAttributes->entries()) gameAttributes_->set(key, value);
  // Set last, so a start attribute replaces one of the same name from the game data.
  for (const auto& [key, value] : EngineSettings::current.startAttributes) gameAttributes_->set(key, rt::Value(value));

  createSoundChannels();

  enter = std::make_shared<FadeInTransition>(0.5);
  enter->start();

  // Recorded even when the options leave the first scene unloaded.
  sceneToEnter = initSceneID;
  if (options_.loadFirstScene) loadScene(initSceneID);
}

// The order of the addChild calls is the drawing order: colour at the bottom, then master, HUD and
// transition, with debug on top. A layer moved in this list changes what it covers.
void Engine::createDisplayLayers() {
  colorLayer = platform::Shape::create();
  root->addChild(colorLayer);
  master = platform::Sprite::create();
  root->addChild(master);
  hudLayer = platform::Sprite::create();
  root->addChild(hudLayer);
  transitionLayer = platform::Sprite::create();
  root->addChild(transitionLayer);
  // Created but not added to the root here, unlike its neighbours, so it is not shown yet.
  transitionBitmapLayer = platform::Sprite::create();
  debugLayer = platform::Sprite::create();
  root->addChild(debugLayer);
}

void Engine::resetPerSceneTables() {
  // Scripts point back at their behaviours; the manager breaks that cycle before the record lets it go.
  if (tables.behaviors) tables.behaviors->destroy();
  // Assigning a fresh record returns everything in it to its starting value, the next actor id
  // included, so a new per-scene field placed there needs no line of its own here.
  tables = SceneTables();
  paddingTop = paddingLeft = paddingBottom = paddingRight = 0;
  cameraX = cameraY = 0;
  debugDrawer.reset();
  // These statics outlive a scene; cleared, they cannot lead scripts of the next scene to objects
  // of the last.
  Script::lastCreatedActor = nullptr;
  Script::lastCreatedJoint = nullptr;
  Script::lastCreatedRegion = nullptr;
  Script::lastCreatedTerrainRegion = nullptr;
}

// ---- game attributes ----

void Engine::setGameAttribute(const std::string& name, const rt::Value& value) { gameAttributes_->set(name, value); }

rt::Value Engine::getGameAttribute(const std::string& name) const { return gameAttributes_->get(name); }

// ---- scene behaviours ----

// Without a loaded scene there are no scene behaviours: reads give null, messages reach nobody.

rt::Value Engine::getValue(const std::string& behaviorName, const std::string& attributeName) {
  return tables.behaviors ? tables.behaviors->getAttribute(behaviorName, attributeName) : rt::Value();
}

void Engine::setValue(const std::string& behaviorName, const std::string& attributeName, const rt::Value& value) {
  if (tables.behaviors) tables.behaviors->setAttribute(behaviorName, attributeName, value);
}

rt::Value Engine::say(const std::string& behaviorName, const std::string& message, const rt::ListPtr& args) {
  // A null argument list is replaced by an empty one, so the behaviours are handed a list in
  // either case.
  return tables.behaviors ? tables.behaviors->call2(behaviorName, rt::Name(message), args ? args : rt::newList()) : rt::Value();
}

rt::Value Engine::shout(const std::string& message, const rt::ListPtr& args) {
  // Unlike say, no behaviour name is passed, so the message is not aimed at one of them.
  return tables.behaviors ? tables.behaviors->call(rt::Name(message), args ? args : rt::newList()) : rt::Value();
}

// ---- units ----

b2Vec2& Engine::vToPhysicalUnits(b2Vec2& v) {
  // The vector is changed in place and returned for chaining; a caller that still needs the pixel
  // values must copy them first. With a physicsScale of 10, 25 pixels become 2.5 units.
  v.x = static_cast<float>(v.x / physicsScale);
  v.y = static_cast<float>(v.y / physicsScale);
  return v;
}

b2Vec2& Engine::vToPixelUnits(b2Vec2& v) {
  // The inverse of vToPhysicalUnits. Both round to float, so a round trip may differ slightly from
  // the start value.
  v.x = static_cast<float>(v.x * physicsScale);
  v.y = static_cast<float>(v.y * physicsScale);
  return v;
}

void Engine::enableGlobalSleeping() {
  // This only permits sleep: bodies drop off later, once they have come to rest. Without a world
  // the call does nothing.
  if (world) world->SetAllowSleeping(true);
}

void Engine::disableGlobalSleeping() {
  // Box2D also wakes the bodies already asleep when sleeping is forbidden.
  if (world) world->SetAllowSleeping(false);
}

// nextID is stored in tables and not in Engine itself, so no plain member pointer can name it and
// it gets its own getter and setter. getGameAttribute is registered raw so that a call without
// arguments looks up the empty name.
RT_REGISTER {
  auto b = rt::ClassBuilder<Engine>(Engine::CLASS_NAME);
  // The scene's next actor id keeps its name on the engine.
  rt::FieldInfo nextID;
  nextID.name = rt::Name("nextID");
  nextID.type = "Int";
  nextID.get = [](const rt::Object& o) { return rt::Value(static_cast<const Engine&>(o).tables.nextID); };
  nextID.set = [](rt::Object& o, const rt::Value& v) { static_cast<Engine&>(o).tables.nextID = rt::Conv<int>::from(v); };
  b.info().addField(std::move(nextID));
  b
      .field("zoomMultiplier", &Engine::zoomMultiplier)
      .field("isHUDZoomable", &Engine::isHUDZoomable)
      .field("physicalWidth", &Engine::physicalWidth)
      .field("physicalHeight", &Engine::physicalHeight)
      .field("sceneToEnter", &Engine::sceneToEnter)
      .field("shakeTimer", &Engine::shakeTimer)
      .field("shakeIntensity", &Engine::shakeIntensity)
      .field("isShaking", &Engine::isShaking)
      .field("acc", &Engine::acc)
      .field("lastTime", &Engine::lastTime)
      .field("keyPollOccurred", &Engine::keyPollOccurred)
      .field("isFullScreen", &Engine::isFullScreen)
      .rawMethod("getGameAttribute",
                 [](Engine& e, rt::Args a) { return e.getGameAttribute(a.empty() ? "" : a[0].toString()); })
      .method("setGameAttribute", &Engine::setGameAttribute)
      .method("getValue", &Engine::getValue)
      .method("setValue", &Engine::setValue)
      .method("say", &Engine::say)
      .method("shout", &Engine::shout)
      .rawMethod("getPhysicalWidth", [](Engine& e, rt::Args) { return rt::Value(e.getPhysicalWidth()); })
      .rawMethod("getPhysicalHeight", [](Engine& e, rt::Args) { return rt::Value(e.getPhysicalHeight()); });
}

}  // namespace orlinth
