// The engine's scene side: layer tables, camera, screen shake, full screen, and switching through the stand-in
// scenes of the build with everything of the old scene gone after each clean-up.
#include <gtest/gtest.h>

#include <algorithm>

#include "../support/EngineHarness.h"
#include "../support/GameBoot.h"
#include "app/DefaultAssetLibrary.h"
#include "orlinth/Data.h"
#include "orlinth/behavior/BehaviorManager.h"
#include "orlinth/behavior/Script.h"
#include "orlinth/behavior/TimedTask.h"
#include "orlinth/graphics/shaders/PostProcess.h"
#include "orlinth/graphics/transitions/Transition.h"
#include "orlinth/models/GameModel.h"
#include "orlinth/models/actor/ActorType.h"
#include "orlinth/models/scene/Layer.h"
#include "orlinth/models/scene/layers/BackgroundLayer.h"
#include "platform/Assets.h"
#include <cmath>
#include "runtime/Trace.h"

using namespace orlinth;

namespace {

LayerPtr tileLayer(int id, const std::string& name, Scene* scene) {
  return std::make_shared<Layer>(id, name, 0, 1, 1, 1, platform::BlendMode::NORMAL,
                                 std::make_shared<TileLayer>(id, 0, scene, 1, 1));
}
RegularLayerPtr backgroundLayer(int id, const std::string& name) {
  return std::make_shared<BackgroundLayer>(id, name, 0, 1, 1, 1, platform::BlendMode::NORMAL, -1, false);
}

std::vector<std::string> drawOrder(Engine& e) {
  std::vector<std::string> out;
  for (int i = 0; i < e.master->numChildren(); ++i) {
    auto l = std::dynamic_pointer_cast<RegularLayer>(e.master->getChildAt(i));
    out.push_back(l->layerName);
    EXPECT_EQ(l->order, i) << l->layerName << ": order is not the draw position";
  }
  return out;
}

TEST(EngineLayers, InsertRemoveAndMoveKeepOrderAndPositionsRight) {
  EngineHarness h;
  Engine& e = *h;
  Scene* s = e.scene.get();
  for (auto [id, name] : {std::pair{0, "back"}, {1, "middle"}, {2, "front"}}) e.insertLayer(tileLayer(id, name, s), id);
  EXPECT_EQ(drawOrder(e), (std::vector<std::string>{"back", "middle", "front"}));
  EXPECT_EQ(e.getBottomLayer(), 0);
  EXPECT_EQ(e.getMiddleLayer(), 1);
  EXPECT_EQ(e.getTopLayer(), 2);

  e.insertLayer(backgroundLayer(3, "sky"), 0);
  EXPECT_EQ(drawOrder(e), (std::vector<std::string>{"sky", "back", "middle", "front"}));
  EXPECT_EQ(e.getOrderOfLayer(1, "front"), 3);
  EXPECT_EQ(e.getNumberOfLayers(), 4);
  EXPECT_EQ(e.getNextLayerID(), 4);
  EXPECT_EQ(e.getLayer(0, "3")->layerName, "sky");
  EXPECT_EQ(e.getLayer(0, "abc")->layerName, "back");  // no number reads as id 0

  e.moveLayerToOrder(1, "front", -5);
  EXPECT_EQ(drawOrder(e), (std::vector<std::string>{"front", "sky", "back", "middle"}));
  e.moveLayerToOrder(1, "sky", 100);
  EXPECT_EQ(drawOrder(e), (std::vector<std::string>{"front", "back", "middle", "sky"}));
  EXPECT_EQ(e.getTopLayer(), 1);  // "middle", the front-most tile layer

  e.removeLayer(e.getLayer(1, "back"));
  EXPECT_EQ(drawOrder(e), (std::vector<std::string>{"front", "middle", "sky"}));
  EXPECT_FALSE(e.getLayer(1, "back"));
  EXPECT_FALSE(e.getLayer(0, "0"));
  EXPECT_EQ(e.tables.interactiveLayers.size(), 2u);
  // A move to the layer's own position changes nothing; the order read back is the position.
  e.moveLayerToOrder(1, "middle", 1);
  EXPECT_EQ(e.getOrderOfLayer(1, "middle"), 1);

  e.setScrollFactor(2, 0.5);
  EXPECT_DOUBLE_EQ(e.getLayer(0, "2")->scrollFactorY, 0.5);
  e.setScrollFactor(2, 0.5, 0.0);
  EXPECT_DOUBLE_EQ(e.getLayer(0, "2")->scrollFactorY, 0.0);
}

TEST(EngineView, CameraIsClampedToTheScene) {
  EngineHarness h;
  Engine& e = *h;
  Engine::screenWidth = 544;
  Engine::screenHeight = 336;
  Engine::screenWidthHalf = 272;
  Engine::screenHeightHalf = 168;
  struct Case {
    int sceneW, sceneH;
    double x, y, cameraX, cameraY;
  };
  const std::vector<Case> cases = {
      {2176, 672, 0, 0, 0, 0},                                 // top-left corner
      {2176, 672, 1000, 300, (272 - 1000) * 2.0, (168 - 300) * 2.0},
      {2176, 672, 5000, 5000, (544 - 2176) * 2.0, (336 - 672) * 2.0},  // beyond the far edges
      {544, 336, 400, 300, 0, 0},                               // as large as the screen
      {300, 200, 400, 300, 0, 0},                               // smaller: pinned to the top-left
  };
  for (const auto& c : cases) {
    Engine::sceneWidth = c.sceneW;
    Engine::sceneHeight = c.sceneH;
    e.moveCamera(c.x, c.y);
    EXPECT_DOUBLE_EQ(Engine::cameraX, c.cameraX) << c.sceneW << " " << c.x;
    EXPECT_DOUBLE_EQ(Engine::cameraY, c.cameraY) << c.sceneH << " " << c.y;
  }
}

TEST(EngineView, ShakeLastsItsDurationAndPutsTheMasterBack) {
  EngineHarness h;
  Engine& e = *h;
  Engine::screenWidth = 544;
  Engine::screenHeight = 336;
  e.shakeScreen(0.05, 0.5);
  bool moved = false;
  for (int step = 1; step <= 49; ++step) {
    e.update(10);
    ASSERT_TRUE(e.isShaking) << "step " << step;
    moved = moved || e.master->x() != 0 || e.master->y() != 0;
    EXPECT_LE(std::fabs(e.master->x()), 0.05 * 544 * Engine::SCALE);
  }
  EXPECT_TRUE(moved);
  e.update(10);
  EXPECT_FALSE(e.isShaking);
  EXPECT_EQ(e.master->x(), 0);
  EXPECT_EQ(e.master->y(), 0);

  e.shakeScreen(0.05, 0.0049);  // 4 ms: the first step ends it
  e.update(10);
  EXPECT_FALSE(e.isShaking);
}

TEST(EngineView, PauseIsIgnoredDuringATransition) {
  EngineHarness h;
  Engine& e = *h;
  int calls = 0;
  e.tables.whenPausedListeners->push(rt::Value(rt::fn([&](rt::Value) { ++calls; })));
  struct Running : Transition {
    Running() : Transition(1) { active = true; }
  };
  e.enter = std::make_shared<Running>();
  e.pause();
  EXPECT_FALSE(Engine::paused);
  EXPECT_EQ(calls, 0);
  e.unpause();
  EXPECT_EQ(calls, 1);
  e.enter = nullptr;
  e.pause();
  EXPECT_TRUE(Engine::paused);
  e.unpause();
  EXPECT_EQ(calls, 3);
}

TEST(EngineView, ZoomBelowOrAtZeroIsRefused) {
  EngineHarness h;
  rt::TraceCapture traces;
  h->setZoom(0);
  h->setZoom(-1);
  EXPECT_EQ(traces.messages().size(), 2u);
  EXPECT_TRUE(traces.contains("You cannot set Zoom less than or equal to 0"));
  EXPECT_DOUBLE_EQ(h->zoomMultiplier, 1.0);
}

// ---- the stand-in scenes of the build ----

TEST_F(GameBoot, StartsAtTheLogoAndSwitchesThroughEverySceneLeavingNothingBehind) {
  engine->loadScene(5);
  ASSERT_TRUE(engine->scene);
  EXPECT_EQ(engine->scene->name, "Logo");
  std::vector<int> ids;
  for (const auto& [id, s] : GameModel::get().scenes) ids.push_back(id);
  ASSERT_EQ(ids.size(), 15u);
  ids.push_back(5);
  for (int id : ids) {
    // Things of the scene being left, held weakly.
    std::vector<std::weak_ptr<platform::DisplayObject>> oldLayers;
    for (const auto& child : engine->master->children()) oldLayers.push_back(child);
    for (auto& l : engine->tables.interactiveLayers) oldLayers.push_back(l->tiles);
    std::weak_ptr<rt::List> oldListeners = engine->tables.whenUpdatedListeners;
    engine->tables.whenUpdatedListeners->push(rt::Value(rt::fn([] {})));
    auto task = std::make_shared<TimedTask>(rt::Value(rt::fn([] {})), 1000, true);
    engine->addTask(task);
    std::weak_ptr<TimedTask> oldTask = task;
    task = nullptr;
    std::weak_ptr<rt::IntHashTable<RegularLayerPtr>> oldTable = engine->tables.layers;

    ASSERT_TRUE(switchTo(id)) << "scene " << id;
    const Scene& now = *engine->scene;
    SCOPED_TRACE("scene " + std::to_string(id) + " " + now.name);
    for (auto& w : oldLayers) EXPECT_TRUE(w.expired()) << "a display object of the old scene is still alive";
    EXPECT_TRUE(oldListeners.expired());
    EXPECT_TRUE(oldTask.expired());
    EXPECT_TRUE(oldTable.expired() || oldTable.lock() == engine->tables.layers);
    if (id != 0 && now.eventID <= 0 && (!engine->tables.behaviors || engine->tables.behaviors->behaviors().empty())) {
      EXPECT_TRUE(engine->tables.tasks.empty());
      EXPECT_TRUE(engine->tables.whenUpdatedListeners->empty());
    }
    EXPECT_EQ(engine->master->numChildren(), static_cast<int>(engine->tables.layers->size()));
    EXPECT_EQ(engine->tables.layers->size(), engine->tables.interactiveLayers.size() + engine->tables.backgroundLayers.size());
    for (int i = 0; i < engine->master->numChildren(); ++i)
      EXPECT_EQ(std::dynamic_pointer_cast<RegularLayer>(engine->master->getChildAt(i))->order, i);
    // The layers the scene's scripts address by name are there.
    EXPECT_TRUE(engine->getLayer(1, "ship_stats")) << now.name;
  }
  // The combat scene: its board on "back", the animated beacons, and its background.
  ASSERT_TRUE(switchTo(0));
  auto back = std::dynamic_pointer_cast<Layer>(engine->getLayer(1, "back"));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->tiles->getTileAt(0, 0)->tileID, 6);
  EXPECT_EQ(engine->tables.animatedTiles.size(), 1u);
  EXPECT_EQ(engine->tables.backgroundLayers.size(), 1u);
  EXPECT_TRUE(engine->tables.backgroundLayers[0]->getBitmap());
  for (const char* name : {"front", "middle", "boss_back", "ambient_back", "interface_back", "opacity", "interface_0",
                           "interface_1", "interface_2", "interface_front", "interface_front2", "stars front"})
    EXPECT_TRUE(engine->getLayer(1, name)) << name;
}

