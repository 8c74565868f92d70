/*
 * Checks blend mode lookup, the pivot arithmetic of a wrapped bitmap, frame animation and bitmap
 * text by reading back positions and pixels. The sheets are built in memory with a different
 * colour for each frame or cell, so one pixel tells which of them was copied and where it landed.
 * The animation tests set Engine::SCALE, which is shared by the whole process, before they build
 * anything, and the one that changes it to 2 puts it back to 1. Text is set first and its picture
 * fetched afterwards.
 */
#include <gtest/gtest.h>

#include "orlinth/Engine.h"
#include "orlinth/graphics/BitmapAnimation.h"
#include "orlinth/graphics/BitmapFont.h"
#include "orlinth/graphics/BitmapWrapper.h"
#include "orlinth/graphics/BlendModes.h"
#include "orlinth/graphics/G.h"

using orlinth::BitmapAnimation;
using orlinth::BitmapWrapper;
using orlinth::BlendModes;
using TextImage = orlinth::graphics::BitmapFont;

namespace {

// A strip of `across` x `down` frames of 8 x 6, frame n filled with colour 0xFF000000 + n + 1.
platform::BitmapDataPtr strip(int across, int down) {
  auto s = platform::BitmapData::create(8 * across, 6 * down, true, 0);
  // Frames are numbered along a row and then down. In a 2 x 2 strip, frame 3 lands at (8, 6) and
  // its colour reads as 4.
  for (int n = 0; n < across * down; ++n)
    s->fillRect(platform::Rectangle((n % across) * 8, (n / across) * 6, 8, 6), 0xFF000000u + n + 1);
  return s;
}

// Each call makes a new list, so a test that keeps the pointer can see whether an animation
// changed it.
std::shared_ptr<std::vector<int>> durations(std::vector<int> d) { return std::make_shared<std::vector<int>>(d); }

// Font cells 8 x 8, ten a row, cell n filled with colour 0xFF000000 + n + 1.
platform::BitmapDataPtr grid(int cells, int perRow = 10) {
  // The number of rows is rounded up: 26 cells at ten a row give (26 + 9) / 10 = 3 rows. Places
  // after the last cell stay transparent.
  auto g = platform::BitmapData::create(8 * perRow, 8 * ((cells + perRow - 1) / perRow), true, 0);
  for (int n = 0; n < cells; ++n)
    g->fillRect(platform::Rectangle((n % perRow) * 8, (n / perRow) * 8, 8, 8), 0xFF000000u + n + 1);
  return g;
}

// Dropping the alpha leaves the cell's number plus one. Tests for an empty place look at the alpha
// byte instead.
uint32_t cellAt(const platform::BitmapData& image, int x, int y) { return image.getPixel32(x, y) & 0xFFFFFF; }

}  // namespace

TEST(BlendModes, NamesAreExactAndLowerCase) {
  EXPECT_EQ(BlendModes::get("screen"), platform::BlendMode::SCREEN);
  EXPECT_EQ(BlendModes::get("hardlight"), platform::BlendMode::HARDLIGHT);
  for (const char* none : {"Screen", "SCREEN", "layer", "shader", ""}) EXPECT_FALSE(BlendModes::get(none)) << none;
  // The size is fixed here too, so adding or removing a mode means changing this number.
  EXPECT_EQ(BlendModes::stringBlendMap().size(), 13u);
}

TEST(BitmapWrapper, PositionIsTheImagesTopLeftWhateverThePivot) {
  auto w = std::make_shared<BitmapWrapper>(platform::Bitmap::create(platform::BitmapData::create(20, 10)));
  w->set_imgX(100);
  // The wrapper moves by the origin, 100 + 10 = 110, and the image inside it moves back by 10, so
  // nothing shifts on screen.
  w->setOrigin(10, 0);
  EXPECT_EQ(w->x(), 110);
  EXPECT_EQ(w->get_imgX(), 100);
  EXPECT_EQ(w->x() + w->img->x(), 100) << "the image's top-left stays at imgX";
  w->setOrigin(10, 0);
  EXPECT_EQ(w->x(), 110) << "the same origin twice leaves it where it is";
  w->set_imgY(5);
  EXPECT_EQ(w->y(), 5);
  // With the origin still at 10, an imgX of 40 puts the wrapper at 50.
  w->setTweenProperty("imgX", 40);
  EXPECT_EQ(w->x(), 50) << "tweens of imgX go through the setter";
  EXPECT_EQ(w->getTweenProperty("imgX"), 40);
  w->set_smoothing(true);
  EXPECT_TRUE(w->img->smoothing());
}

