// Text drawn into images through the renderer (Mesa under the picture harness), against a stored picture.
#include <gtest/gtest.h>

#include "../support/PictureHarness.h"
#include "ApiWorld.h"
#include "orlinth/behavior/Script.h"
#include "orlinth/graphics/fonts/BitmapFont.h"
#include "orlinth/models/Font.h"
#include "platform/display/BitmapData.h"

using namespace orlinth;
using platform::BitmapData;

namespace {

struct ScriptTextImageTest : ::testing::Test {
  apitest::ApiWorld world;
  std::shared_ptr<Font> font;
  void SetUp() override {
    FD_REQUIRE_GL();
    font = std::make_shared<Font>(900, 0, "Pixel", false);
    font->font = DefaultFontGenerator::defaultFont();
  }
  void TearDown() override { Engine::SCALE = 1; }
};

// The smallest rectangle holding every pixel that differs from the fill.
platform::Rectangle changed(const BitmapData& image, uint32_t fill) {
  int x0 = image.width(), y0 = image.height(), x1 = -1, y1 = -1;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.getPixel32(x, y) != fill) {
        x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
      }
  return x1 < 0 ? platform::Rectangle() : platform::Rectangle(x0, y0, x1 - x0 + 1, y1 - y0 + 1);
}

TEST_F(ScriptTextImageTest, TextLandsAtTheScaledPointInTheFontsOwnColours) {
  const uint32_t fill = 0xFF182838;
  auto canvas = BitmapData::create(64, 14, true, fill);
  Script::drawTextOnImage(canvas, "Hi 42!", 2, 3, font);
  EXPECT_FALSE(BitmapFont::skipFlags);
  EXPECT_EQ(picture::compareWithStored(*canvas, "script-text-on-image", 0), "");
  const platform::Rectangle drawn = changed(*canvas, fill);
  EXPECT_GE(drawn.x, 2);
  EXPECT_GE(drawn.y, 3);
  EXPECT_LE(drawn.x + drawn.width, 2 + font->font->getTextWidth("Hi 42!"));
  EXPECT_LE(drawn.y + drawn.height, 3 + font->font->getFontHeight());

  // At scale 2 the point is in game pixels; the font's own scale spaces the glyphs out (the records carry no
  // scale, so each glyph keeps its size).
  Engine::SCALE = 2;
  font->fontScale = 2;
  auto big = BitmapData::create(128, 40, true, fill);
  Script::drawTextOnImage(big, "Hi 42!", 2, 3, font);
  const platform::Rectangle scaled = changed(*big, fill);
  EXPECT_GE(scaled.x, 4);
  EXPECT_GE(scaled.y, 6);
  EXPECT_GT(scaled.width, drawn.width + 10);
  EXPECT_EQ(scaled.height, drawn.height);
}

TEST_F(ScriptTextImageTest, NullImageOrFontAndEmptyTextDrawNothing) {
  auto canvas = BitmapData::create(8, 8, true, 0xFF000000);
  const auto before = canvas->pixels();
  Script::drawTextOnImage(nullptr, "x", 0, 0, font);
  Script::drawTextOnImage(canvas, "x", 0, 0, nullptr);
  Script::drawTextOnImage(canvas, "", 0, 0, font);
  Script::drawTextOnImage(canvas, "far away", 500, -500, font);
  EXPECT_EQ(canvas->pixels(), before);
  Script::staticFunction("drawTextOnImage")(rt::Value(), "x", 0, 0, rt::Value());  // by name, nothing given
}

}  // namespace