TEST_F(GameBoot, ASceneThatCannotBeReadKeepsTheRunningScene) {
  engine->loadScene(0);
  ASSERT_TRUE(engine->scene);
  auto running = engine->scene;
  auto layers = engine->tables.layers;
  // A scene record whose files are not in the build.
  GameModel::get().scenes[77] = std::make_shared<Scene>(77, "Nowhere");
  rt::TraceCapture traces;
  engine->enter = nullptr;  // the start's fade-in would drop the request
  engine->switchScene(77);
  for (int i = 0; i < 5; ++i) platform::Lib::advance(16);
  EXPECT_EQ(engine->scene, running);
  EXPECT_EQ(engine->tables.layers, layers);
  EXPECT_FALSE(engine->leave);
  EXPECT_TRUE(traces.contains("scene-77.xml"));
  // The engine goes on: another switch still works.
  EXPECT_TRUE(switchTo(4));
  GameModel::get().scenes.erase(77);
}

TEST_F(GameBoot, FullScreenAndBackRestoresTheWindowedPicture) {
  engine->loadScene(5);
  const double scaleX = root->scaleX(), scaleY = root->scaleY(), x = root->x(), y = root->y();
  const double scale = Engine::SCALE;
  const std::string base = Engine::IMG_BASE;
  engine->toggleFullscreen();
  EXPECT_TRUE(engine->isInFullScreen());
  EXPECT_EQ(Engine::SCALE, scale);
  EXPECT_EQ(Engine::IMG_BASE, base);
  engine->toggleFullscreen();
  EXPECT_FALSE(engine->isInFullScreen());
  EXPECT_EQ(root->scaleX(), scaleX);
  EXPECT_EQ(root->scaleY(), scaleY);
  EXPECT_EQ(root->x(), x);
  EXPECT_EQ(root->y(), y);
  EXPECT_EQ(Engine::screenScaleX, scaleX);
  engine->toggleFullscreen(true);  // windowed stays windowed
  EXPECT_FALSE(engine->isInFullScreen());
  EXPECT_EQ(root->scaleX(), scaleX);
}

}  // namespace