TEST(BitmapAnimation, StepsOneFramePerUpdateAndCopiesItsFrame) {
  orlinth::Engine::SCALE = 1;
  BitmapAnimation quad(strip(2, 2), 4, 2, 2, durations({100, 100, 100, 100}), false, nullptr);
  EXPECT_EQ(quad.frameWidth, 8);
  // The animation is centred on its own position: half of the frame width of 8 is 4.
  EXPECT_EQ(quad.x(), -4);
  quad.setFrame(3);
  // The region is read only after this call, which brings the picture in line with the frame just
  // set.
  quad.updateBitmap();
  EXPECT_EQ(quad.region, platform::Rectangle(8, 6, 8, 6)) << "frame 3 is the bottom-right quarter";
  EXPECT_EQ(cellAt(*quad.getCurrentImage(), 0, 0), 4u);

  BitmapAnimation a(strip(3, 1), 3, 3, 1, durations({100, 100, 100}), false, nullptr);
  // One step uses up 100 of the 500, and the remaining 400 stay in the timer.
  a.update(500);
  EXPECT_EQ(a.getCurrentFrame(), 1) << "one frame per call";
  EXPECT_EQ(a.timer, 400);
  // The time left over makes 10 more enough to reach frame 2. The second call stays there, as this
  // animation does not loop.
  a.update(10);
  a.update(10);
  EXPECT_EQ(a.getCurrentFrame(), 2);
  // Brings the image up to date first, so that the check after the last update sees only what that
  // update did.
  a.updateBitmap();
  a.update(1000);
  EXPECT_TRUE(a.isFinished());
  EXPECT_EQ(a.getCurrentFrame(), 2);
  EXPECT_FALSE(a.needsBitmapUpdate()) << "the final step does not stale the image";

  BitmapAnimation loop(strip(2, 1), 2, 2, 1, durations({100, 100}), true, nullptr);
  loop.update(60);
  // 60 + 60 passes the 100 of frame 0 and leaves 20; the next 100 makes 120, which wraps from the
  // last frame to frame 0.
  loop.update(60);
  EXPECT_EQ(loop.getCurrentFrame(), 1);
  EXPECT_EQ(loop.timer, 20);
  loop.update(100);
  EXPECT_EQ(loop.getCurrentFrame(), 0);
  EXPECT_TRUE(loop.needsBitmapUpdate());

  BitmapAnimation single(strip(1, 1), 1, 1, 1, durations({100}), false, nullptr);
  // A single frame that does not loop counts as finished from the start, until reset clears that.
  EXPECT_TRUE(single.isFinished());
  single.reset();
  EXPECT_FALSE(single.isFinished());
  // A frame number out of range leaves the current frame alone.
  single.setFrame(7);
  EXPECT_EQ(single.getCurrentFrame(), 0);
}

TEST(BitmapAnimation, PrivateDurationsAndDrawingThroughTheContext) {
  orlinth::Engine::SCALE = 2;
  auto shared = durations({100, 100});
  BitmapAnimation a(strip(2, 1), 2, 2, 1, shared, false, nullptr);
  EXPECT_EQ(a.getCurrentImage()->width(), 8) << "a scaled region still yields one frame";
  // The first change gives the animation its own list, so others using the shared one keep their
  // timing.
  a.setFrameDuration(1, 50);
  EXPECT_EQ((*shared)[1], 100) << "the shared list is never changed";
  EXPECT_EQ((*a.getFrameDurations())[1], 50);
  // There is no frame 9, and the list must not grow: the exact comparison below still finds two
  // entries.
  a.setFrameDuration(9, 1);
  a.setFrameDurations(30);
  EXPECT_EQ(*a.getFrameDurations(), (std::vector<int>{30, 30}));

  orlinth::G g;
  g.canvas = platform::Sprite::create();
  g.alpha = 0.5;
  // The x of 3 is doubled by SCALE to 6. The alpha stored is the context's 0.5, not the 1 passed
  // here.
  a.draw(g, 3, 4, 0, 1);
  EXPECT_EQ(g.data[0], 6);
  EXPECT_EQ(g.data[3], 0.5) << "the context's alpha, four entries, no rotation";
  // A non-zero angle makes the data one entry longer, so the alpha is then found at index 4.
  a.draw(g, 0, 0, 0.5, 1);
  EXPECT_EQ(g.data[3], 0.5);
  EXPECT_EQ(g.data[4], 0.5);
  EXPECT_EQ(g.canvas->graphics().items().size(), 2u);
  // SCALE outlives this test, so the usual value is restored for whatever runs next.
  orlinth::Engine::SCALE = 1;
}

