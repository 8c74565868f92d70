/*
 * Checks the scene, layer, background, screen, input and transition calls of the Script API by
 * reading their effect straight from the engine, its layers and the drawing target. Layers are
 * addressed by a pair: 0 with an id written as text, or 1 with a name. The fixture adds one tile
 * layer and two recording backgrounds and registers scenes with a repeated name. Camera, padding
 * and mouse position are statics that TearDown resets; tests that change other statics restore
 * them themselves. The transition builders are called by name from a table.
 */
#include <gtest/gtest.h>

#include <functional>

#include "ApiWorld.h"
#include "orlinth/Input.h"
#include "orlinth/behavior/Script.h"
#include "orlinth/graphics/G.h"
#include "orlinth/graphics/transitions/FadeTransitions.h"
#include "orlinth/graphics/transitions/MotionTransitions.h"
#include "orlinth/graphics/transitions/ShapeTransitions.h"
#include "orlinth/models/GameModel.h"
#include "orlinth/models/Scene.h"
#include "orlinth/models/background/ColorBackground.h"
#include "orlinth/models/scene/layers/BackgroundLayer.h"
#include "platform/display/BitmapData.h"
#include "platform/tween/Actuate.h"
#include "runtime/ScriptError.h"
#include "runtime/Trace.h"

using namespace orlinth;
using platform::tween::Actuate;

namespace {

// A background layer that records the scroll speeds it is given.
class RecordingBackground : public BackgroundLayer {
public:
  RecordingBackground(int id, const std::string& name)
      : BackgroundLayer(id, name, 0, 1, 1, 1, platform::BlendMode::NORMAL, -1, false) {}
  // Does not call the base class, so a speed is only noted and the length of the list tells how
  // many calls reached this layer.
  void setScrollSpeed(double x, double y) override { speeds.emplace_back(x, y); }
  std::vector<std::pair<double, double>> speeds;
};

struct ScriptScenesTest : ::testing::Test {
  apitest::ApiWorld world;
  // Members are initialised in the order they are declared, so world has to stay above this one,
  // which calls it.
  std::shared_ptr<Layer> front = world.addLayer(16, "front");
  std::shared_ptr<RecordingBackground> sky = std::make_shared<RecordingBackground>(20, "sky");
  // The name is the same text as the id that means all backgrounds, so a test can tell whether the
  // text was read as an id or as a name.
  std::shared_ptr<RecordingBackground> hills = std::make_shared<RecordingBackground>(21, "-1");

