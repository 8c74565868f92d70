// CPU operations of BitmapData: pixel access, fills and copies clipped at the borders, alpha merging,
// channels, threshold, byte access, PNG round trip, damaged files and PNGs decoded on first use.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <fstream>
#include <functional>
#include <thread>

#include "platform/display/BitmapData.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Sprite.h"
#include "platform/display/Tilesheet.h"
#include "platform/filters/ColorMatrixFilter.h"
#include "../support/PictureHarness.h"
#include "platform/gl/Renderer.h"
#include "runtime/Trace.h"

using namespace platform;

namespace {
// A 4 x 4 bitmap whose pixel (x, y) is 0xFF00XXYY-like: unique and opaque.
BitmapDataPtr numbered(int w = 4, int h = 4, bool transparent = true) {
  // x goes into the green byte and y into the blue one, so pixel (3, 2) is 0xFF000302 and a moved
  // pixel still tells where it came from. This holds while both sides are at most 256.
  auto bd = BitmapData::create(w, h, transparent, 0);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) bd->setPixel32(x, y, 0xFF000000u | (x << 8) | y);
  return bd;
}
}  // namespace

TEST(BitmapData, CreationFillsAndKeepsOpaqueBitmapsOpaque) {
  struct Case { bool transparent; uint32_t fill; uint32_t expect; };
  // A bitmap created without transparency replaces the fill's alpha byte by 0xFF: 0x12345678
  // becomes 0xFF345678.
  for (auto c : {Case{true, 0xFFFFFFFF, 0xFFFFFFFF}, Case{true, 0x00000000, 0}, Case{false, 0x12345678, 0xFF345678}}) {
    auto bd = BitmapData::create(3, 2, c.transparent, c.fill);
    EXPECT_EQ(bd->width(), 3);
    EXPECT_EQ(bd->height(), 2);
    EXPECT_EQ(bd->rect(), Rectangle(0, 0, 3, 2));
    // The far corner is read, so a fill that stopped short of the last row or column would show
    // here.
    EXPECT_EQ(bd->getPixel32(2, 1), c.expect);
  }
  auto opaque = BitmapData::create(2, 2, false, 0);
  // The alpha of an opaque bitmap is forced on later writes too, not just by the creation fill:
  // alpha 0x00 goes in and 0xFF comes out.
  opaque->setPixel32(0, 0, 0x00112233);
  EXPECT_EQ(opaque->getPixel32(0, 0), 0xFF112233u);
}

TEST(BitmapData, PixelAccessOutsideIsHarmless) {
  auto bd = BitmapData::create(2, 2, true, 0x80102030);
  struct Case { int x, y; };
  // These points lie one step past the left, top, right and bottom borders. In a 2 x 2 bitmap the
  // coordinate 2 is already outside.
  for (auto c : {Case{-1, 0}, Case{0, -1}, Case{2, 0}, Case{0, 2}}) {
    EXPECT_EQ(bd->getPixel32(c.x, c.y), 0u);
    EXPECT_EQ(bd->getPixel(c.x, c.y), 0u);
    bd->setPixel32(c.x, c.y, 0xFFFFFFFF);
    bd->setPixel(c.x, c.y, 0xFFFFFF);
  }
  // Unchanged pixels show that the outside writes were dropped. In row by row storage, an
  // unchecked write to (2, 0) would land on (0, 1).
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 2; ++x) EXPECT_EQ(bd->getPixel32(x, y), 0x80102030u);
}

TEST(BitmapData, SetPixelKeepsAlphaAndGetPixelDropsIt) {
  auto bd = BitmapData::create(1, 1, true, 0x40AABBCC);
  EXPECT_EQ(bd->getPixel(0, 0), 0xAABBCCu);
  // The 0xFF in the top byte of the argument is ignored. The pixel keeps its own alpha 0x40 and
  // takes the colour 0x112233.
  bd->setPixel(0, 0, 0xFF112233);
  EXPECT_EQ(bd->getPixel32(0, 0), 0x40112233u);
}

TEST(BitmapData, FillRectIsClippedToTheBitmap) {
  struct Case { Rectangle r; int filled; };
  // The count is the area shared with the 4 x 4 bitmap. From (-2, -2), a 4 x 4 rectangle reaches x
  // and y 1, which leaves 2 x 2 = 4 pixels; a height of 0 or a negative width fills nothing.
  const Case cases[] = {
      {{0, 0, 4, 4}, 16}, {{-2, -2, 4, 4}, 4}, {{3, 3, 10, 10}, 1}, {{4, 0, 2, 2}, 0},
      {{1, 1, 0, 5}, 0},  {{1, 1, -2, 2}, 0},  {{-100, 1, 1000, 1}, 4},
  };
  for (const auto& c : cases) {
    auto bd = BitmapData::create(4, 4, true, 0);
    bd->fillRect(c.r, 0xFF00FF00);
    int n = 0;
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 4; ++x) n += bd->getPixel32(x, y) == 0xFF00FF00u;
    EXPECT_EQ(n, c.filled) << c.r.toString();
  }
}

TEST(BitmapData, CopyPixelsClipsAtEveryBorder) {
  // Source 4 x 4 numbered, destination 4 x 4 clear; count the copied pixels and check one of them.
  struct Case { Rectangle src; Point dst; int copied; int dx, dy; uint32_t expect; };
  // Clipping one side must move the other side along with it. With destination (-2, -1), pixel (0,
  // 0) receives source (2, 1), which is 0xFF000201, and 2 columns by 3 rows remain. With a source
  // starting at x -2, its first real column lands at destination x 2, leaving 2 columns by 4 rows.
  const Case cases[] = {
      {{0, 0, 4, 4}, {0, 0}, 16, 3, 3, 0xFF000303},
      {{1, 1, 2, 2}, {0, 0}, 4, 0, 0, 0xFF000101},
      {{0, 0, 4, 4}, {2, 2}, 4, 2, 2, 0xFF000000},
      {{0, 0, 4, 4}, {-2, -1}, 6, 0, 0, 0xFF000201},
      {{-2, 0, 4, 4}, {0, 0}, 8, 2, 0, 0xFF000000},  // part left of the source is not copied
      {{3, 3, 5, 5}, {0, 0}, 1, 0, 0, 0xFF000303},
      {{0, 0, 4, 4}, {4, 0}, 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    auto src = numbered();
    auto dst = BitmapData::create(4, 4, true, 0);
    dst->copyPixels(*src, c.src, c.dst);
    // A numbered pixel has alpha 0xFF, so even source (0, 0), which is 0xFF000000, differs from
    // the clear destination and is counted.
    int n = 0;
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 4; ++x) n += dst->getPixel32(x, y) != 0;
    EXPECT_EQ(n, c.copied) << c.src.toString() << " to " << c.dst.toString();
    EXPECT_EQ(dst->getPixel32(c.dx, c.dy), c.expect) << c.src.toString() << " to " << c.dst.toString();
  }
}

