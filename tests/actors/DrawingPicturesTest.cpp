// Stored pictures (drawn by Mesa through the picture harness) of the drawing context's primitives at scale 2, of
// labels in the built-in font, of a bitmap-frame animation mid-way and of a fixed-grid text image.
// FD_UPDATE_PICTURES=1 rewrites them.
#include <gtest/gtest.h>

#include "../support/PictureHarness.h"
#include "../support/ActorWorld.h"
#include "orlinth/graphics/BitmapAnimation.h"
#include "orlinth/graphics/BitmapFont.h"
#include "orlinth/graphics/G.h"
#include "orlinth/graphics/fonts/BitmapFont.h"
#include "orlinth/graphics/fonts/Label.h"
#include "orlinth/graphics/fonts/TextAlign.h"
#include "orlinth/models/Font.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Sprite.h"

using namespace orlinth;
using platform::BitmapData;
using platform::Rectangle;

namespace {

// Each test draws something small, lays it over an opaque backdrop and hands the bitmap to
// picture::compareWithStored, expecting an empty string back. Display objects go through shot; the
// text image is a bitmap already, so its test lays it on a backdrop itself. SetUp makes a new
// world before the test body runs, and a body whose picture depends on Engine::SCALE sets it
// afterwards. That scale is static and outlives the test, so TearDown puts it back to 1.
struct DrawingPictures : ::testing::Test {
  void SetUp() override {
    FD_REQUIRE_GL();
    world = std::make_unique<actortest::ActorWorld>(true);
  }
  void TearDown() override { Engine::SCALE = 1; }
  // The display object drawn by the renderer onto an opaque backdrop.
  static std::shared_ptr<BitmapData> shot(const platform::DisplayObject& what, int w, int h, uint32_t backdrop,
                                          double dx = 0, double dy = 0) {
    auto out = BitmapData::create(w, h, true, backdrop);
    platform::Matrix at;
    at.tx = dx;
    at.ty = dy;
    out->draw(what, at);
    return out;
  }
  std::unique_ptr<actortest::ActorWorld> world;
};

TEST_F(DrawingPictures, DrawingContextPrimitivesAtScaleTwo) {
  Engine::SCALE = 2;
  auto target = platform::Sprite::create();
  G g;
  // The context writes to two places, its graphics and its canvas. They belong to separate sprites
  // here, so both go into one parent further down, the canvas on top.
  g.graphics = &target->graphics();
  g.canvas = platform::Sprite::create();
  g.font = std::make_shared<Font>(-4, 0, "", false);
  g.font->font = DefaultFontGenerator::defaultFont();
  g.fillColor = 0xE04030;
  g.fillRect(4, 4, 20, 12);
  g.strokeColor = 0xF0F0F0;
  g.strokeSize = 2;
  g.drawRect(30, 4, 20, 12);
  g.fillColor = 0x30A0E0;
  g.fillCircle(66, 10, 7);
  g.drawCircle(84, 10, 6);
  // Stroke and fill settings stay on the context from call to call: without this the width of 2
  // would still be set when the round rectangle is filled.
  g.strokeSize = 0;
  g.fillColor = 0x40C050;
  g.fillRoundRect(4, 22, 24, 12, 4);
  g.strokeSize = 1;
  g.strokeColor = 0xF0E040;
  g.drawRoundRect(32, 22, 24, 12, 4);
  g.drawLine(60, 22, 92, 34);
  g.strokeSize = 0;
  g.fillColor = 0xC060E0;
  g.beginFillPolygon();
  g.addPointToPolygon(4, 50);
  g.addPointToPolygon(16, 38);
  g.addPointToPolygon(28, 50);
  g.endDrawingPolygon();
  g.fillColor = 0xFFFFFF;
  // Steps of two across and one down, from (34, 40) to (44, 45), keep the six pixels apart.
  for (int i = 0; i < 6; ++i) g.fillPixel(34 + i * 2, 40 + i);
  // One quarter in another colour makes a flipped or turned image show up in the picture.
  auto image = BitmapData::create(8, 8, true, 0xFF2080FF);
  image->fillRect(Rectangle(0, 0, 4, 4), 0xFFFFC000);
  g.drawImage(image, 52, 38);
  g.drawString("G at x2", 62, 40);
  platform::Sprite both;
  both.addChild(target);
  both.addChild(g.canvas);
  // At scale 2 this size holds 96 x 56 units: the line's far end at (92, 34) lands at (184, 68),
  // inside the right edge.
  EXPECT_EQ(picture::compareWithStored(*shot(both, 192, 112, 0xFF101820), "drawing-context-scale2", 3, 40), "");
}

TEST_F(DrawingPictures, LabelsAlignedWrappedOutlinedShadowedAndBackedInTheBuiltInFont) {
  auto font = DefaultFontGenerator::defaultFont();
  platform::Sprite sheet;
  // The last parameter is generic because each caller passes a lambda of its own type. The sheet
  // keeps the label alive once this returns.
  auto add = [&](double x, double y, auto configure) {
    auto label = std::make_shared<Label>(font);
    label->set_fixedWidth(false);
    label->set_color(0xFFFFFF);
    configure(*label);
    label->setX(x);
    label->setY(y);
    sheet.addChild(label);
  };
  // The same word in the same 90 wide box, so only the alignment differs; the background makes the
  // box's edges visible. The capture is written align = align because C++17 does not let a lambda
  // capture a structured binding by its plain name.
  for (auto [align, y] : {std::pair{TextAlign::LEFT, 2}, {TextAlign::CENTER, 12}, {TextAlign::RIGHT, 22}})
    add(2, y, [align = align](Label& l) {
      l.set_fixedWidth(true);
      l.setWidth(90);
      l.set_alignment(align);
      l.set_background(true);
      l.set_backgroundColor(0xFF304060);
      l.set_text("Aligned");
    });
  add(100, 2, [](Label& l) {
    l.set_fixedWidth(true);
    l.set_multiLine(true);
    l.setWidth(60);
    l.set_text("Wrapped in a box of sixty");
  });
  add(2, 36, [](Label& l) {
    l.set_outline(true);
    l.set_outlineColor(0xD02020);
    l.set_text("Outline");
  });
  add(60, 36, [](Label& l) {
    l.set_shadow(true);
    l.set_shadowColor(0x2060FF);
    l.set_color(0xF0D040);
    l.set_text("Shadow");
  });
  add(110, 36, [](Label& l) {
    l.set_background(true);
    l.set_backgroundColor(0xFF208040);
    l.set_padding(2);
    l.set_text("Backed");
  });
  EXPECT_EQ(picture::compareWithStored(*shot(sheet, 168, 52, 0xFF101010), "labels-builtin-font", 3, 20), "");
}

TEST_F(DrawingPictures, BitmapFrameAnimationMidWay) {
  Engine::SCALE = 1;
  // Four frames of 12 x 12: a bar that turns a quarter each frame, on its own colour.
  auto sheet = BitmapData::create(48, 12, true, 0);
  const uint32_t colours[] = {0xFFC03030, 0xFF30C030, 0xFF3030C0, 0xFFC0C030};
  // Even frames get a level bar and odd ones an upright bar. Frame 2 starts at x 24, in
  // 0xFF3030C0, with its bar at y 5 and 6.
  for (int n = 0; n < 4; ++n) {
    sheet->fillRect(Rectangle(n * 12, 0, 12, 12), colours[n]);
    if (n % 2 == 0) sheet->fillRect(Rectangle(n * 12 + 1, 5, 10, 2), 0xFFFFFFFF);
    else sheet->fillRect(Rectangle(n * 12 + 5, 1, 2, 10), 0xFFFFFFFF);
  }
  BitmapAnimation a(sheet, 4, 4, 1, std::make_shared<std::vector<int>>(std::vector<int>{100, 100, 100, 100}), true,
                    nullptr);
  // Each update is longer than the 100 of one frame, and the expected result is one frame further
  // per call: 0, 1, 2. The sum of 300 spread over the durations would give frame 3 instead.
  a.update(150);
  a.update(150);  // frame 2 of 0..3: half-way through the loop
  a.updateBitmap();
  ASSERT_EQ(a.getCurrentFrame(), 2);
  G g;
  g.canvas = platform::Sprite::create();
  a.draw(g, 4, 4, 0, 1);
  a.draw(g, 20, 4, 0.3, 0.5);  // turned and half transparent
  EXPECT_EQ(picture::compareWithStored(*shot(*g.canvas, 40, 24, 0xFF000000), "bitmap-animation-midway", 3, 12), "");
}

TEST_F(DrawingPictures, FixedGridTextImage) {
  // A fixed-grid font of 8 x 8 cells made from the built-in font's glyphs, in the order of TEXT_SET10.
  auto pixel = DefaultFontGenerator::defaultFont();
  const std::string& letters = graphics::BitmapFont::TEXT_SET10;
  auto cells = BitmapData::create(8 * 10, 8 * 3, true, 0);
  // Ten cells to a row, the same count the font is given below: letter 23 goes to column 3, row 2,
  // drawn at (25, 16). The extra 1 leaves a blank column at the cell's left.
  for (size_t n = 0; n < letters.size(); ++n) {
    const FontSymbol* s = pixel->glyph(static_cast<unsigned char>(letters[n]));
    ASSERT_TRUE(s);
    const Rectangle r = pixel->tileSheet()->getTileRect(s->tileID);
    auto glyph = BitmapData::create(static_cast<int>(r.width), static_cast<int>(r.height), true, 0);
    glyph->copyPixels(*pixel->tileSheet()->image(), r, platform::Point(0, 0));
    cells->draw(*glyph, platform::Matrix(1, 0, 0, 1, (n % 10) * 8 + 1, (n / 10) * 8));
  }
  graphics::BitmapFont text(cells, 8, 8, letters, 10);
  // The lines have 9 and 12 characters, so centring has to shift the first one.
  text.setText("FAR DRIFT\nFLEET GAMBIT", true, 1, 2, graphics::BitmapFont::ALIGN_CENTER);
  auto image = text.bitmapData();
  ASSERT_TRUE(image);
  auto framed = BitmapData::create(image->width(), image->height(), true, 0xFF203040);
  framed->draw(*image);
  EXPECT_EQ(picture::compareWithStored(*framed, "text-image-grid", 0), "");
}

}  // namespace