  void SetUp() override {
    world.engine->insertLayer(sky, 0);
    world.engine->insertLayer(hills, 0);
    // This is a separate object from the scene registered under id 7 below, and only this one gets
    // a size, so the size checks show that the running scene is asked.
    world.engine->scene = std::make_shared<Scene>(7, "Combat Scene");
    world.engine->scene->sceneWidth = 544;
    world.engine->scene->sceneHeight = 320;
    world.engine->scene->tileWidth = 32;
    world.engine->scene->tileHeight = 16;
    auto& scenes = GameModel::instance->scenes;
    scenes[3] = std::make_shared<Scene>(3, "Station");
    scenes[7] = std::make_shared<Scene>(7, "Combat Scene");
    // Repeats the name of scene 3 under a higher id, to settle which of the two a lookup by name
    // returns.
    scenes[9] = std::make_shared<Scene>(9, "Station");
  }
  void TearDown() override {
    Engine::cameraX = Engine::cameraY = 0;
    Engine::paddingTop = Engine::paddingLeft = Engine::paddingBottom = Engine::paddingRight = 0;
    Input::mouseX = Input::mouseY = 0;
  }
};

TEST_F(ScriptScenesTest, SceneFactsAndIdsByName) {
  EXPECT_EQ(Script::getCurrentScene(), 7);
  EXPECT_EQ(Script::getCurrentSceneName(), "Combat Scene");
  EXPECT_EQ(Script::getScene(), world.engine->scene);
  EXPECT_EQ(Script::getSceneWidth(), 544);
  EXPECT_EQ(Script::getSceneHeight(), 320);
  EXPECT_EQ(Script::getTileWidth(), 32);
  EXPECT_EQ(Script::getTileHeight(), 16);
  // Of the two scenes called Station the lower id, 3, wins. Case matters, and an unknown or empty
  // name gives 0.
  struct Case {
    const char* name;
    int id;
  } cases[] = {{"Station", 3}, {"Combat Scene", 7}, {"station", 0}, {"", 0}};
  for (const Case& c : cases) EXPECT_EQ(Script::getIDForScene(c.name), c.id) << c.name;
}

TEST_F(ScriptScenesTest, LayerVisibilityOpacityAndFades) {
  Script::hideTileLayer(0, "16");
  EXPECT_EQ(front->alpha(), 0);
  Script::showTileLayer(1, "front");
  EXPECT_EQ(front->alpha(), 1);
  front->setAlpha(0.25);
  // Opacity is read in percent, 0.25 * 100 = 25, while the fade below takes its target as a
  // fraction from 0 to 1.
  EXPECT_DOUBLE_EQ(Script::getTileLayerOpacity(0, "16"), 25);
  EXPECT_EQ(Script::getTileLayerOpacity(1, "missing"), 0);
  Script::hideTileLayer(1, "missing");  // nothing to change

  front->setAlpha(1);
  double start = Actuate::now();
  Script::fadeTileLayerTo(0, "16", 0.25, 1.0);
  Actuate::update(start + 500);
  // Half way from 1 to 0.25 is 1 - 0.75 / 2 = 0.625.
  EXPECT_NEAR(front->alpha(), 0.625, 0.01);  // linear by default
  Actuate::update(start + 1000);
  EXPECT_DOUBLE_EQ(front->alpha(), 0.25);
  Script::fadeTileLayerTo(1, "missing", 0, 1);
}

TEST_F(ScriptScenesTest, BlendModesAndDrawingTargetsNeedATileLayer) {
  Script::setBlendModeForLayer(0, "16", platform::BlendMode::ADD);
  EXPECT_EQ(front->tiles->blendName, "ADD");
  Script::setBlendModeForLayer(1, "sky", platform::BlendMode::ADD);  // a background layer: nothing

  G& g = *world.engine->g;
  // A drawing target has two parts, the vector graphics and the bitmap canvas. They have to change
  // together, or later drawing would be split between two layers.
  Script::setDrawingLayer(0, "16");
  EXPECT_EQ(g.graphics, &front->overlay->graphics());
  EXPECT_EQ(g.canvas, front->bitmapOverlay);
  // A layer that exists but is no tile layer throws, while a missing layer is passed over quietly.
  // In both cases the earlier target has to stay.
  EXPECT_THROW(Script::setDrawingLayer(1, "sky"), rt::ScriptError);
  EXPECT_EQ(g.canvas, front->bitmapOverlay);
  Script::setDrawingLayer(1, "missing");
  EXPECT_EQ(g.canvas, front->bitmapOverlay);

  // Moves the target away from the front layer, so that the actor check below can only pass if the
  // target really comes back.
  Script::setDrawingLayerToSceneLayer();
  EXPECT_EQ(g.canvas, world.engine->transitionBitmapLayer);
  EXPECT_EQ(g.graphics, &world.engine->transitionLayer->graphics());

  ActorPtr a = world.place(world.addType(10, "Ship", 5, 0), 1, 0, 0);
  // Layer 16 is the front layer, so asking for the actor's layer has to lead to its overlay. A
  // null actor afterwards leaves the target as it is.
  world.engine->moveActorToLayer(*a, 16);
  Script::setDrawingLayerToActorLayer(a);
  EXPECT_EQ(g.canvas, front->bitmapOverlay);
  Script::setDrawingLayerToActorLayer(nullptr);
  EXPECT_EQ(g.canvas, front->bitmapOverlay);
}

TEST_F(ScriptScenesTest, BackgroundsByReference) {
  rt::TraceCapture traces;
  // Read as an id, -1 reaches both recorders. Read as a name in the next call it reaches hills
  // alone, so sky stays at one entry while hills gets a second.
  Script::setScrollSpeedForBackground(0, "-1", 2, 0);  // every background layer
  EXPECT_EQ(sky->speeds.size(), 1u);
  EXPECT_EQ(hills->speeds.size(), 1u);
  Script::setScrollSpeedForBackground(1, "-1", 3, 0);  // the layer named "-1"
  EXPECT_EQ(sky->speeds.size(), 1u);
  ASSERT_EQ(hills->speeds.size(), 2u);
  EXPECT_EQ(hills->speeds.back(), std::make_pair(3.0, 0.0));
  Script::setScrollSpeedForBackground(0, "16", 1, 1);  // a tile layer: nothing

  Script::setScrollFactorForLayer(0, "16", 0.5, 0.25);
  EXPECT_EQ(front->scrollFactorX, 0.5);
  EXPECT_EQ(front->scrollFactorY, 0.25);

  // Counted first because the world may already have background layers of its own.
  size_t before = world.engine->tables.backgroundLayers.size();
  Script::addBackgroundFromImage(platform::BitmapData::create(8, 8), false, "photo", 0);
  ASSERT_EQ(world.engine->tables.backgroundLayers.size(), before + 1);
  auto photo = Script::getLayer(1, "photo");
  ASSERT_NE(photo, nullptr);
  EXPECT_EQ(photo->ID, 22);  // one more than the largest id
  // The id is valid but belongs to a tile layer, which must survive a call meant for backgrounds.
  Script::removeBackground(0, "16");  // not a background layer
  EXPECT_NE(Script::getLayer(0, "16"), nullptr);
  Script::removeBackground(1, "photo");
  EXPECT_EQ(Script::getLayer(1, "photo"), nullptr);

  Script::addBackground("No Such Background", "x", 0);
  EXPECT_TRUE(traces.contains("Background No Such Background does not exist"));
  EXPECT_EQ(Script::getLayer(1, "x"), nullptr);
  // An unknown replacement and a null image have to return without throwing, since an exception
  // would fail the test.
  Script::changeBackground(1, "sky", "No Such Background");
  Script::changeBackgroundImage(1, "sky", nullptr);
}

TEST_F(ScriptScenesTest, ColourBackgrounds) {
  auto& graphics = world.engine->colorLayer->graphics();
  // Draws something first, so that the empty list after the transparent colour proves that the old
  // background was wiped.
  Script::setColorBackground(0xFF112233);
  EXPECT_FALSE(graphics.items().empty());
  // A transparent first colour means no background at all, even when the second colour is visible.
  Script::setColorBackground(ColorBackground::TRANSPARENT, 0xFF112233);
  EXPECT_TRUE(graphics.items().empty());
  Script::setColorBackground(0xFF000000, 0xFFFFFFFF);
  EXPECT_FALSE(graphics.items().empty());
}

TEST_F(ScriptScenesTest, ScreenAndMouseArithmetic) {
  Engine::SCALE = 2;
  // The camera is kept in negative screen pixels: 640 / 2 = 320 and 20 / 2 = 10 are the screen's
  // corner in game pixels. The mouse is scaled the same way, 100 / 2 = 50, and its world position
  // adds the corner: 50 + 320 = 370, and 15 + 10 = 25.
  Engine::cameraX = -640;
  Engine::cameraY = -20;
  Input::mouseX = 100;
  Input::mouseY = 30;
  EXPECT_EQ(Script::getScreenX(), 320);
  EXPECT_EQ(Script::getScreenY(), 10);
  EXPECT_EQ(Script::getScreenXCenter(), 320 + Engine::screenWidth / 2.0);
  EXPECT_EQ(Script::getScreenYCenter(), 10 + Engine::screenHeight / 2.0);
  EXPECT_EQ(Script::getMouseX(), 50);
  EXPECT_EQ(Script::getMouseY(), 15);
  EXPECT_EQ(Script::getMouseWorldX(), 370);
  EXPECT_EQ(Script::getMouseWorldY(), 25);
  Script::mpx = 4;
  Script::mry = 9;
  EXPECT_EQ(Script::getMousePressedX(), 4);
  EXPECT_EQ(Script::getMouseReleasedY(), 9);
  // TearDown does not reset these two statics, so the test does it here.
  Script::mpx = Script::mry = 0;
  EXPECT_EQ(Script::getScreenWidth(), Engine::screenWidth);
  EXPECT_EQ(Script::getStageWidth(), 640);

  // The order is top, left, bottom, right. Fractions are cut towards zero, so -3.7 becomes -3,
  // where rounding down would give -4.
  Script::setOffscreenTolerance(10.9, -3.7, 0, 5);
  EXPECT_EQ(Engine::paddingTop, 10);
  EXPECT_EQ(Engine::paddingLeft, -3);
  EXPECT_EQ(Engine::paddingBottom, 0);
  EXPECT_EQ(Engine::paddingRight, 5);

  Script::staticFunction("startShakingScreen")();  // defaults: 0.05 for half a second
  EXPECT_TRUE(world.engine->isShaking);
  // The default half second is kept in milliseconds.
  EXPECT_EQ(world.engine->shakeTimer, 500);
  EXPECT_DOUBLE_EQ(world.engine->shakeIntensity, 0.05);
  Script::stopShakingScreen();
  EXPECT_FALSE(world.engine->isShaking);
  // Stopping also has to put the picture back in place, or it would stay at the last shaken
  // offset.
  EXPECT_EQ(world.engine->master->x(), 0);
  // The fixture leaves the scale alone, so it is reset here. The checks above are EXPECTs, which
  // carry on after a failure, so this line is still reached.
  Engine::SCALE = 1;
}

TEST_F(ScriptScenesTest, KeysByControlName) {
  Input::define("fire", std::vector<int>{32});
  Input::define(Engine::INTERNAL_CTRL, std::vector<int>{17});
  EXPECT_FALSE(Script::isKeyDown("fire"));
  // A simulated press shows at once, both as held and as newly pressed, without a frame in
  // between; the release further down does too. A control that was never defined just reads as not
  // held.
  Script::simulateKeyPress("fire");
  EXPECT_TRUE(Script::isKeyDown("fire"));
  EXPECT_TRUE(Script::isKeyPressed("fire"));
  EXPECT_FALSE(Script::isKeyDown("never defined"));
  EXPECT_FALSE(Script::isCtrlDown());
  Script::simulateKeyPress(Engine::INTERNAL_CTRL);
  EXPECT_TRUE(Script::isCtrlDown());
  Script::simulateKeyRelease("fire");
  EXPECT_FALSE(Script::isKeyDown("fire"));
  EXPECT_TRUE(Script::isKeyReleased("fire"));
  Input::mouseDown = true;
  EXPECT_TRUE(Script::isMouseDown());
  Input::mouseDown = false;
}

// Every builder by name, with and without its optional colour: the kind, its fixed parameters and its direction.
TEST_F(ScriptScenesTest, TransitionBuildersByName) {
  const uint32_t black = Transition::DEFAULT_COLOR, white = 0xFFFFFFFFu;
  using Check = std::function<void(const std::shared_ptr<Transition>&)>;
  // Makes a check for one colour. The kinds share no colour field that can be read through the
  // base type, so each is tried by a cast in turn. A transition that matches none fails the test
  // instead of passing unchecked.
  auto colourIs = [](uint32_t c) {
    return [c](const std::shared_ptr<Transition>& t) {
      uint32_t got = 0;
      if (auto f = std::dynamic_pointer_cast<ColorFade>(t)) {
        got = f->color;
      } else if (auto b = std::dynamic_pointer_cast<BubblesTransition>(t)) {
        got = b->color;
        // Bubbles and blinds also have a count that the script does not pass, so the builder's
        // fixed numbers are pinned here.
        EXPECT_EQ(b->numBubbles, 50);
      } else if (auto l = std::dynamic_pointer_cast<BlindsTransition>(t)) {
        got = l->color;
        EXPECT_EQ(l->numBlinds, 10);
      } else if (auto r = std::dynamic_pointer_cast<RectangleTransition>(t)) {
        got = r->color;
      } else if (auto o = std::dynamic_pointer_cast<CircleTransition>(t)) {
        got = o->color;
      } else {
        ADD_FAILURE() << "no colour";
      }
      EXPECT_EQ(got, c);
    };
  };
  auto pixels = [](int begin, int end) {
    return [begin, end](const std::shared_ptr<Transition>& t) {
      auto p = std::dynamic_pointer_cast<PixelizeTransition>(t);
      ASSERT_TRUE(p);
      EXPECT_EQ(p->beginPixelSize, begin);
      EXPECT_EQ(p->endPixelSize, end);
    };
  };
  // The slide keeps its direction as the old picture's way off the screen: the sign of (tx, ty).
  auto slide = [this](int dx, int dy) {
    return [this, dx, dy](const std::shared_ptr<Transition>& t) {
      auto s = std::dynamic_pointer_cast<SlideTransition>(t);
      ASSERT_TRUE(s);
      EXPECT_EQ(s->sceneSpr, world.engine->master);
      EXPECT_EQ(s->sceneCol, world.engine->colorLayer);
      // True minus false gives the sign as -1, 0 or 1, so the direction is checked but not the
      // distance. For example, a tx of 640 gives 1 and matches the left slide's (1, 0).
      EXPECT_EQ((s->tx > 0) - (s->tx < 0), dx);
      EXPECT_EQ((s->ty > 0) - (s->ty < 0), dy);
    };
  };
  auto fadesTheRoot = [this](const std::shared_ptr<Transition>& t) {
    auto c = std::dynamic_pointer_cast<CrossfadeTransition>(t);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->oldImg, world.engine->root);
  };
  struct Case {
    const char* op;
    // Colours reach a builder as 32-bit signed ints: -1 has all bits set and is opaque white, and
    // 0xFF336699 needs a cast because it does not fit a positive int.
    std::vector<rt::Value> args;
    const char* kind;
    const char* direction;  // null: the kind keeps none
    Check check;
  } cases[] = {
      {"createFadeOut", {1.0}, FadeOutTransition::CLASS_NAME, nullptr, colourIs(black)},
      {"createFadeOut", {1.0, static_cast<int>(0xFF336699u)}, FadeOutTransition::CLASS_NAME, nullptr, colourIs(0xFF336699u)},
      {"createFadeIn", {1.0}, FadeInTransition::CLASS_NAME, nullptr, colourIs(black)},
      {"createFadeIn", {1.0, -1}, FadeInTransition::CLASS_NAME, nullptr, colourIs(white)},
      {"createCrossfadeTransition", {1.0}, CrossfadeTransition::CLASS_NAME, nullptr, fadesTheRoot},
      {"createSlideTransition", {1.0, "down"}, SlideTransition::CLASS_NAME, nullptr, slide(0, -1)},
      {"createSlideUpTransition", {1.0}, SlideTransition::CLASS_NAME, nullptr, slide(0, 1)},
      {"createSlideDownTransition", {1.0}, SlideTransition::CLASS_NAME, nullptr, slide(0, -1)},
      {"createSlideLeftTransition", {1.0}, SlideTransition::CLASS_NAME, nullptr, slide(1, 0)},
      {"createSlideRightTransition", {1.0}, SlideTransition::CLASS_NAME, nullptr, slide(-1, 0)},
      {"createPixelizeOut", {1.0}, PixelizeTransition::CLASS_NAME, nullptr, pixels(1, 15)},
      {"createPixelizeIn", {1.0, -1}, PixelizeTransition::CLASS_NAME, nullptr, pixels(15, 1)},
      {"createBubblesOut", {1.0}, BubblesTransition::CLASS_NAME, "out", colourIs(black)},
      {"createBubblesIn", {1.0, -1}, BubblesTransition::CLASS_NAME, "in", colourIs(white)},
      {"createBlindsOut", {1.0, -1}, BlindsTransition::CLASS_NAME, "out", colourIs(white)},
      {"createBlindsIn", {1.0}, BlindsTransition::CLASS_NAME, "in", colourIs(black)},
      {"createRectangleOut", {1.0}, RectangleTransition::CLASS_NAME, "out", colourIs(black)},
      {"createRectangleIn", {1.0, -1}, RectangleTransition::CLASS_NAME, "in", colourIs(white)},
      {"createCircleOut", {1.0, -1}, CircleTransition::CLASS_NAME, "out", colourIs(white)},
      {"createCircleIn", {1.0}, CircleTransition::CLASS_NAME, "in", colourIs(black)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.op);
    // Passes the row's own argument vector by pointer and length, so the row has to outlive the
    // call. The second call below uses the same arguments.
    rt::Value made = Script::staticFunction(c.op).call(rt::Args(c.args.data(), c.args.size()));
    auto t = rt::Conv<std::shared_ptr<Transition>>::from(made);
    ASSERT_TRUE(t);
    ASSERT_TRUE(t->classInfo());
    EXPECT_EQ(t->classInfo()->name(), c.kind);
    EXPECT_DOUBLE_EQ(t->getDuration(), 1.0);
    // A transition that has been built but not started is neither active nor complete, as long as
    // its duration is above 0.
    EXPECT_FALSE(t->isActive());
    EXPECT_FALSE(t->isComplete());
    if (c.direction) {
      EXPECT_EQ(t->direction, c.direction);
    }
    // An ASSERT inside a check leaves only that lambda, so the remaining steps for this row still
    // run.
    c.check(t);
    // A new object every call.
    EXPECT_NE(rt::Conv<std::shared_ptr<Transition>>::from(
                  Script::staticFunction(c.op).call(rt::Args(c.args.data(), c.args.size()))),
              t);
  }
}

// By name without a duration a builder gives a transition of length 0, which is complete at once.
TEST_F(ScriptScenesTest, TransitionBuiltByNameWithoutADurationIsComplete) {
  // The missing argument is read as 0 and not as an error. Completion is reported although the
  // transition was never started, so a scene change waiting for it would not hang.
  for (const char* op : {"createCircleOut", "createSlideLeftTransition", "createFadeIn"}) {
    auto t = rt::Conv<std::shared_ptr<Transition>>::from(Script::staticFunction(op)());
    ASSERT_TRUE(t) << op;
    EXPECT_EQ(t->getDuration(), 0) << op;
    EXPECT_TRUE(t->isComplete()) << op;
  }
}

}  // namespace