TEST(BitmapData, CopyPixelsReplacesOrMergesAlpha) {
  struct Case { uint32_t src, dst; bool merge; bool dstTransparent; uint32_t expect; int tol; };
  // When merging, the result alpha is source + destination * (1 - source), and the colours are
  // weighted by their share in it. For half red over half blue: 0.5 + 0.5 * 0.5 = 0.75, about
  // 0xC0; red has 0.5 / 0.75 = 2/3, which is 0xAA, and blue the remaining third, 0x55.
  const Case cases[] = {
      {0x80FF0000, 0xFF0000FF, false, true, 0x80FF0000, 0},   // replaces, alpha included
      {0x00FF0000, 0xFF0000FF, false, true, 0x00FF0000, 0},
      {0x80FF0000, 0xFF0000FF, true, true, 0xFF80007F, 1},    // half red over blue
      {0x00FF0000, 0xFF0000FF, true, true, 0xFF0000FF, 0},    // transparent source leaves it
      {0x80FF0000, 0x00000000, true, true, 0x80FF0000, 1},    // over nothing keeps the source
      {0x80FF0000, 0x800000FF, true, true, 0xC0AA0055, 2},    // both half: alpha 0.75
      {0x80FF0000, 0xFF0000FF, false, false, 0xFFFF0000, 0},  // opaque destination stays opaque
  };
  for (const auto& c : cases) {
    auto src = BitmapData::create(1, 1, true, c.src);
    auto dst = BitmapData::create(1, 1, c.dstTransparent, c.dst);
    dst->copyPixels(*src, src->rect(), {0, 0}, nullptr, std::nullopt, c.merge);
    uint32_t got = dst->getPixel32(0, 0);
    // The bytes are compared one at a time, so that the rounding tolerance applies to a single
    // channel and not to the packed number.
    for (int s = 0; s < 32; s += 8)
      EXPECT_NEAR(int((got >> s) & 0xFF), int((c.expect >> s) & 0xFF), c.tol)
          << std::hex << c.src << " onto " << c.dst << " merge " << c.merge << " got " << got;
  }
}

TEST(BitmapData, CopyPixelsWithAlphaBitmapAndOntoItself) {
  auto src = BitmapData::create(2, 1, true, 0xFFFF0000);
  auto mask = BitmapData::create(2, 1, true, 0);
  mask->setPixel32(1, 0, 0x80000000);
  auto dst = BitmapData::create(2, 1, true, 0);
  // The mask's alpha scales the source's alpha: the opaque red stays 0xFF * 0 = 0 on the left and
  // becomes 0xFF * 0x80 / 0xFF = 0x80 on the right.
  dst->copyPixels(*src, src->rect(), {0, 0}, mask.get(), Point(0, 0), false);
  EXPECT_EQ(dst->getPixel32(0, 0) >> 24, 0u);
  EXPECT_EQ(dst->getPixel32(1, 0) >> 24, 0x80u);
  // Overlapping copy within one bitmap reads the pixels as they were.
  auto bd = numbered();
  // Source and destination overlap by two columns. Copying left to right in place would smear
  // column 0 across the row and leave 0xFF000002 at (3, 2) instead of column 2's 0xFF000202.
  bd->copyPixels(*bd, {0, 0, 3, 4}, {1, 0});
  EXPECT_EQ(bd->getPixel32(1, 0), 0xFF000000u);
  EXPECT_EQ(bd->getPixel32(3, 2), 0xFF000202u);
}

TEST(BitmapData, CopyChannelMovesOneChannel) {
  struct Case { int from, to; uint32_t expect; };
  // The source is 0x20AABBCC and the destination 0xFF445566, so the replaced byte is easy to spot:
  // red 0xAA written to blue gives 0xFF4455AA, with the other three bytes kept.
  const Case cases[] = {
      {BitmapDataChannel::ALPHA, BitmapDataChannel::ALPHA, 0x20445566},
      {BitmapDataChannel::RED, BitmapDataChannel::BLUE, 0xFF4455AA},
      {BitmapDataChannel::GREEN, BitmapDataChannel::ALPHA, 0xBB445566},
      {3, BitmapDataChannel::RED, 0xFF445566},  // not one channel: nothing
  };
  for (const auto& c : cases) {
    auto src = BitmapData::create(2, 2, true, 0x20AABBCC);
    auto dst = BitmapData::create(2, 2, true, 0xFF445566);
    dst->copyChannel(*src, {0, 0, 1, 1}, {1, 1}, c.from, c.to);
    EXPECT_EQ(dst->getPixel32(1, 1), c.expect) << c.from << "->" << c.to;
    EXPECT_EQ(dst->getPixel32(0, 0), 0xFF445566u) << "outside the rectangle nothing changes";
  }
}