// Actors asked for the next scene outlive the switch and are made right after it loads: in order, where and on the
// layer asked, the last one made counted as the last created actor, and only once.
TEST_F(GameBoot, ActorsAskedForTheNextSceneAreMadeThereInOrderAndOnce) {
  ASSERT_TRUE(switchTo(5));
  auto type = std::dynamic_pointer_cast<ActorType>(Data::get().getResource(516));  // a plain actor, no scripts
  ASSERT_TRUE(type);
  engine->createActorInNextScene(type, 40, 60, 1);
  engine->createActorInNextScene(type, 200, 100, 0);
  const auto made = [&] {
    std::vector<ActorPtr> out;
    for (const ActorPtr& a : engine->tables.allActors->values())
      if (a && a->type == type && !a->recycled && !a->isDead()) out.push_back(a);
    std::sort(out.begin(), out.end(), [](const ActorPtr& x, const ActorPtr& y) { return x->ID < y->ID; });
    return out;
  };
  EXPECT_TRUE(made().empty()) << "nothing in the scene that asked";
  ASSERT_TRUE(switchTo(14));  // a scene that creates no actors of its own
  const auto actors = made();
  ASSERT_EQ(actors.size(), 2u);
  EXPECT_EQ(actors[0]->getX(), 40);
  EXPECT_EQ(actors[0]->getY(), 60);
  EXPECT_EQ(actors[0]->layerID, 1);
  EXPECT_EQ(actors[1]->getX(), 200);
  EXPECT_EQ(actors[1]->layerID, 0);
  EXPECT_EQ(Script::lastCreatedActor, actors[1]);
  EXPECT_TRUE(engine->actorsToCreateInNextScene.empty());
  ASSERT_TRUE(switchTo(5));
  EXPECT_TRUE(made().empty()) << "made once, not again in the scene after";
}

