// Scene backgrounds: tiling to the screen, parallax from the image size, the scrolling bitmap's wrap, colours.
#include <gtest/gtest.h>

#include "../support/SceneFixture.h"
#include "orlinth/models/background/ColorBackground.h"
#include "orlinth/models/background/ImageBackground.h"
#include "orlinth/models/scene/ScrollingBitmap.h"
#include "orlinth/models/scene/layers/BackgroundLayer.h"
#include "platform/display/Graphics.h"
#include "runtime/Trace.h"

using namespace orlinth;

namespace {

// Sets the sizes the expected numbers below come from: at SCALE 2 the 544 by 336 screen is 1088 by
// 672 pixels, and the 2176 wide scene is 4352. SCALE goes back to 1 afterwards because engine
// statics outlive the test.
struct Backgrounds : ::testing::Test, SceneFixture {
  void SetUp() override {
    Engine::SCALE = 2;
    Engine::screenWidth = 544;
    Engine::screenHeight = 336;
    Engine::sceneWidth = 2176;
    Engine::sceneHeight = 672;
  }
  void TearDown() override { Engine::SCALE = 1; }

  // Stores a blank image of the given size under id in resources, where a BackgroundLayer finds it
  // when it loads. The returned pointer is that same object, so a test can still change it before
  // loading. vx counts only when scrolling is true.
  std::shared_ptr<ImageBackground> image(int id, int w, int h, bool repeats, bool scrolling = false,
                                         double vx = 0) {
    std::shared_ptr<ImageBackground> bg;
    if (scrolling)
      bg = std::make_shared<ScrollingBackground>(id, 0, "bg", std::vector<int>{}, 0, 0, repeats, vx, 0);
    else
      bg = std::make_shared<ImageBackground>(id, 0, "bg", std::vector<int>{}, 0, 0, repeats);
    bg->img = platform::BitmapData::create(w, h);
    bg->frames = {bg->img};
    resources[id] = bg;
    return bg;
  }
};

// The expected sizes equal the whole tiles that fit, plus one, in each direction. For 544 that is
// 1088 / 544 + 1 = 3 tiles, or 1632; for a height of 700 it is 0 + 1, so the image stays 700 high.
TEST_F(Backgrounds, DrawRepeatedCoversTheScreenWithWholeImages) {
  struct Case {
    int w, h, expectW, expectH;
  };
  for (const Case& c : {Case{544, 336, 1632, 1008}, Case{500, 700, 1500, 700}, Case{1200, 800, 1200, 800}}) {
    auto bg = image(402, c.w, c.h, true);
    bg->drawRepeated(nullptr, 1088, 672);
    EXPECT_EQ(bg->img->width(), c.expectW) << c.w << "x" << c.h;
    EXPECT_EQ(bg->img->height(), c.expectH) << c.w << "x" << c.h;
    EXPECT_TRUE(bg->repeated);
  }
}

// The factor spreads the image's spare width over the camera's travel. For 1632 that is (1632 -
// 1088) / (4352 - 1088) = 544 / 3264, about 0.167, so a camera at -301 puts the layer at -50 once
// the fraction is cut. Images as wide as the screen or the whole scene are expected to get 0.
TEST_F(Backgrounds, PlainImageParallaxFollowsItsWidth) {
  struct Case {
    int width;
    double px;
  };
  for (const Case& c : {Case{1632, 1 - 2720.0 / 3264.0}, Case{1088, 0}, Case{4352, 0}}) {
    image(402, c.width, 100, false);
    BackgroundLayer layer(1, "bg", 0, 1, 1, 1, platform::BlendMode::NORMAL, 402, false);
    layer.load();
    EXPECT_NEAR(layer.scrollFactorX, c.px, 1e-12) << c.width;
    EXPECT_EQ(layer.getBitmap(), layer.bitmap);
    layer.updatePosition(-301, 0, 10);
    EXPECT_EQ(layer.x(), std::trunc(-301 * c.px));
  }
}

// With the last constructor argument true, the layer hands the given factors 0.5 and 0.25 to its
// scrolling child instead of working them out from the image size.
TEST_F(Backgrounds, CustomScrollAndRepeatsChooseTheChild) {
  image(402, 544, 336, true);
  BackgroundLayer tiled(1, "bg", 0, 0.5, 0.25, 1, platform::BlendMode::NORMAL, 402, true);
  tiled.load();
  auto* s = tiled.scrollingChild();
  ASSERT_TRUE(s);
  EXPECT_DOUBLE_EQ(s->parallaxX, 0.5);
  EXPECT_DOUBLE_EQ(s->parallaxY, 0.25);
  tiled.setScrollSpeed(0, 0);
  EXPECT_FALSE(s->scrolling);

  // The capture has to exist before load, which reports the unknown id as a trace and leaves the
  // layer without a bitmap.
  rt::TraceCapture traces;
  BackgroundLayer missing(2, "none", 0, 1, 1, 1, platform::BlendMode::NORMAL, 999, false);
  missing.load();
  EXPECT_TRUE(traces.contains("Warning: Could not load a background. Ignoring..."));
  EXPECT_FALSE(missing.getBitmap());
}

TEST_F(Backgrounds, ScrollingBitmapWrapsItsSelfScroll) {
  ScrollingBitmap b(platform::BitmapData::create(1088, 10), 5, 0);
  // SCALE 2, velocity 5: one pixel per update.
  for (int i = 1; i <= 1088; ++i) b.update(0, 0, 10);
  // A shift of exactly one image width is still allowed; only going past it wraps.
  EXPECT_EQ(b.image1->x(), 1088);
  b.update(0, 0, 10);  // the 1089th update passes the image width: back to 0
  EXPECT_EQ(b.image1->x(), 0);
  // The two other copies stay one width to the left and right of image1, so no gap opens beside it
  // as it moves.
  EXPECT_EQ(b.image2->x(), -1088);
  EXPECT_EQ(b.image3->x(), 1088);
}

// Whole widths are taken out of a far position: -2500 + 2 * 1088 = -324, with the copies 1088 to
// either side. At factor 0.5, -301 gives -150.5, which is cut to -150.
TEST_F(Backgrounds, ParallaxFoldsPositionsBeyondOneImage) {
  ScrollingBitmap b(platform::BitmapData::create(1088, 10), 0, 0, 1, 0);
  b.update(-2500, 0, 10);
  EXPECT_EQ(b.image1->x(), -324);
  EXPECT_EQ(b.image3->x(), 764);
  EXPECT_EQ(b.image2->x(), -1412);
  ScrollingBitmap half(platform::BitmapData::create(1088, 10), 0, 0, 0.5, 0);
  half.update(-301, 0, 10);
  EXPECT_EQ(half.image1->x(), -150);
  // The final false asks for no repeats, so only image1 is made. Its factor of 0 keeps it in place
  // whatever the camera does.
  ScrollingBitmap once(platform::BitmapData::create(100, 10), 0, 0, 0, 0, 0, false);
  EXPECT_FALSE(once.image2);
  once.update(-50, 0, 10);
  EXPECT_EQ(once.image1->x(), 0);
}

TEST_F(Backgrounds, AnimationStepsOneFramePerDuration) {
  auto bg = image(402, 100, 100, false);
  // Frames and durations go in before load, since the layer is expected to be animated right after
  // it.
  bg->durations = {100, 200};
  bg->frames = {platform::BitmapData::create(100, 100), platform::BitmapData::create(100, 100)};
  bg->img = bg->frames[0];
  BackgroundLayer layer(1, "bg", 0, 1, 1, 1, platform::BlendMode::NORMAL, 402, false);
  layer.load();
  ASSERT_TRUE(layer.isAnimated);
  // Nine updates of 10 make 90, short of the first frame's 100; the tenth reaches it and shows
  // frame 1. Frame 1 lasts 200, so twenty more updates lead back to frame 0.
  for (int i = 0; i < 9; ++i) layer.updatePosition(0, 0, 10);
  EXPECT_EQ(layer.currIndex, 0);
  layer.updatePosition(0, 0, 10);
  EXPECT_EQ(layer.currIndex, 1);
  EXPECT_EQ(layer.bitmap->bitmapData(), bg->frames[1]);
  for (int i = 0; i < 20; ++i) layer.updatePosition(0, 0, 10);
  EXPECT_EQ(layer.currIndex, 0);
}

TEST_F(Backgrounds, ColourKinds) {
  EXPECT_EQ(ColorBackground(ColorBackground::WHITE).bgColor, 0xFFFFFF);
  platform::Graphics g;
  g.beginFill(0x123456);
  g.drawRect(0, 0, 5, 5);
  g.endFill();
  // The rectangle drawn first gives the transparent background something it could wrongly clear or
  // add to; an unchanged item count rules out both.
  const size_t before = g.items().size();
  ColorBackground(ColorBackground::TRANSPARENT).draw(g, 0, 0, 10, 10);
  EXPECT_EQ(g.items().size(), before);  // paints nothing, keeps what is there
  ColorBackground(static_cast<int>(0xFF336699)).draw(g, 0, 0, 1088, 672);
  ASSERT_FALSE(g.items().empty());
  EXPECT_EQ(g.bounds(), platform::Rectangle(0, 0, 1088, 672));
  GradientBackground(static_cast<int>(0xFF0000FF), -1).draw(g, 0, 0, 1088, 672);
  EXPECT_EQ(g.bounds(), platform::Rectangle(0, 0, 1088, 672));
}

}  // namespace