TEST(BitmapData, ThresholdOperations) {
  // Pixels 0xFF000000 + (x << 8) + y; threshold on the green byte.
  struct Case { const char* op; uint32_t value; bool copySource; int count; uint32_t at00; };
  // The mask 0x0000FF00 leaves only x, which is compared with 2. Columns 0 and 1 pass "<", giving
  // 8 pixels, and column 3 passes ">", giving 4. "~" is no known operation and changes nothing.
  // Pixel (0, 0) takes the new colour just where x = 0 passes the comparison.
  const Case cases[] = {
      {"==", 0x00000200, false, 4, 0xFF000000},  {"!=", 0x00000200, false, 12, 0xFFFF00FF},
      {"<", 0x00000200, false, 8, 0xFFFF00FF},   {"<=", 0x00000200, false, 12, 0xFFFF00FF},
      {">", 0x00000200, true, 4, 0xFF000000},    {">=", 0x00000000, false, 16, 0xFFFF00FF},
      {"~", 0x00000200, false, 0, 0xFF000000},
  };
  for (const auto& c : cases) {
    auto src = numbered();
    // The destination starts as the same picture as the source, so a pixel that fails the test
    // looks the same whether it was copied from the source or left alone.
    auto dst = numbered();
    int n = dst->threshold(*src, src->rect(), {0, 0}, c.op, c.value, 0xFFFF00FF, 0x0000FF00, c.copySource);
    EXPECT_EQ(n, c.count) << c.op;
    EXPECT_EQ(dst->getPixel32(0, 0), c.at00) << c.op;
  }
  // Swap an opaque colour; a half-transparent pixel of the same colour stays.
  auto img = BitmapData::create(2, 1, true, 0xFF123456);
  img->setPixel32(1, 0, 0x80123456);
  // The full mask makes alpha part of the comparison, which is why 0x80123456 does not equal
  // 0xFF123456. The bitmap is its own source here, so copying the failing pixel writes back what
  // was there.
  EXPECT_EQ(img->threshold(*img, img->rect(), {0, 0}, "==", 0xFF123456, 0xFFABCDEF, 0xFFFFFFFF, true), 1);
  EXPECT_EQ(img->getPixel32(0, 0), 0xFFABCDEFu);
  EXPECT_EQ(img->getPixel32(1, 0), 0x80123456u);
}

TEST(BitmapData, PixelBytesAreARGBAndRoundTrip) {
  auto bd = BitmapData::create(2, 1, true, 0);
  bd->setPixel32(0, 0, 0x11223344);
  bd->setPixel32(1, 0, 0xAABBCCDD);
  auto bytes = bd->getPixels(bd->rect());
  EXPECT_EQ(bytes, (std::vector<uint8_t>{0x11, 0x22, 0x33, 0x44, 0xAA, 0xBB, 0xCC, 0xDD}));
  auto copy = BitmapData::create(2, 1, true, 0xFFFFFFFF);
  // The result is the number of pixels written, not of bytes: 8 bytes make 2.
  EXPECT_EQ(copy->setPixels(copy->rect(), bytes), 2u);
  EXPECT_EQ(copy->getPixel32(1, 0), 0xAABBCCDDu);
  // Too few bytes: whole pixels only, the rest untouched.
  auto part = BitmapData::create(2, 1, true, 0xFFFFFFFF);
  // Six bytes hold one pixel of four; the two left over are dropped instead of half filling the
  // next pixel.
  EXPECT_EQ(part->setPixels(part->rect(), {1, 2, 3, 4, 5, 6}), 1u);
  EXPECT_EQ(part->getPixel32(0, 0), 0x01020304u);
  EXPECT_EQ(part->getPixel32(1, 0), 0xFFFFFFFFu);
  // Rectangles are clipped.
  EXPECT_EQ(bd->getPixels({1, 0, 5, 5}).size(), 4u);
}

TEST(BitmapData, CloneIsIndependentAndDisposeEmpties) {
  auto bd = numbered();
  auto c = bd->clone();
  // Writing to the copy must not reach the original, so the two cannot share their pixel storage.
  c->setPixel32(0, 0, 0);
  EXPECT_EQ(bd->getPixel32(0, 0), 0xFF000000u);
  EXPECT_EQ(c->width(), 4);
  // After dispose the object can still be used: it has size 0, reads give 0 and fills are clipped
  // to nothing.
  bd->dispose();
  EXPECT_EQ(bd->width(), 0);
  EXPECT_EQ(bd->getPixel32(0, 0), 0u);
  bd->fillRect({0, 0, 4, 4}, 0xFFFFFFFF);  // harmless
}

TEST(BitmapData, VersionGrowsOnEveryChange) {
  auto bd = numbered();
  auto v = bd->version();
  bd->setPixel(0, 0, 1);
  // Only growth is required, not a step of one, so code that keeps a version should compare it and
  // not count changes with it.
  EXPECT_GT(bd->version(), v);
  v = bd->version();
  bd->fillRect({0, 0, 1, 1}, 0);
  EXPECT_GT(bd->version(), v);
  v = bd->version();
  bd->copyPixels(*numbered(), {0, 0, 1, 1}, {0, 0});
  EXPECT_GT(bd->version(), v);
}

TEST(BitmapData, DrawBitmapThroughMatrixFlipsAndScales) {
  auto src = numbered();
  auto flipped = BitmapData::create(4, 4, true, 0);
  Matrix m;
  // The flip sends x to -x, and the shift by the width brings it back into view: x becomes 4 - x,
  // so output pixel 0 with its centre at 0.5 reads source 3.5, pixel 3. Shifting before scaling
  // would give -(x + 4), which is entirely off the bitmap.
  m.scale(-1, 1);
  m.translate(4, 0);
  flipped->draw(*src, m);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) EXPECT_EQ(flipped->getPixel32(x, y), src->getPixel32(3 - x, y));
  // Twice gives the original back.
  auto back = BitmapData::create(4, 4, true, 0);
  back->draw(*flipped, m);
  // An exact match after two draws means that neither pass blends neighbouring pixels or shifts by
  // a fraction.
  EXPECT_EQ(back->pixels(), src->pixels());
  // Scaled by 1.5 and 0.5 (as resizeImage does): 6 x 2.
  auto small = BitmapData::create(6, 2, true, 0);
  Matrix s;
  // An output pixel takes the source pixel under its centre. For (5, 1) that is 5.5 / 1.5 = 3.67
  // and 1.5 / 0.5 = 3, so source (3, 3). For (0, 0) the y is 0.5 / 0.5 = 1, so row 1 is read and
  // not row 0.
  s.scale(1.5, 0.5);
  small->draw(*src, s);
  EXPECT_EQ(small->getPixel32(5, 1), src->getPixel32(3, 3));
  EXPECT_EQ(small->getPixel32(0, 0), src->getPixel32(0, 1));
}