// Continuous collision asked for once holds for every later scene's world; gravity by name is the world's own
// vector, the same object on each call, kept in step with the world both ways.
TEST_F(GameBoot, ContinuousCollisionOutlivesTheSceneAndGravityByNameIsTheWorlds) {
  ASSERT_TRUE(switchTo(5));
  ASSERT_TRUE(engine->world);
  EXPECT_FALSE(engine->world->GetContinuousPhysics()) << "off until a script asks";
  Script::staticFunction("enableContinuousCollisions")();
  EXPECT_TRUE(engine->world->GetContinuousPhysics());
  ASSERT_TRUE(switchTo(4));
  ASSERT_TRUE(engine->world);
  EXPECT_TRUE(engine->world->GetContinuousPhysics()) << "the next scene's world keeps it";

  const auto gravity = [] { return rt::Conv<std::shared_ptr<b2Vec2>>::from(Script::staticFunction("getGravity")()); };
  std::shared_ptr<b2Vec2> g = gravity();
  ASSERT_TRUE(g);
  EXPECT_EQ(g, gravity()) << "one object, not a copy per call";
  EXPECT_EQ(*g, engine->world->GetGravity());
  Script::staticFunction("setGravity")(3, -2);
  EXPECT_EQ(*g, b2Vec2(3, -2));
  g->y = 7;  // a script writing the vector moves the world's gravity
  platform::Lib::advance(16);
  EXPECT_EQ(engine->world->GetGravity(), b2Vec2(3, 7));
  ASSERT_TRUE(switchTo(5));
  EXPECT_NE(gravity(), g) << "a new world has its own vector";
  EXPECT_TRUE(engine->world->GetContinuousPhysics());
}

// A resized window and full screen leave the picture's placement on the stage as it is, and the shader passes at
// the stage's size: the window shows the whole stage letterboxed (the platform's Letterbox), mouse included.
TEST_F(GameBoot, AResizedWindowAndFullScreenKeepThePicturesPlacementOnTheStage) {
  engine->loadScene(5);
  const double scaleX = root->scaleX(), scaleY = root->scaleY(), x = root->x(), y = root->y();
  const auto expectPlacedAsWindowed = [&](const std::string& when) {
    SCOPED_TRACE(when);
    EXPECT_EQ(root->scaleX(), scaleX);
    EXPECT_EQ(root->scaleY(), scaleY);
    EXPECT_EQ(root->x(), x);
    EXPECT_EQ(root->y(), y);
    EXPECT_EQ(Engine::screenScaleX, scaleX) << "the mouse follows the placement";
    EXPECT_EQ(Engine::screenOffsetY, static_cast<int>(y));
    EXPECT_EQ(platform::Lib::stage()->stageWidth(), 1088);
    EXPECT_EQ(platform::Lib::stage()->stageHeight(), 672);
    int w = 0, h = 0;
    orlinth::PostProcess::targetSize(w, h);
    EXPECT_EQ(std::make_pair(w, h), std::make_pair(1088, 672));
  };
  for (const auto& [w, h] : {std::pair{544, 336}, {1088, 1000}, {2000, 672}, {1632, 1344}}) {
    platform::Lib::injectResize(w, h);
    expectPlacedAsWindowed("a window of " + std::to_string(w) + " x " + std::to_string(h));
  }
  engine->toggleFullscreen();
  platform::Lib::advance(16);
  EXPECT_TRUE(engine->isInFullScreen());
  expectPlacedAsWindowed("full screen");
  platform::Lib::injectResize(800, 600);
  expectPlacedAsWindowed("full screen, the window reporting another size");
  engine->toggleFullscreen();
  platform::Lib::advance(16);
  expectPlacedAsWindowed("windowed again");
}
