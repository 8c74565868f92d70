// Scene transitions: the base protocol, the geometry of each kind, their failures and how the engine drives
// them through a scene switch (headless, on the game data).
#include <cmath>

#include "../support/EffectsFixture.h"
#include "orlinth/graphics/transitions/FadeTransitions.h"
#include "orlinth/graphics/transitions/MotionTransitions.h"
#include "orlinth/graphics/transitions/ShapeTransitions.h"
#include "runtime/Random.h"
#include "runtime/Trace.h"

namespace {

using namespace orlinth;

// The screen of the geometry examples: 544 x 336 at scale 1.
struct Screen1x : GameBoot {
  // The base set-up comes first because it boots the engine; the fixed sizes then replace the ones
  // it left. The halves are stored separately, so they must be changed together with the width and
  // height. The expected numbers below are worked out from these values.
  void SetUp() override {
    GameBoot::SetUp();
    Engine::SCALE = 1;
    Engine::screenWidth = 544;
    Engine::screenHeight = 336;
    Engine::screenWidthHalf = 272;
    Engine::screenHeightHalf = 168;
  }
  // Runs the kit's tweens for ms milliseconds of frames.
  void run(double ms) {
    // Each pass moves the clock 10 ms and then updates the tweens by hand. A length that is no
    // multiple of 10 is rounded up to the next frame.
    for (double t = 0; t < ms; t += 10) {
      platform::Lib::advance(10);
      platform::tween::Actuate::update();
    }
  }
};

// The fill colour is read back from the first vertex of the first drawn item. On a shape that has
// drawn nothing, at() throws, so the test fails there instead of reading past the end.
const platform::Graphics::Vertex& firstVertex(const platform::Shape& shape) {
  return shape.graphics().items().at(0).vertices.at(0);
}

TEST(TransitionBase, CompletionFollowsTheDurationResetAndStop) {
  EXPECT_TRUE(Transition(0).isComplete());
  EXPECT_FALSE(Transition(0.5).isComplete());
  // NaN is equal to no number, so such a duration must not be taken for a zero one.
  EXPECT_FALSE(Transition(std::nan("")).isComplete());
  Transition t(0);
  // Set by hand, since start() is not called here; it lets the next checks tell the active flag
  // from the completion flag.
  t.active = true;
  t.reset();
  EXPECT_FALSE(t.isComplete());
  EXPECT_TRUE(t.isActive()) << "reset touches only completion";
  t.stop();
  EXPECT_TRUE(t.isComplete());
  t.deactivate();
  EXPECT_FALSE(t.isActive());
  EXPECT_EQ(t.getDuration(), 0);
}

TEST_F(Screen1x, FadeOutCoversInOpaqueBlackRisingAtConstantSpeed) {
  FadeOutTransition fade(1.0);
  fade.start();
  ASSERT_TRUE(fade.rect);
  EXPECT_EQ(fade.rect->parent(), engine->transitionLayer.get());
  const auto bounds = fade.rect->graphics().bounds();
  EXPECT_EQ(bounds.width, 544);
  EXPECT_EQ(bounds.height, 336);
  const auto& v = firstVertex(*fade.rect);
  EXPECT_EQ((v.r << 16) | (v.g << 8) | v.b, 0u);
  // The fill itself is opaque; the fade is carried by the alpha of the shape, which starts at 0.
  EXPECT_EQ(v.a, 255);
  EXPECT_EQ(fade.rect->alpha(), 0);
  run(250);
  const double quarter = fade.rect->alpha();
  run(250);
  // With a length of one second, 250 ms must give 0.25. The tolerance of 0.03 is three frames of
  // 10 ms.
  EXPECT_NEAR(quarter, 0.25, 0.03);
  EXPECT_NEAR(fade.rect->alpha(), 0.5, 0.03);
  EXPECT_FALSE(fade.isComplete());
  // The three runs add up to 1020 ms, so the last updates fall past the end of the one-second
  // tween.
  run(520);
  EXPECT_TRUE(fade.isComplete());
  EXPECT_EQ(fade.rect->alpha(), 1);
  fade.cleanup();
  EXPECT_FALSE(fade.rect);
  // This counts the whole layer, so the engine's start-up fade must have left it during the run as
  // well.
  EXPECT_EQ(engine->transitionLayer->numChildren(), 0);
  fade.cleanup();  // a second clean-up does nothing
}

TEST_F(Screen1x, AColourWithAZeroTopByteStillFillsOpaque) {
  // Read as ARGB, this colour has alpha 0 and would be invisible; the vertex must still come out
  // with alpha 255.
  FadeInTransition fade(1.0, 0x00FF0000u);
  fade.start();
  const auto& v = firstVertex(*fade.rect);
  EXPECT_EQ(v.r, 255);
  EXPECT_EQ(v.g, 0);
  EXPECT_EQ(v.a, 255);
  EXPECT_EQ(fade.rect->alpha(), 1);
  run(1020);
  EXPECT_TRUE(fade.isComplete());
  EXPECT_EQ(fade.rect->alpha(), 0);
}

TEST_F(Screen1x, ShapeGeometryOnTheExampleScreen) {
  // The bubble positions are random; a fixed seed makes every run check the same ones.
  rt::seedRandom(7);
  BubblesTransition bubbles(Transition::OUT, 1.0);
  bubbles.start();
  EXPECT_EQ(bubbles.bubblePositions.size(), 40u);  // 5 rows of 8
  EXPECT_EQ(bubbles.endRadius, 96);
  for (const auto& p : bubbles.bubblePositions) {
    EXPECT_GE(p.x, 3);
    EXPECT_GE(p.y, 0);
  }
  EXPECT_LE(bubbles.bubblePositions[0].x, 3 + 68.2);

  // The circle must reach the corners: half the diagonal is the root of 272² + 168², about 319.7,
  // rounded up to 320. "In" ends at that radius and "out" begins with it.
  EXPECT_EQ(CircleTransition(Transition::IN, 1.0).endRadius, 320);
  EXPECT_EQ(CircleTransition(Transition::OUT, 1.0).beginRadius, 320);
  EXPECT_DOUBLE_EQ(BlindsTransition(Transition::OUT, 1.0, 10, 0).endBlindWidth, 54.4);

  // A wide screen with one bubble has no rows: only the colour for "in", nothing for "out".
  BubblesTransition one(Transition::OUT, 1.0, 1);
  one.start();
  EXPECT_TRUE(one.bubblePositions.empty());
  one.draw(nullptr);
  EXPECT_TRUE(one.rect->graphics().items().empty());
}

TEST_F(Screen1x, RectangleSizesMoveInWholePixelsToTheScreen) {
  RectangleTransition rect(Transition::IN, 1.0, 0xFF000000u);
  rect.start();
  EXPECT_EQ(rect.width, 0);
  // Ten steps of 50 ms cover the first half of the growth, drawing at each step to check that
  // neither side overshoots the screen.
  for (int i = 0; i < 10; ++i) {
    run(50);
    rect.draw(nullptr);
    EXPECT_LE(rect.width, 544);
    EXPECT_LE(rect.height, 336);
  }
  run(520);
  EXPECT_TRUE(rect.isComplete());
  EXPECT_EQ(rect.width, 544);
  EXPECT_EQ(rect.height, 336);
}

TEST_F(Screen1x, BlindsInStartClosedAndOpenToNothing) {
  BlindsTransition blinds(Transition::IN, 1.0, 10, 0xFF000000u);
  blinds.start();
  // Drawn before the clock moves, so the strips still have their full starting width.
  blinds.draw(nullptr);
  // Ten strips of 54.4 pixels, side by side over the whole screen.
  auto bounds = blinds.rect->graphics().bounds();
  EXPECT_NEAR(bounds.x, 0, 1e-9);
  EXPECT_NEAR(bounds.width, 544, 1e-9);
  run(1020);
  EXPECT_TRUE(blinds.isComplete());
  // The width is read without another draw: the tween changes the field itself.
  EXPECT_EQ(blinds.blindWidth, 0);
}

TEST_F(Screen1x, SlideAndPixelizeGeometry) {
  SlideTransition slide(engine->master, engine->colorLayer, 1.0, SlideTransition::SLIDE_LEFT);
  EXPECT_EQ(slide.newSceneMatrix.tx, -544);
  EXPECT_EQ(slide.tx, 544);
  slide.start();
  run(500);
  // Half way, the old picture is at 272 and the new one at -272. Twelve pixels are about 22 ms of
  // an even movement of 544 pixels a second.
  EXPECT_NEAR(slide.oldSceneMatrix.tx, 272, 12);
  EXPECT_NEAR(slide.newSceneMatrix.tx - slide.oldSceneMatrix.tx, -544, 1e-6) << "the pictures stay one screen apart";
  slide.cleanup();

  // Equal start and end sizes keep the blocks at 15 pixels. 544 / 15 is rounded up to 37 columns,
  // which span 555 pixels and overflow by 11; 336 / 15 gives 23 rows, 345 pixels, overflowing by
  // 9. Half of 15 is cut to 7.
  PixelizeTransition big(1.0, 15, 15);
  big.start();
  big.draw(nullptr);
  EXPECT_EQ(big.c, 37);
  EXPECT_EQ(big.r, 23);
  EXPECT_EQ(big.xOverflow, 11);
  EXPECT_EQ(big.yOverflow, 9);
  EXPECT_EQ(big.halfSize, 7);
  EXPECT_EQ(big.rect->graphics().items().size() > 0, true);

  // Blocks of 2 divide the width exactly, 272 * 2 = 544, so there is no overflow.
  PixelizeTransition small(1.0, 2, 2);
  small.start();
  small.draw(nullptr);
  EXPECT_EQ(small.c, 272);
  EXPECT_EQ(small.r, 168);
  EXPECT_EQ(small.xOverflow, 0);

  // Pixelize out draws nothing while its blocks are one pixel.
  PixelizeTransition out(1.0, 1, 15);
  out.start();
  out.draw(nullptr);
  EXPECT_TRUE(out.rect->graphics().items().empty());
}

TEST_F(Screen1x, InvalidDirectionsAreTracedAndEndAtOnceWhereTheKindChecks) {
  struct Case {
    std::string what;
    std::function<TransitionPtr()> make;
    std::string trace;  // "" when the kind checks nothing
    // Expected straight after construction, before start() is called.
    bool complete;
  };
  const std::vector<Case> cases = {
      {"rectangle", [] { return std::make_shared<RectangleTransition>("through", 1.0, 0); },
       "Invalid transition direction: through", true},
      {"blinds", [] { return std::make_shared<BlindsTransition>("through", 1.0, 10, 0); },
       "Invalid transition direction: through", true},
      {"slide", [this] { return std::make_shared<SlideTransition>(engine->master, engine->colorLayer, 1.0, "in"); },
       "Invalid slide direction: in", true},
      {"circle", [] { return std::make_shared<CircleTransition>("through", 1.0); }, "", false},
      {"bubbles", [] { return std::make_shared<BubblesTransition>("through", 1.0); }, "", false},
  };
  for (const auto& c : cases) {
    // A capture for each case, opened before the transition is made because the direction is
    // checked in the constructor.
    rt::TraceCapture traces;
    auto t = c.make();
    EXPECT_EQ(t->isComplete(), c.complete) << c.what;
    if (c.trace.empty()) EXPECT_TRUE(traces.records().empty()) << c.what;
    else EXPECT_TRUE(traces.contains(c.trace)) << c.what;
  }
  // The circle that checks nothing covers the screen with its colour while it runs.
  CircleTransition circle("through", 1.0);
  circle.start();
  circle.draw(nullptr);
  EXPECT_EQ(circle.endRadius, 0);
  EXPECT_EQ(circle.s->graphics().bounds().width, 544);
}

TEST_F(Screen1x, CleanupBeforeStartDoesNothing) {
  std::vector<TransitionPtr> all = {
      std::make_shared<FadeOutTransition>(1.0), std::make_shared<FadeInTransition>(1.0),
      std::make_shared<CrossfadeTransition>(engine->root, 1.0), std::make_shared<RectangleTransition>("in", 1.0, 0),
      std::make_shared<CircleTransition>("in", 1.0), std::make_shared<BubblesTransition>("in", 1.0),
      std::make_shared<BlindsTransition>("in", 1.0, 10, 0),
      std::make_shared<SlideTransition>(engine->master, engine->colorLayer, 1.0, "up"),
      std::make_shared<PixelizeTransition>(1.0, 15, 1)};
  // No time passes in the loop, so that fade is still there at the second count and the two
  // numbers can be compared.
  const int before = engine->transitionLayer->numChildren();  // the engine's own start-up fade
  for (auto& t : all) {
    // Nothing has been started yet, so there is no shape to remove. The two calls after the draw
    // cover the normal clean-up and a repeated one.
    t->cleanup();
    t->start();
    t->draw(nullptr);
    t->cleanup();
    t->cleanup();
  }
  EXPECT_EQ(engine->transitionLayer->numChildren(), before);
}

TEST_F(Screen1x, TransitionsAreMadeByName) {
  // The number of blinds and the colour are left out, so the defaults have to be filled in: 10
  // blinds and DEFAULT_COLOR.
  const std::vector<rt::Value> blindsArgs = {rt::Value("out"), rt::Value(1.0)};
  auto blinds = rt::Registry::instance().create("com.orlinth.graphics.transitions.BlindsTransition", blindsArgs);
  ASSERT_TRUE(blinds);
  auto* b = dynamic_cast<BlindsTransition*>(blinds.get());
  ASSERT_TRUE(b);
  EXPECT_EQ(b->numBlinds, 10);
  EXPECT_EQ(b->color, Transition::DEFAULT_COLOR);
  EXPECT_EQ(blinds->getField(rt::Name("duration")).toFloat(), 1.0);
  blinds->callMethod(rt::Name("stop"), {});
  EXPECT_TRUE(b->isComplete());
  // The two sprites are passed as null values; the engine's master sprite must then stand in for
  // the first.
  const std::vector<rt::Value> slideArgs = {rt::Value(), rt::Value(), rt::Value(1.0), rt::Value("down")};
  auto slide = rt::Registry::instance().create("com.orlinth.graphics.transitions.SlideTransition", slideArgs);
  ASSERT_TRUE(slide);
  EXPECT_EQ(dynamic_cast<SlideTransition&>(*slide).sceneSpr, engine->master);
}

// The engine's side: a fade-out leave and a fade-in enter never show the new scene uncovered.
TEST_F(GameBoot, AFadeOutThenFadeInNeverShowsTheNewSceneUncovered) {
  engine->loadScene(0);
  for (int i = 0; i < 60; ++i) platform::Lib::advance(16);  // past the start-up fade
  ASSERT_FALSE(engine->isTransitioning());
  engine->switchScene(1, std::make_shared<FadeOutTransition>(0.3), std::make_shared<FadeInTransition>(0.3));
  EXPECT_TRUE(engine->isTransitioningOut());
  bool entered = false;
  // The loop stops in the very frame in which scene 1 appears, so the cover is checked before
  // another frame can hide a gap. The limit of 100 frames, 1600 ms, is far more than the 300 ms
  // leave needs.
  for (int i = 0; i < 100 && !entered; ++i) {
    platform::Lib::advance(16);
    if (engine->scene && engine->scene->ID == 1) {
      entered = true;
      // The new scene is there: an opaque cover lies over it in the same frame.
      ASSERT_GE(engine->transitionLayer->numChildren(), 1);
      // The last child is drawn on top of the others.
      auto top = engine->transitionLayer->getChildAt(engine->transitionLayer->numChildren() - 1);
      EXPECT_EQ(top->alpha(), 1);
    }
  }
  ASSERT_TRUE(entered);
  // 40 frames of 16 ms are 640 ms, over twice the length of the fade-in.
  for (int i = 0; i < 40; ++i) platform::Lib::advance(16);
  EXPECT_FALSE(engine->enter) << "the fade-in is retired once complete";
  EXPECT_EQ(engine->transitionLayer->numChildren(), 0);
}

TEST_F(GameBoot, ALengthZeroLeaveEndsOnItsOwnAndTheSceneIsEnteredNextFrame) {
  engine->loadScene(0);
  for (int i = 0; i < 60; ++i) platform::Lib::advance(16);
  engine->switchScene(1, std::make_shared<FadeOutTransition>(0), nullptr);
  // Complete before a single frame has run, so the next frame can already enter the scene.
  EXPECT_TRUE(engine->leave->isComplete());
  platform::Lib::advance(16);
  ASSERT_TRUE(engine->scene);
  EXPECT_EQ(engine->scene->ID, 1);
  EXPECT_FALSE(engine->isTransitioning()) << "the enter placeholder never runs";
}

}  // namespace