TEST(BitmapData, DrawWithEraseUsesTheMaskAlpha) {
  // The mask-clearing recipe: a LAYER bitmap of the image and an ERASE bitmap of the mask, drawn together.
  auto image = BitmapData::create(4, 1, true, 0xFF00FF00);
  auto mask = BitmapData::create(2, 1, true, 0xFF000000);
  mask->setPixel32(1, 0, 0x80000000);
  auto holder = Sprite::create();
  auto a = Bitmap::create(image);
  a->setBlendMode(BlendMode::LAYER);
  auto b = Bitmap::create(mask);
  // At x 1 the two-pixel mask covers output pixels 1 and 2 and leaves 0 and 3 as the image has
  // them.
  b->setX(1);
  b->setBlendMode(BlendMode::ERASE);
  // The order of the children matters: ERASE takes alpha away from what has been drawn before it,
  // so the image has to come first.
  holder->addChild(a);
  holder->addChild(b);
  auto out = BitmapData::create(4, 1, true, 0);
  out->draw(*holder);
  EXPECT_EQ(out->getPixel32(0, 0), 0xFF00FF00u);
  EXPECT_EQ(out->getPixel32(1, 0) >> 24, 0u);
  // Erasing multiplies by one minus the mask's alpha: 255 * (1 - 128 / 255) = 127, which is 0x7F.
  EXPECT_NEAR(int(out->getPixel32(2, 0) >> 24), 0x7F, 1);
  EXPECT_EQ(out->getPixel32(3, 0), 0xFF00FF00u);
}

TEST(BitmapData, ColorMatrixFilterRoundsAndClamps) {
  // There are five numbers to a row, the last being an offset. Red is 100 + 154.5 = 254.5 and
  // rounds up to 255, green is the bare offset 0.9 and rounds to 1, blue is 2 * 200 = 400 and is
  // clamped to 255, and alpha passes unchanged.
  ColorMatrixFilter f(std::vector<double>{1, 0, 0, 0, 254.5 - 100, 0, 0, 0, 0, 0.9, 0, 0, 2, 0, 0, 0, 0, 0, 1, 0});
  uint32_t out = f.apply(0x80640000 | 0xC8);  // r 100, g 0, b 200
  EXPECT_EQ((out >> 16) & 0xFF, 255u);
  EXPECT_EQ((out >> 8) & 0xFF, 1u);
  EXPECT_EQ(out & 0xFF, 255u);
  EXPECT_EQ(out >> 24, 0x80u);
  auto bd = BitmapData::create(1, 1, true, 0x80640000 | 0xC8);
  // Filtering a bitmap onto itself has to give the same pixel as the filter applied to the single
  // colour.
  bd->applyFilter(*bd, bd->rect(), {0, 0}, f);
  EXPECT_EQ(bd->getPixel32(0, 0), out);
}

TEST(BitmapData, PngRoundTripKeepsEveryPixel) {
  auto bd = BitmapData::create(3, 2, true, 0);
  bd->setPixel32(0, 0, 0x00000000);
  bd->setPixel32(1, 0, 0x80FF8040);
  bd->setPixel32(2, 1, 0xFF010203);
  auto png = bd->encodePNG();
  ASSERT_FALSE(png.empty());
  auto back = BitmapData::fromBytes(png, "memory");
  ASSERT_EQ(back->width(), 3);
  // The half-transparent 0x80FF8040 must come back exactly, so its colour may not be rounded
  // through a multiplication by alpha on the way.
  EXPECT_EQ(back->pixels(), bd->pixels());
}