TEST(TextImage, CellsAndLayout) {
  TextImage ten(grid(26), 8, 8, TextImage::TEXT_SET10, 10);
  EXPECT_EQ(*ten.grabData['K'], platform::Rectangle(0, 8, 8, 8)) << "the eleventh character starts the second row";

  ten.set_text("hello");
  EXPECT_EQ(ten.get_text(), "HELLO");
  // Text is turned into upper case by default; the last argument, when true, keeps it as given.
  ten.setText("hello", false, 0, 0, std::nullopt, true);
  EXPECT_EQ(ten.get_text(), "hello");

  // Each character advances 8 + 2, the last one included: four of them make 40, with B at 10, the
  // space at 20 and C at 30.
  ten.setText("AB C", false, 2);
  auto image = ten.bitmapData();
  EXPECT_EQ(image->width(), 40);
  EXPECT_EQ(cellAt(*image, 0, 0), 1u);
  EXPECT_EQ(cellAt(*image, 10, 0), 2u);
  EXPECT_EQ(image->getPixel32(20, 0) >> 24, 0u) << "the space draws nothing";
  EXPECT_EQ(cellAt(*image, 30, 0), 3u);

  ten.setText("A1B");
  image = ten.bitmapData();
  EXPECT_EQ(image->width(), 24) << "an unknown character still counts for the width";
  EXPECT_EQ(cellAt(*image, 8, 0), 2u) << "but takes no room";
  EXPECT_EQ(image->getPixel32(16, 0) >> 24, 0u);
}

TEST(TextImage, MultiLineAlignmentAndSpacing) {
  TextImage font(grid(26), 8, 8, TextImage::TEXT_SET10, 10);
  struct Case { const char* align; int spacingX, spacingY; const char* text; int w, h, firstX; };
  // In the centred case each line is as wide as 4 x (8 + 2) = 40, but AB is measured without its
  // trailing gap, as 18, so it starts at (40 - 18) / 2 = 11. Vertical spacing goes only between
  // lines: 3 x 8 + 2 x 4 = 32. Alignment names are case-sensitive, and "Right" falls back to the
  // left.
  const Case cases[] = {
      {"right", 0, 0, "AB\nCDEF", 32, 16, 16},
      {"center", 2, 0, "AB\nCDEF", 40, 16, 11},
      {"left", 0, 4, "A\nB\nC", 8, 32, 0},
      {"Right", 0, 0, "AB\nCDEF", 32, 16, 0},
  };
  for (const Case& c : cases) {
    font.setText(c.text, true, c.spacingX, c.spacingY, std::string(c.align));
    auto image = font.bitmapData();
    EXPECT_EQ(image->width(), c.w) << c.align;
    EXPECT_EQ(image->height(), c.h) << c.align;
    EXPECT_EQ(cellAt(*image, c.firstX, 0), 1u) << c.align << ": the first line's A";
    // A line starting at 0 has no pixel to its left to look at.
    if (c.firstX > 0) {
      EXPECT_EQ(image->getPixel32(c.firstX - 1, 0) >> 24, 0u) << c.align;
    }
  }
  // The empty middle line is accepted, and the longest line is counted in characters, not pixels.
  font.setText("AB\n\nCDE", true);
  EXPECT_EQ(font.getLongestLine(), 3);
  font.set_text("");
  EXPECT_EQ(font.getLongestLine(), 0);

  // Keeping the case leaves a lower-case b, which the character set lacks, so it is removed. The
  // line break survives only when false is passed.
  font.setText("A\nb", true, 0, 0, std::nullopt, true);
  EXPECT_EQ(font.removeUnsupportedCharacters(false), "A\n");
  EXPECT_EQ(font.removeUnsupportedCharacters(), "A");
  auto blank = font.getCharacter(" ");
  EXPECT_EQ(blank->bitmapData()->width(), 8);
  EXPECT_EQ(blank->bitmapData()->getPixel32(0, 0) >> 24, 0u);
  EXPECT_EQ(cellAt(*font.getCharacter("C")->bitmapData(), 3, 3), 3u);
}