TEST(BitmapData, DamagedPngGivesAnEmptyBitmapAndATraceNamingTheFile) {
  auto good = BitmapData::create(8, 8, true, 0xFF336699)->encodePNG();
  std::vector<uint8_t> truncated(good.begin(), good.begin() + good.size() / 2);
  std::vector<uint8_t> corrupt = good;
  // The signature and the header chunk (8 + 25 bytes) and the closing IEND chunk (12 bytes) stay
  // intact, so the damage lies in the image data between them.
  for (size_t i = 40; i < corrupt.size() - 12; ++i) corrupt[i] ^= 0x5A;
  struct Case { std::vector<uint8_t> bytes; const char* name; };
  const Case cases[] = {{{}, "empty.png"},
                        {{'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0}, "notpng.png"},
                        {truncated, "truncated.png"},
                        {corrupt, "corrupt.png"}};
  for (const auto& c : cases) {
    rt::TraceCapture cap;
    auto bd = BitmapData::fromBytes(c.bytes, c.name);
    // Failure is reported by an empty bitmap and a trace, not by a null pointer, so callers can
    // use the result at once.
    ASSERT_TRUE(bd);
    EXPECT_EQ(bd->width(), 0) << c.name;
    EXPECT_TRUE(bd->transparent());
    EXPECT_TRUE(cap.contains(c.name)) << c.name;
  }
  rt::TraceCapture cap;
  auto missing = BitmapData::loadFromFile("/nonexistent/dir/sprite-1-2.png");
  EXPECT_EQ(missing->width(), 0);
  EXPECT_TRUE(cap.contains("/nonexistent/dir/sprite-1-2.png"));
}

// Headless this goes through the CPU rasteriser, with GL through the renderer: both must agree.
static void checkVectorAndTileDraw() {
  // The sheet has a blue left half and a yellow right half, which become tiles 0 and 1 in the
  // order they are added.
  auto sheetImage = BitmapData::create(4, 2, true, 0xFF0000FF);
  sheetImage->fillRect({2, 0, 2, 2}, 0xFFFFFF00);
  auto sheet = Tilesheet::create(sheetImage);
  sheet->addTileRect({0, 0, 2, 2});
  sheet->addTileRect({2, 0, 2, 2});
  auto s = Sprite::create();
  s->graphics().beginFill(0xFF0000, 0.5);
  s->graphics().drawRect(1, 1, 4, 3);
  s->graphics().endFill();
  // With TILE_SCALE a tile takes four numbers: x, y, tile id and scale. The list is therefore tile
  // 0 at (6, 0), tile 1 at (8, 0), and tile 0 again at (6, 4) at double size.
  sheet->drawTiles(s->graphics(), {6, 0, 0, 1, 8, 0, 1, 1, 6, 4, 0, 2}, false, Tilesheet::TILE_SCALE);
  auto out = BitmapData::create(12, 8, true, 0xFFFFFFFF);
  Matrix m;
  // The shift by (1, 1) applies to vectors and tiles alike. The rectangle covers x 2 to 5 and y 2
  // to 4, the small tiles start at x 7 and 9, and the scaled one runs down from y 5 until the
  // bitmap's bottom border cuts it.
  m.translate(1, 1);
  out->draw(*s, m);
  EXPECT_EQ(out->getPixel32(1, 1), 0xFFFFFFFFu);
  EXPECT_NEAR(int(out->getPixel32(2, 2) & 0xFF), 0x80, 1);  // half red over white
  EXPECT_EQ(out->getPixel32(5, 4) >> 16, 0xFFFFu);
  EXPECT_EQ(out->getPixel32(6, 4), 0xFFFFFFFFu) << "the fill ends at x 5";
  EXPECT_EQ(out->getPixel32(7, 1), 0xFF0000FFu);
  EXPECT_EQ(out->getPixel32(10, 2), 0xFFFFFF00u);
  EXPECT_EQ(out->getPixel32(11, 2), 0xFFFFFFFFu) << "the second tile is 2 wide";
  EXPECT_EQ(out->getPixel32(7, 5), 0xFF0000FFu) << "scaled tile: (7..11, 5..9)";
  EXPECT_EQ(out->getPixel32(10, 7), 0xFF0000FFu);
}

TEST(BitmapData, DrawOfVectorsAndTilesHeadless) {
  // An existing context would send the drawing through the renderer, and the CPU path would not be
  // tested.
  if (Renderer::current()) GTEST_SKIP() << "a GL context exists already";
  checkVectorAndTileDraw();
}

TEST(BitmapDataGL, DrawOfVectorsAndTilesWithGL) {
  FD_REQUIRE_GL();
  checkVectorAndTileDraw();
}

TEST(BitmapData, ImpossibleSizesGiveAnEmptyBitmapWithATrace) {
  struct Case { int w, h; bool traced; };
  // Zero and negative sizes are quietly empty, while sizes that are too large also leave a trace.
  // 20000 x 1 is refused although it holds just 20000 pixels.
  for (auto c : {Case{-5, 10, false}, Case{20000, 1, true}, Case{10000, 10000, true}, Case{0, 0, false}}) {
    rt::TraceCapture cap;
    auto bd = BitmapData::create(c.w, c.h);
    EXPECT_EQ(bd->width() * bd->height(), 0) << c.w << "x" << c.h;
    EXPECT_EQ(cap.contains("Invalid BitmapData size"), c.traced) << c.w << "x" << c.h;
  }
  // A PNG header claiming a huge image is refused before anything is allocated.
  auto png = BitmapData::create(1, 1)->encodePNG();
  // The width is a big-endian number at byte 16, after the 8-byte signature and the header chunk's
  // length and type of 4 bytes each.
  png[16] = 0x00; png[17] = 0x01; png[18] = 0x00; png[19] = 0x00;  // width 65536 (CRC now wrong as well)
  rt::TraceCapture cap;
  auto bd = BitmapData::fromBytes(png, "huge.png");
  EXPECT_EQ(bd->width(), 0);
  EXPECT_TRUE(cap.contains("huge.png"));
}

namespace {
std::shared_ptr<const std::vector<uint8_t>> pngOf(const BitmapData& bd) {
  // Shared ownership keeps the bytes alive for a decode that comes after the call, and lets many
  // bitmaps be made from one buffer.
  return std::make_shared<const std::vector<uint8_t>>(bd.encodePNG());
}
}  // namespace

// A deferred PNG knows its size at once; every kind of pixel use, on it or from it, first decodes it, and sees and
// leaves the same pixels as on a bitmap decoded at once.
TEST(BitmapDataDeferred, EveryUseOfThePixelsDecodesThemFirst) {
  // Unequal sides reveal a swapped width and height, and the half-transparent last pixel reveals
  // lost alpha.
  auto picture = numbered(5, 3);
  picture->setPixel32(4, 2, 0x80FF8040);
  const auto png = pngOf(*picture);
  using Observe = std::function<std::vector<uint32_t>(BitmapData&)>;
  // A fresh target for each call keeps the run on the deferred bitmap from affecting the run on
  // the one decoded at once.
  auto target = [] { return BitmapData::create(6, 4, true, 0x11223344); };
  struct Use {
    const char* what;
    // Returns what the use read or produced. Uses that just write return an empty list; their
    // effect is checked by comparing the two bitmaps afterwards.
    Observe observe;
  };
  const Use uses[] = {
      {"pixels", [](BitmapData& b) { return std::vector<uint32_t>(b.pixels().begin(), b.pixels().end()); }},
      {"mutablePixels", [](BitmapData& b) { return std::vector<uint32_t>{b.mutablePixels()[7]}; }},
      {"getPixel32", [](BitmapData& b) { return std::vector<uint32_t>{b.getPixel32(4, 2), b.getPixel(1, 2)}; }},
      {"getPixels", [](BitmapData& b) {
         auto bytes = b.getPixels(Rectangle(1, 1, 2, 2));
         return std::vector<uint32_t>(bytes.begin(), bytes.end());
       }},
      {"setPixel", [](BitmapData& b) { b.setPixel(0, 0, 0x123456); return std::vector<uint32_t>{}; }},
      {"fillRect", [](BitmapData& b) { b.fillRect(Rectangle(0, 0, 2, 1), 0xFF000000); return std::vector<uint32_t>{}; }},
      {"setPixels", [](BitmapData& b) { b.setPixels(Rectangle(0, 0, 1, 1), {1, 2, 3, 4}); return std::vector<uint32_t>{}; }},
      {"colorTransform", [](BitmapData& b) {
         b.colorTransform(Rectangle(0, 0, 2, 2), ColorTransform(0.5, 1, 1, 1, 10, 0, 0, 0));
         return std::vector<uint32_t>{};
       }},
      {"copyPixels onto it", [&](BitmapData& b) {
         // The 2 x 2 patch lands on columns 3 and 4 of rows 1 and 2. Merging needs the pixels
         // beneath it, and the rest of the picture must survive, so the decode has to come before
         // the write and not replace it later.
         b.copyPixels(*numbered(2, 2), Rectangle(0, 0, 2, 2), Point(3, 1), nullptr, std::nullopt, true);
         return std::vector<uint32_t>{};
       }},
      {"copyPixels from it", [&](BitmapData& b) {
         auto t = target();
         t->copyPixels(b, b.rect(), Point(1, 1));
         return std::vector<uint32_t>(t->pixels().begin(), t->pixels().end());
       }},
      {"alpha bitmap of copyPixels", [&](BitmapData& b) {
         auto t = target();
         // The bitmap serves just as the mask here. Its alpha is 0xFF except for 0x80 at (4, 2),
         // so a mask read before decoding, or without its alpha, would change the result.
         t->copyPixels(*numbered(5, 3), Rectangle(0, 0, 5, 3), Point(0, 0), &b, Point(0, 0));
         return std::vector<uint32_t>(t->pixels().begin(), t->pixels().end());
       }},
      {"copyChannel from it", [&](BitmapData& b) {
         auto t = target();
         t->copyChannel(b, b.rect(), Point(0, 0), BitmapDataChannel::GREEN, BitmapDataChannel::RED);
         return std::vector<uint32_t>(t->pixels().begin(), t->pixels().end());
       }},
      {"threshold from it", [&](BitmapData& b) {
         auto t = target();
         const int n = t->threshold(b, b.rect(), Point(0, 0), ">", 0xFF000101, 0xFFFFFFFF, 0xFFFFFFFF, true);
         std::vector<uint32_t> out(t->pixels().begin(), t->pixels().end());
         // The count joins the pixels so that one comparison covers both. Nine pixels pass: (1,
         // 2), columns 2 and 3 whole, and the upper two of column 4; 0x80FF8040 is below the
         // limit.
         out.push_back(uint32_t(n));
         return out;
       }},
      {"applyFilter from it", [&](BitmapData& b) {
         auto t = target();
         t->applyFilter(b, b.rect(), Point(0, 0), ColorMatrixFilter());
         return std::vector<uint32_t>(t->pixels().begin(), t->pixels().end());
       }},
      {"draw of it", [&](BitmapData& b) {
         auto t = target();
         t->draw(b, Matrix(1, 0, 0, 1, 1, 0));
         return std::vector<uint32_t>(t->pixels().begin(), t->pixels().end());
       }},
      {"draw onto it", [&](BitmapData& b) {
         b.draw(*numbered(2, 2));
         return std::vector<uint32_t>{};
       }},
      {"clone", [](BitmapData& b) {
         auto c = b.clone();
         return std::vector<uint32_t>(c->pixels().begin(), c->pixels().end());
       }},
      {"encodePNG", [](BitmapData& b) {
         auto bytes = b.encodePNG();
         return std::vector<uint32_t>(bytes.begin(), bytes.end());
       }},
  };
  for (const Use& u : uses) {
    SCOPED_TRACE(u.what);
    auto now = BitmapData::fromBytes(*png, "now.png");
    auto later = BitmapData::fromBytesDeferred(png, "later.png");
    EXPECT_EQ(later->width(), 5);
    EXPECT_EQ(later->height(), 3);
    // Asking for the size must not trigger the decode, so this check comes after width and height
    // and before the use.
    EXPECT_TRUE(later->pending());
    EXPECT_EQ(u.observe(*later), u.observe(*now));
    EXPECT_FALSE(later->pending());
    // This catches uses that return nothing, and a late decode that would overwrite what the use
    // had written.
    EXPECT_EQ(later->pixels(), std::vector<uint32_t>(now->pixels().begin(), now->pixels().end()));
  }
}

// A damaged body is found by the decode: the bitmap keeps the header's size in transparent pixels, and the trace a
// decode at once would have made is sent by the first use (a background decode() sends none), once. A bad header
// fails at once, as fromBytes does.
TEST(BitmapDataDeferred, DamagedBodyIsTransparentAndTracedByTheFirstUse) {
  const auto good = pngOf(*numbered(8, 8));
  // The signature, the header chunk and the IDAT's length and type take 8 + 25 + 8 = 41 bytes, so
  // 4 bytes of compressed data remain.
  std::vector<uint8_t> cut(good->begin(), good->begin() + 45);  // the header and the start of the first IDAT
  std::vector<uint8_t> scrambled = *good;
  // Starting at 41 leaves the chunk's length and type readable, so the header is accepted and the
  // fault shows up only on decoding.
  for (size_t i = 41; i < scrambled.size() - 12; ++i) scrambled[i] ^= 0x5A;
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    bool inBackground;  // decode() on another thread before the first use
  };
  const Case cases[] = {{"cut.png", cut, false}, {"scrambled.png", scrambled, false}, {"cut-bg.png", cut, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The expected text is taken from a decode at once, so the two paths are held to the same
    // message without spelling it out here.
    std::string atOnce;
    {
      rt::TraceCapture cap;
      BitmapData::fromBytes(c.bytes, c.name);
      ASSERT_EQ(cap.records().size(), 1u);
      atOnce = cap.records()[0].message;
    }
    rt::TraceCapture cap;
    auto bd = BitmapData::fromBytesDeferred(std::make_shared<const std::vector<uint8_t>>(c.bytes), c.name);
    EXPECT_EQ(bd->width(), 8);
    EXPECT_EQ(bd->height(), 8);
    // The join makes sure the background decode has finished, so the empty trace list below is not
    // just a matter of timing.
    if (c.inBackground) std::thread([&] { bd->decode(); }).join();
    EXPECT_TRUE(cap.records().empty());
    // This first use sends the trace, also when the decode itself ran earlier on the other thread.
    EXPECT_EQ(bd->getPixel32(3, 3), 0u);
    ASSERT_EQ(cap.records().size(), 1u);
    EXPECT_EQ(cap.records()[0].message, atOnce);
    EXPECT_EQ(bd->pixels(), std::vector<uint32_t>(64, 0u));
    EXPECT_EQ(cap.records().size(), 1u) << "traced once";
  }
  rt::TraceCapture cap;
  std::vector<uint8_t> badHeader = *good;
  badHeader[20] ^= 0xFF;  // IHDR's CRC no longer matches
  auto bd = BitmapData::fromBytesDeferred(std::make_shared<const std::vector<uint8_t>>(badHeader), "header.png");
  EXPECT_EQ(bd->width(), 0);
  // Nothing is left to decode later, so a bitmap whose header failed must not count as pending.
  EXPECT_FALSE(bd->pending());
  EXPECT_TRUE(cap.contains("Could not decode image \"header.png\""));
}

// Disposing of a bitmap not decoded yet drops its PNG undecoded; with deferDecoding off it decodes at once.
TEST(BitmapDataDeferred, DisposeDropsItAndTheSwitchDecodesAtOnce) {
  const auto good = pngOf(*numbered(8, 8));
  // A decode of these cut bytes would leave a trace, so the absence of one shows that dispose
  // dropped them unread.
  auto cut = std::make_shared<const std::vector<uint8_t>>(good->begin(), good->begin() + 45);
  {
    rt::TraceCapture cap;
    auto bd = BitmapData::fromBytesDeferred(cut, "dropped.png");
    bd->dispose();
    EXPECT_EQ(bd->width(), 0);
    EXPECT_FALSE(bd->pending());
    EXPECT_TRUE(bd->pixels().empty());
    EXPECT_TRUE(cap.records().empty()) << "never decoded";
  }
  // The switch is static and shared by the whole process. It goes back on before the checks, so
  // that a failing one cannot leave it off for later tests.
  BitmapData::deferDecoding = false;
  rt::TraceCapture cap;
  auto now = BitmapData::fromBytesDeferred(good, "now.png");
  auto bad = BitmapData::fromBytesDeferred(cut, "bad.png");
  BitmapData::deferDecoding = true;
  EXPECT_FALSE(now->pending());
  EXPECT_EQ(now->pixels(), numbered(8, 8)->pixels());
  EXPECT_TRUE(cap.contains("Could not decode image \"bad.png\""));
  // With the switch off, a damaged body gives size 0; a deferred one would have kept 8 x 8
  // transparent pixels.
  EXPECT_EQ(bad->width(), 0) << "as fromBytes gives it";
}

// Read in two goes: the size from the head alone, every byte only when the pixels are wanted, once. A head too short
// for the header has the whole read at once; bytes that cannot be read by then, or are of another size, leave the
// header's size in transparent pixels, traced by the first use.
TEST(BitmapDataDeferred, FromTheHeadTheBodyIsReadWhenThePixelsAreWanted) {
  const auto good = pngOf(*numbered(8, 8));
  const auto head = [&](size_t n) {
    return std::make_shared<const std::vector<uint8_t>>(good->begin(), good->begin() + long(n));
  };
  int reads = 0;
  // Makes a reader that counts its calls and hands out the given bytes. For a null pointer it
  // fills in the reason and returns null, which is how a failed read is reported.
  const auto from = [&reads](std::shared_ptr<const std::vector<uint8_t>> bytes) {
    return [&reads, bytes](std::string& why) {
      ++reads;
      if (!bytes) why = "gone";
      return bytes;
    };
  };
  {
    rt::TraceCapture cap;
    auto bd = BitmapData::fromHeadDeferred(head(64), from(good), "two-goes.png");
    EXPECT_EQ(bd->width(), 8);
    EXPECT_EQ(bd->height(), 8);
    EXPECT_EQ(reads, 0) << "the header needs the head only";
    // The read happens on the thread that decodes. The counter is a plain int, so it is looked at
    // after the join.
    std::thread([&] { bd->decode(); }).join();
    EXPECT_EQ(reads, 1);
    EXPECT_EQ(bd->pixels(), numbered(8, 8)->pixels());
    EXPECT_EQ(reads, 1) << "read once";
    EXPECT_TRUE(cap.records().empty());
  }
  {
    reads = 0;
    // Twenty bytes end just after the width, before the height at bytes 20 to 23, so the size
    // cannot be known from them. The full read made for the header is also used for the pixels,
    // which keeps the count at 1.
    auto bd = BitmapData::fromHeadDeferred(head(20), from(good), "short-head.png");
    EXPECT_EQ(reads, 1) << "the header goes on past the head";
    EXPECT_EQ(bd->width(), 8);
    EXPECT_EQ(bd->pixels(), numbered(8, 8)->pixels());
    EXPECT_EQ(reads, 1);
  }
  const auto other = pngOf(*numbered(4, 4));
  struct Case {
    const char* name;
    std::shared_ptr<const std::vector<uint8_t>> body;
    const char* traced;
  } cases[] = {{"gone.png", nullptr, "Could not read image \"gone.png\": gone"},
               {"changed.png", other, "Could not decode image \"changed.png\": it is 4 x 4 now, no longer 8 x 8"}};
  // The size was already promised from the head, so a body that is gone or has become 4 x 4 cannot
  // change it: the bitmap stays 8 x 8 and clear.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    rt::TraceCapture cap;
    auto bd = BitmapData::fromHeadDeferred(head(64), from(c.body), c.name);
    EXPECT_EQ(bd->width(), 8);
    EXPECT_TRUE(cap.records().empty());
    EXPECT_EQ(bd->pixels(), std::vector<uint32_t>(64, 0u));
    ASSERT_EQ(cap.records().size(), 1u);
    EXPECT_NE(cap.records()[0].message.find(c.traced), std::string::npos) << cap.records()[0].message;
  }
  rt::TraceCapture cap;
  // With a short head and no body the size is never learned, so this fails at once with an empty
  // bitmap instead of waiting for the first use.
  auto none = BitmapData::fromHeadDeferred(head(20), from(nullptr), "no-header.png");
  EXPECT_EQ(none->width(), 0);
  EXPECT_FALSE(none->pending());
  EXPECT_TRUE(cap.contains("Could not read image \"no-header.png\": gone"));
}

// Threads that decode() and threads that use the pixels, all at once on the same bitmaps: one decode each, and every
// thread sees the whole picture (run under ThreadSanitizer to see the locking hold).
TEST(BitmapDataDeferred, ThreadsDecodingAndUsingTheSameBitmapsAgree) {
  auto picture = numbered(64, 48);
  const auto png = pngOf(*picture);
  std::vector<BitmapDataPtr> images;
  for (int i = 0; i < 40; ++i) images.push_back(BitmapData::fromBytesDeferred(png, "shared.png"));
  std::atomic<int> wrong{0};
  std::vector<std::thread> threads;
  // Threads 1, 3 and 5 decode while 0, 2 and 4 read. The index t is captured by value because the
  // loop changes it while the threads run.
  for (int t = 0; t < 6; ++t)
    threads.emplace_back([&, t] {
      for (size_t i = 0; i < images.size(); ++i) {
        // Starting 7 images apart (0, 7, 14 up to 35) and wrapping round at 40, the threads still
        // visit the whole list but meet on the same image at different moments.
        const auto& image = images[(i + size_t(t) * 7) % images.size()];
        if (t % 2) {
          image->decode();
        } else if (image->getPixel32(63, 47) != picture->getPixel32(63, 47) || image->pixels() != picture->pixels()) {
          ++wrong;
        }
      }
    });
  // The joins must come before the counter and the images are looked at, and before the locals the
  // threads refer to go away.
  for (auto& t : threads) t.join();
  EXPECT_EQ(wrong.load(), 0);
  for (const auto& image : images) EXPECT_EQ(image->pixels(), picture->pixels());
}

// Pixels from a file that nothing changed can go and come back from the file, the same (the version stays, so a
// texture made of them stays too); pixels that were changed or handed out for writing, a damaged body's and those
// of bitmaps made in memory stay. Once on a texture they go unless a pixel operation read them; at the end of a use
// period, those nothing used in it go.
TEST(BitmapDataDeferred, UnchangedPixelsFromAFileGoAndComeBackTheSame) {
  const auto picture = numbered(8, 8);
  const auto good = pngOf(*picture);
  const auto head = std::make_shared<const std::vector<uint8_t>>(good->begin(), good->begin() + 64);
  int reads = 0;
  const auto fromFile = [&] {
    return BitmapData::fromHeadDeferred(head, [&reads, good](std::string&) { ++reads; return good; }, "file.png");
  };
  {
    auto bd = fromFile();
    EXPECT_FALSE(bd->releasePixels()) << "nothing decoded yet";
    EXPECT_EQ(bd->pixels(), picture->pixels());
    // The version is taken after the first decode and compared after release and second decode: it
    // tells about changed content, and the content is the same.
    const uint64_t version = bd->version();
    EXPECT_TRUE(bd->releasePixels());
    EXPECT_TRUE(bd->pending());
    EXPECT_EQ(bd->getPixel32(3, 5), picture->getPixel32(3, 5));
    EXPECT_EQ(bd->pixels(), picture->pixels());
    // One read for the first decode and one after the release; the uses in between share the
    // decoded pixels.
    EXPECT_EQ(reads, 2) << "read again from the file";
    EXPECT_EQ(bd->version(), version);
  }
  struct Change {
    const char* what;
    std::function<void(BitmapData&)> change;
  } changes[] = {
      {"setPixel32", [](BitmapData& b) { b.setPixel32(1, 1, 0xFF123456); }},
      {"fillRect", [](BitmapData& b) { b.fillRect(Rectangle(0, 0, 2, 2), 0xFF000000); }},
      {"mutablePixels", [](BitmapData& b) { b.mutablePixels()[0] = 0xFF010203; }},
      {"copyPixels onto it", [](BitmapData& b) { b.copyPixels(*numbered(2, 2), Rectangle(0, 0, 2, 2), Point(0, 0)); }},
      {"colorTransform", [](BitmapData& b) { b.colorTransform(b.rect(), ColorTransform(0.5, 1, 1, 1, 0, 0, 0, 0)); }},
  };
  for (const Change& c : changes) {
    SCOPED_TRACE(c.what);
    auto bd = fromFile();
    c.change(*bd);
    // The pixels are copied before any release is tried, so the last comparison is with the
    // changed picture and not with what the file holds.
    const std::vector<uint32_t> changed(bd->pixels().begin(), bd->pixels().end());
    EXPECT_FALSE(bd->releasePixels());
    // Having the pixels on a texture is no ground for dropping changed ones: the file could not
    // bring them back.
    bd->uploaded();
    EXPECT_FALSE(bd->pending());
    EXPECT_EQ(bd->pixels(), changed);
  }
  {
    rt::TraceCapture cap;
    auto damaged = BitmapData::fromHeadDeferred(head, [](std::string& why) { why = "gone"; return nullptr; }, "gone.png");
    EXPECT_EQ(damaged->pixels(), std::vector<uint32_t>(64, 0u));
    EXPECT_FALSE(damaged->releasePixels()) << "a damaged body stays transparent";
    EXPECT_FALSE(numbered(4, 4)->releasePixels()) << "made in memory";
    EXPECT_FALSE(BitmapData::fromBytes(*good, "now.png")->releasePixels()) << "decoded at once, its bytes not kept";
    auto small = BitmapData::fromBytesDeferred(good, "small.png");
    EXPECT_EQ(small->pixels(), picture->pixels());
    EXPECT_TRUE(small->releasePixels()) << "a few kilobytes: its bytes are kept";
    EXPECT_EQ(small->pixels(), picture->pixels());
  }
  {
    auto drawn = fromFile(), read = fromFile();
    // Fetching pixels for a texture does not count as a read by a pixel operation, so uploaded()
    // may drop them. The getPixel on the other bitmap does count and keeps its pixels in memory.
    drawn->pixelsToUpload();
    drawn->uploaded();
    EXPECT_TRUE(drawn->pending()) << "only on the texture now";
    read->pixelsToUpload();
    EXPECT_EQ(read->getPixel(2, 2), picture->getPixel(2, 2));
    read->uploaded();
    EXPECT_FALSE(read->pending()) << "the game reads it: kept";
    EXPECT_EQ(drawn->pixels(), picture->pixels());
  }
  {
    auto used = fromFile(), unused = fromFile();
    // Both are decoded before the period begins, so this use does not protect them; the getPixel32
    // inside the period is what keeps the first one.
    used->pixels();
    unused->pixels();
    BitmapData::beginUsePeriod();
    used->getPixel32(1, 1);
    const BitmapData::Release r = BitmapData::releaseUnused();
    // The totals come from static functions and may include other bitmaps, so these are lower
    // bounds: one 8 x 8 picture is 8 * 8 * 4 = 256 bytes.
    EXPECT_GE(r.pixelBytes, size_t(8 * 8 * 4));
    EXPECT_FALSE(used->pending());
    EXPECT_TRUE(unused->pending());
    EXPECT_EQ(unused->pixels(), picture->pixels());
    const BitmapData::FileCensus census = BitmapData::fileCensus();
    EXPECT_GE(census.bitmaps, 2u);
    EXPECT_GE(census.allBytes, size_t(2 * 8 * 8 * 4));
  }
}
