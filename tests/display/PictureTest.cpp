// Picture tests: small display trees rendered with GL (Mesa's software renderer) and compared with
// the stored pictures in tests/fixtures/pictures (regenerate with FD_UPDATE_PICTURES=1).
#include <gtest/gtest.h>

#include <cmath>

#include "../support/PictureHarness.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/BlendMath.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/display/Tilesheet.h"
#include "platform/display/OpenGLView.h"
#include "platform/filters/ColorMatrixFilter.h"
#include "platform/gl/GL.h"

using namespace platform;

namespace {

// The GL requirement sits in SetUp, so it is dealt with before a test body creates textures or
// renders anything.
class Pictures : public ::testing::Test {
protected:
  void SetUp() override {
    FD_REQUIRE_GL();
  }
};

// A 2 x 2 checker of four opaque colours, 8 pixels a square.
BitmapDataPtr checker() {
  // Red is top left, green top right, blue bottom left and yellow bottom right. Four different
  // colours make a flip, a turn or a wrong offset show up in a single pixel.
  auto bd = BitmapData::create(16, 16, true, 0);
  bd->fillRect({0, 0, 8, 8}, 0xFFFF0000);
  bd->fillRect({8, 0, 8, 8}, 0xFF00FF00);
  bd->fillRect({0, 8, 8, 8}, 0xFF0000FF);
  bd->fillRect({8, 8, 8, 8}, 0xFFFFFF00);
  return bd;
}

}  // namespace

TEST_F(Pictures, SolidRectangleLandsOnExactPixels) {
  auto stage = Stage::create(16, 16);
  stage->color = 0x000000;
  auto s = Shape::create();
  s->graphics().beginFill(0xFF0000);
  s->graphics().drawRect(4, 2, 8, 4);
  s->graphics().endFill();
  stage->addChild(s);
  // The rectangle covers x 4 to 11 and y 2 to 5; its far edges at 12 and 6 are not included. The
  // checks take a pixel just inside and just outside, so a shift of one pixel in either direction
  // fails.
  auto img = picture::renderStage(*stage);
  EXPECT_EQ(img->getPixel32(4, 2), 0xFFFF0000u);
  EXPECT_EQ(img->getPixel32(11, 5), 0xFFFF0000u);
  EXPECT_EQ(img->getPixel32(3, 2), 0xFF000000u);
  EXPECT_EQ(img->getPixel32(12, 5), 0xFF000000u);
  EXPECT_EQ(img->getPixel32(4, 6), 0xFF000000u);
  EXPECT_EQ(img->getPixel32(4, 1), 0xFF000000u);
}

TEST_F(Pictures, NestedTransformsAlphaAndScrollRect) {
  auto stage = Stage::create(64, 64);
  stage->color = 0x202020;
  auto outer = Sprite::create();
  outer->setX(32);
  outer->setY(32);
  // Turn, uneven scale and alpha sit on the parent while the drawing is in the child, so the
  // picture is right only if both are passed down the tree.
  outer->setRotation(30);
  outer->setScaleX(1.5);
  outer->setAlpha(0.5);
  auto inner = Shape::create();
  inner->graphics().beginFill(0x00FF00);
  inner->graphics().drawRect(-10, -10, 20, 20);
  inner->graphics().endFill();
  // Alphas multiply along the tree: 0.5 times 0.8 draws the square at 0.4.
  inner->setAlpha(0.8);
  outer->addChild(inner);
  stage->addChild(outer);
  // A bitmap seen through a scroll rectangle: only its bottom-right quarter, shown at (2, 2).
  auto clip = Sprite::create();
  clip->setX(2);
  clip->setY(2);
  // The rectangle's corner (8, 8) is moved to the sprite's own origin, so the part of the bitmap
  // from 8 to 15 appears at 2 to 9.
  clip->setScrollRect(Rectangle(8, 8, 8, 8));
  clip->addChild(Bitmap::create(checker()));
  stage->addChild(clip);
  auto img = picture::renderStage(*stage);
  // Scroll rectangle: yellow quarter only, at 2..9.
  EXPECT_EQ(img->getPixel32(2, 2), 0xFFFFFF00u);
  EXPECT_EQ(img->getPixel32(9, 9), 0xFFFFFF00u);
  EXPECT_EQ(img->getPixel32(10, 10), 0xFF202020u);
  // Centre of the rotated square: green at 0.5 * 0.8 over the background.
  uint32_t c = img->getPixel32(32, 32);
  // Green comes to 102 + 19.2, about 121, and red to about 19. The tolerance of 2 allows for
  // rounding in the blend.
  EXPECT_NEAR(int((c >> 8) & 0xFF), int(0.4 * 255 + 0.6 * 0x20), 2);
  EXPECT_NEAR(int((c >> 16) & 0xFF), int(0.6 * 0x20), 2);
  EXPECT_EQ(picture::compareWithStored(*img, "nested_transforms"), "");
}

TEST_F(Pictures, GraphicsPrimitives) {
  auto stage = Stage::create(96, 64);
  stage->color = 0xFFFFFF;
  auto s = Shape::create();
  Graphics& g = s->graphics();
  g.lineStyle(1, 0x000000);
  g.beginFill(0xFF0000);
  g.drawRect(2, 2, 20, 14);
  g.endFill();
  // Called without arguments, this ends the outline. Otherwise the fills that follow would get a
  // black border as well.
  g.lineStyle();
  g.beginFill(0x0000FF, 0.5);
  g.drawRoundRect(26, 2, 30, 14, 12, 8);
  g.endFill();
  g.beginFill(0x00AA00);
  g.drawCircle(72, 10, 8);
  g.endFill();
  // Thick polyline with round joints.
  g.lineStyle(4, 0x8800FF);
  // The corner at (20, 40) is where the joint shows. The path stays open, so no line runs back
  // from (36, 26) to the start.
  g.moveTo(4, 26);
  g.lineTo(20, 40);
  g.lineTo(36, 26);
  g.lineStyle();
  // Concave polygon (an L) and a five-point star, whose centre is a hole by the even-odd rule.
  g.beginFill(0xFF8800);
  g.moveTo(44, 24);
  g.lineTo(52, 24);
  g.lineTo(52, 36);
  g.lineTo(60, 36);
  g.lineTo(60, 42);
  g.lineTo(44, 42);
  g.endFill();
  g.beginFill(0x000000);
  // Each step turns by four fifths of a half circle, 144 degrees, so the path goes to every second
  // tip and crosses itself. The lines wind twice around the centre, an even count, which leaves
  // (80, 34) unfilled.
  for (int i = 0; i < 5; ++i) {
    double a = -3.14159265 / 2 + i * 4 * 3.14159265 / 5;
    double x = 80 + 12 * std::cos(a), y = 34 + 12 * std::sin(a);
    if (i == 0) g.moveTo(x, y);
    else g.lineTo(x, y);
  }
  g.endFill();
  // Vertical two-stop gradient and a repeated bitmap fill.
  Matrix box;
  // The angle of a quarter turn makes the gradient run downwards. The box is made at the origin
  // and then moved to the rectangle's corner, since gradient and shape share the same coordinates.
  box.createGradientBox(20, 16, 3.14159265358979 / 2, 0, 0);
  box.translate(2, 46);
  g.beginGradientFill(GradientType::LINEAR, {0xFF0000, 0x0000FF}, {1, 1}, {0, 255}, box);
  g.drawRect(2, 46, 20, 16);
  g.endFill();
  // The matrix halves the 16-pixel checker to 8 and starts it at (26, 46). Along the top row red
  // takes 26 to 29, green 30 to 33, and the repeat brings red back at 34.
  g.beginBitmapFill(checker(), Matrix(0.5, 0, 0, 0.5, 26, 46), true, false);
  g.drawRect(26, 46, 30, 16);
  g.endFill();
  stage->addChild(s);
  auto img = picture::renderStage(*stage);
  EXPECT_EQ(img->getPixel32(52 + 4, 30), 0xFFFFFFFFu) << "inside the L's notch stays clear";
  EXPECT_EQ(img->getPixel32(80, 34), 0xFFFFFFFFu) << "the star's centre is a hole";
  EXPECT_EQ(img->getPixel32(26, 46), 0xFFFF0000u) << "bitmap fill starts with the red square";
  EXPECT_EQ(img->getPixel32(30, 46), 0xFF00FF00u) << "at half size, green after 4 pixels";
  EXPECT_EQ(img->getPixel32(34, 46), 0xFFFF0000u) << "and repeats";
  // The first and last rows are sampled a little inside the gradient, so they are nearly pure red
  // and blue; hence a lower limit and not an exact colour.
  uint32_t top = img->getPixel32(10, 46), bottom = img->getPixel32(10, 61);
  EXPECT_GT((top >> 16) & 0xFF, 200u);
  EXPECT_GT(bottom & 0xFF, 200u);
  EXPECT_EQ(picture::compareWithStored(*img, "graphics_primitives"), "");
}

TEST_F(Pictures, TintedScaledRotatedAndBlendedTiles) {
  auto stage = Stage::create(64, 48);
  stage->color = 0x404040;
  auto sheet = Tilesheet::create(checker());
  int red = sheet->addTileRect({0, 0, 8, 8});
  // The point makes (4, 4) the tile's anchor, so the turned copy below is placed by its middle.
  // The other two tiles are placed by their top left corner.
  int green = sheet->addTileRect({8, 0, 8, 8}, Point(4, 4));
  int all = sheet->addTileRect({0, 0, 16, 16});
  auto s = Sprite::create();
  // Plain, then scaled 2x, then turned 45 degrees about its centre.
  sheet->drawTiles(s->graphics(), {2, 2, double(red), 20, 2, double(red)}, false, 0);
  // The fourth value is the scale. The 16-pixel tile grows to 32 and covers x 2 to 33 and y 14 to
  // 45, so its lower quarters begin at y 30.
  sheet->drawTiles(s->graphics(), {2, 14, double(all), 2.0}, false, Tilesheet::TILE_SCALE);
  sheet->drawTiles(s->graphics(), {48, 8, double(green), 3.14159265358979 / 4}, false, Tilesheet::TILE_ROTATION);
  // Tinted and half transparent (the yellow square times (0, 1, 1) is green).
  sheet->drawTiles(s->graphics(), {40, 20, double(all), 0, 1, 1, 0.5}, false,
                   Tilesheet::TILE_RGB | Tilesheet::TILE_ALPHA);
  // Additive and multiplied copies over the first tiles.
  sheet->drawTiles(s->graphics(), {6, 2, double(all)}, false, Tilesheet::TILE_BLEND_ADD);
  // This copy starts at x 24, over the last four columns of the second red tile, and runs on over
  // the grey. That gives three products in one row: red on red at 24, red on grey at 30, and green
  // on grey at 34.
  sheet->drawTiles(s->graphics(), {24, 2, double(all)}, false, Tilesheet::TILE_BLEND_MULTIPLY);
  stage->addChild(s);
  auto img = picture::renderStage(*stage);
  EXPECT_EQ(img->getPixel32(2, 2), 0xFFFF0000u);
  EXPECT_EQ(img->getPixel32(3, 31), 0xFF0000FFu) << "scaled tile: blue quarter from (2, 30)";
  EXPECT_EQ(img->getPixel32(19, 31), 0xFFFFFF00u) << "scaled tile: yellow quarter from (18, 30)";
  // The additive copy at (6, 2) has its green quarter from x 14. Green is 0x40 + 0xFF, capped at
  // 0xFF, and the other channels keep the grey's 0x40.
  EXPECT_EQ(img->getPixel32(14, 4), 0xFF40FF40u) << "green added to the grey";
  EXPECT_EQ(img->getPixel32(24, 4), 0xFFFF0000u) << "red times red";
  EXPECT_EQ(img->getPixel32(30, 4), 0xFF400000u) << "red times grey";
  EXPECT_EQ(img->getPixel32(34, 4), 0xFF004000u) << "green times grey";
  uint32_t tinted = img->getPixel32(51, 31);  // yellow * (0, 1, 1) at half over grey
  // The tint turns yellow into pure green. Half of it over grey 0x40 leaves red at 0x20 and green
  // at 0x80 + 0x20.
  EXPECT_NEAR(int((tinted >> 16) & 0xFF), 0x20, 2);
  EXPECT_NEAR(int((tinted >> 8) & 0xFF), 0x20 + 0x80, 2);
  EXPECT_EQ(picture::compareWithStored(*img, "tiles"), "");
}

namespace {

// Background: opaque colour ramps; source: four colours at four alphas, in 4 x 4 blocks.
BitmapDataPtr blendBackground() {
  // Red grows with x and green with y, from 0 to 240 in steps of 16, while blue stays at 0x60.
  // Each pixel thus meets the source with a different pair of values.
  auto bd = BitmapData::create(16, 16, true, 0);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) bd->setPixel32(x, y, 0xFF000000u | (x * 16 << 16) | (y * 16 << 8) | 0x60);
  return bd;
}
BitmapDataPtr blendSource() {
  // Colours change across and alphas change down, every four pixels, so each colour occurs at each
  // alpha.
  const uint32_t colours[4] = {0xFF2080, 0x10E030, 0x8080FF, 0xFFFFFF};
  const uint32_t alphas[4] = {0xFF, 0xC0, 0x80, 0x30};
  auto bd = BitmapData::create(16, 16, true, 0);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) bd->setPixel32(x, y, (alphas[y / 4] << 24) | colours[x / 4]);
  return bd;
}
// The place in this list also decides the cell in the sheet below. Fourteen modes fill its two
// rows of seven exactly, so another mode needs a taller stage, and a new order needs a new stored
// picture.
const BlendMode kModes[] = {BlendMode::NORMAL,   BlendMode::ADD,      BlendMode::ALPHA,     BlendMode::DARKEN,
                            BlendMode::DIFFERENCE, BlendMode::ERASE,  BlendMode::HARDLIGHT, BlendMode::INVERT,
                            BlendMode::LAYER,    BlendMode::LIGHTEN,  BlendMode::MULTIPLY,  BlendMode::OVERLAY,
                            BlendMode::SCREEN,   BlendMode::SUBTRACT};

}  // namespace

TEST_F(Pictures, EachBlendModeMatchesItsEquation) {
  // One 16 x 16 cell per mode, 7 across, on the window path (opaque destination).
  auto stage = Stage::create(7 * 16, 2 * 16);
  stage->color = 0x000000;
  auto bg = blendBackground(), src = blendSource();
  for (size_t i = 0; i < std::size(kModes); ++i) {
    // Each cell is a layer of its own, so ERASE and ALPHA act on the cell's background only.
    auto cell = Sprite::create();
    // Cell 9, for example, lies in column 2 of row 1, so at (32, 16). The checking loop uses the
    // same sums to find its pixels.
    cell->setX(16.0 * (i % 7));
    cell->setY(16.0 * (i / 7));
    cell->setBlendMode(BlendMode::LAYER);
    cell->addChild(Bitmap::create(bg));
    auto top = Bitmap::create(src);
    top->setBlendMode(kModes[i]);
    cell->addChild(top);
    stage->addChild(cell);
  }
  auto img = picture::renderStage(*stage);
  for (size_t i = 0; i < std::size(kModes); ++i) {
    int bad = 0;
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) {
        // The expected colour is worked out in the same two steps as the drawing: first the mode
        // inside the layer, then the finished layer laid normally over the opaque black stage.
        // Both colours are premultiplied before they go in, and the result is turned back for
        // comparison.
        auto inLayer = blend::composite(blend::premultiply(src->getPixel32(x, y)),
                                        blend::premultiply(bg->getPixel32(x, y)), kModes[i]);
        uint32_t want = blend::unpremultiply(
            blend::composite(inLayer, blend::premultiply(0xFF000000), BlendMode::NORMAL));
        uint32_t got = img->getPixel32(int(16 * (i % 7)) + x, int(16 * (i / 7)) + y);
        // The shift walks the four bytes from blue up to alpha. One wrong channel is enough to
        // mark the pixel, and the break keeps it from being counted twice.
        for (int s = 0; s < 32; s += 8)
          if (std::abs(int((want >> s) & 0xFF) - int((got >> s) & 0xFF)) > 3) {
            // Only the first wrong pixel of a mode is reported; without this a broken equation
            // would print up to 256 messages.
            if (bad++ == 0)
              ADD_FAILURE() << blendModeName(kModes[i]) << " at " << x << "," << y << ": want " << std::hex << want
                            << " got " << got;
            break;
          }
      }
  }
  EXPECT_EQ(picture::compareWithStored(*img, "blend_modes"), "");
}

TEST_F(Pictures, BlendModesOntoTransparentBitmap) {
  // BitmapData.draw of a sprite whose child carries the mode, onto a half-transparent bitmap.
  auto src = blendSource();
  for (BlendMode mode : kModes) {
    auto target = BitmapData::create(16, 16, true, 0);
    // The target's alpha runs from 8 to 248 across the columns, so it is never fully clear nor
    // fully opaque, and the part of each equation that depends on the destination's alpha is put
    // to use.
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) target->setPixel32(x, y, (uint32_t(x * 16 + 8) << 24) | 0x3090C0);
    // draw changes the target in place, so the copy keeps the backdrop that the expected value is
    // computed from.
    auto before = target->clone();
    auto holder = Sprite::create();
    auto b = Bitmap::create(src);
    b->setBlendMode(mode);
    holder->addChild(b);
    target->draw(*holder);
    int bad = 0;
    // The search ends at the first wrong pixel, but the outer loop goes on, so each failing mode
    // gives one message.
    for (int y = 0; y < 16 && bad == 0; ++y)
      for (int x = 0; x < 16 && bad == 0; ++x) {
        uint32_t want = blend::unpremultiply(blend::composite(blend::premultiply(src->getPixel32(x, y)),
                                                              blend::premultiply(before->getPixel32(x, y)), mode));
        uint32_t got = target->getPixel32(x, y);
        int alphaWant = want >> 24;
        for (int s = 0; s < 32; s += 8) {
          // Colours of nearly transparent pixels are not kept exactly (premultiplied storage).
          if (s != 24 && alphaWant < 16) continue;
          // Dividing by a small alpha enlarges rounding errors: at alpha 32, one step of the
          // stored value is about 8 steps of colour. So colours get 24 below alpha 48 and 6 above
          // it, while alpha itself is held to 2.
          int tol = s == 24 ? 2 : (alphaWant < 48 ? 24 : 6);
          if (std::abs(int((want >> s) & 0xFF) - int((got >> s) & 0xFF)) > tol) {
            ++bad;
            ADD_FAILURE() << blendModeName(mode) << " at " << x << "," << y << ": want " << std::hex << want
                          << " got " << got;
            break;
          }
        }
      }
  }
}

TEST_F(Pictures, ColorMatrixFilterOnASprite) {
  // The filter's matrix has five numbers for each output channel: factors for red, green, blue and
  // alpha, then an offset on the 0 to 255 scale. For green, 255 at factor 0.5 gives 127.5, seen as
  // 0x80, and the offset gives 40, or 0x28, in blue.
  auto stage = Stage::create(32, 16);
  stage->color = 0x000000;
  auto holder = Sprite::create();
  holder->addChild(Bitmap::create(checker()));
  // Swap red and blue, halve green, add 40 to blue.
  holder->setFilters({ColorMatrixFilter::create({0, 0, 1, 0, 0, 0, 0.5, 0, 0, 0, 1, 0, 0, 0, 40, 0, 0, 0, 1, 0})});
  stage->addChild(holder);
  // The same picture without a filter is drawn after the filtered one, to show that the matrix
  // does not stay in force for later objects.
  auto plain = Bitmap::create(checker());
  plain->setX(16);
  stage->addChild(plain);
  auto img = picture::renderStage(*stage);
  EXPECT_EQ(img->getPixel32(0, 0), 0xFF0000FFu);   // red became blue (+40, capped)
  EXPECT_EQ(img->getPixel32(8, 0), 0xFF008028u);   // green halved, blue 40
  EXPECT_EQ(img->getPixel32(0, 8), 0xFFFF0028u);   // blue became red
  EXPECT_EQ(img->getPixel32(8, 8), 0xFF0080FFu);   // yellow
  EXPECT_EQ(img->getPixel32(16, 0), 0xFFFF0000u);  // the unfiltered copy
  EXPECT_EQ(picture::compareWithStored(*img, "color_matrix_filter"), "");
}

TEST_F(Pictures, DrawSubtreeIntoBitmapWithMatrixAndClip) {
  auto tree = Sprite::create();
  tree->setX(100);  // the source's own place is not used
  tree->setAlpha(0.1);
  tree->graphics().beginFill(0x0000FF);
  tree->graphics().drawCircle(8, 8, 7);
  tree->graphics().endFill();
  // The child keeps its own place, scale and turn, because only the root's are left out when a
  // subtree is drawn into a bitmap.
  auto child = Bitmap::create(checker());
  child->setX(10);
  child->setY(4);
  child->setScaleX(0.5);
  child->setRotation(20);
  tree->addChild(child);
  // The background is half transparent, so an untouched pixel still reads 0x80FFFFFF, while opaque
  // blue drawn over it raises the alpha to 0xFF.
  auto target = BitmapData::create(40, 32, true, 0x80FFFFFF);
  Matrix m;
  // Scaling comes before moving, so the circle's centre (8, 8) goes to (12, 12) and then to (16,
  // 14), the pixel read below.
  m.scale(1.5, 1.5);
  m.translate(4, 2);
  target->draw(*tree, m, std::nullopt, BlendMode::NORMAL, Rectangle(0, 0, 30, 32));
  EXPECT_EQ(target->getPixel32(35, 10), 0x80FFFFFFu) << "outside the clip nothing is drawn";
  EXPECT_EQ(target->getPixel32(4 + 12, 2 + 12), 0xFF0000FFu) << "the circle, at full alpha";
  EXPECT_EQ(picture::compareWithStored(*target, "draw_subtree"), "");
}

TEST_F(Pictures, OpenGLViewsCaptureTheSceneAndPostProcessIt) {
  // The post-processing pattern: a first view binds a framebuffer of its own (the capture), the scene draws
  // into it, and a last view draws that texture through a shader (here: invert) into the real target.
  auto stage = Stage::create(32, 16);
  stage->color = 0x000000;
  GLFramebuffer fbo = GL::createFramebuffer();
  GLTexture tex = GL::createTexture();
  GL::bindTexture(GL::TEXTURE_2D, tex);
  // The texture has the stage's exact size, so one texel of the capture stands for one pixel of
  // the result.
  GL::texImage2D(GL::TEXTURE_2D, 0, GL::RGB, 32, 16, 0, GL::RGB, GL::UNSIGNED_BYTE, nullptr);
  // The texture has no mipmaps, and GL's default minifying filter needs them, so without this
  // setting the texture would be incomplete and could not be sampled.
  GL::texParameteri(GL::TEXTURE_2D, GL::TEXTURE_MIN_FILTER, GL::NEAREST);
  GL::texParameteri(GL::TEXTURE_2D, GL::TEXTURE_MAG_FILTER, GL::NEAREST);
  GL::bindFramebuffer(GL::FRAMEBUFFER, fbo);
  GL::framebufferTexture2D(GL::FRAMEBUFFER, GL::COLOR_ATTACHMENT0, GL::TEXTURE_2D, tex, 0);
  ASSERT_EQ(GL::checkFramebufferStatus(GL::FRAMEBUFFER), GL::FRAMEBUFFER_COMPLETE);
  GL::bindFramebuffer(GL::FRAMEBUFFER, 0);

  GLProgram prog = GL::createProgram();
  // A failed ASSERT inside the closure leaves only the closure, not the test; the link check
  // further down then stops the test. Deleting a shader that is attached merely marks it, and GL
  // frees it once the program lets go.
  auto addShader = [&](int type, const std::string& src) {
    GLShader s = GL::createShader(type);
    GL::shaderSource(s, src);
    GL::compileShader(s);
    ASSERT_EQ(GL::getShaderParameter(s, GL::COMPILE_STATUS), 1) << GL::getShaderInfoLog(s);
    GL::attachShader(prog, s);
    GL::deleteShader(s);
  };
  addShader(GL::VERTEX_SHADER,
            "attribute vec4 aVertex; attribute vec2 aTexCoord; varying vec2 vTexCoord;\n"
            "void main() { vTexCoord = aTexCoord; gl_Position = vec4(aVertex.x, aVertex.y, 0.0, 1.0); }");
  addShader(GL::FRAGMENT_SHADER,
            "varying vec2 vTexCoord; uniform sampler2D uImage0;\n"
            "void main() { gl_FragColor = vec4(1.0 - texture2D(uImage0, vTexCoord).rgb, 1.0); }");
  GL::linkProgram(prog);
  ASSERT_EQ(GL::getProgramParameter(prog, GL::LINK_STATUS), 1) << GL::getProgramInfoLog(prog);
  GLBuffer quad = GL::createBuffer();
  GL::bindBuffer(GL::ARRAY_BUFFER, quad);
  // Two triangles cover the whole target. Each vertex is x, y, u, v, four floats or 16 bytes,
  // which matches the stride of 16 and the offsets 0 and 8 given to the attribute pointers.
  GL::bufferData(GL::ARRAY_BUFFER, {-1, -1, 0, 0, 1, -1, 1, 0, -1, 1, 0, 1, 1, -1, 1, 0, 1, 1, 1, 1, -1, 1, 0, 1},
                 GL::STATIC_DRAW);
  GL::bindBuffer(GL::ARRAY_BUFFER, 0);

  // The capture view writes this variable and the pass view reads it, so the capture has to be
  // rendered first.
  GLFramebuffer window = 0;
  auto capture = OpenGLView::create();
  capture->render = [&](const Rectangle&) {
    // The stage may be drawing into a framebuffer other than 0, so the one in use is read before
    // it is replaced. Going back to 0 instead could put the result in the wrong place.
    window = GL::currentFramebuffer();
    GL::bindFramebuffer(GL::FRAMEBUFFER, fbo);
    GL::viewport(0, 0, 32, 16);
    GL::clearColor(0, 0, 0, 1);
    GL::clear(GL::COLOR_BUFFER_BIT);
  };
  int passes = 0;
  auto pass = OpenGLView::create();
  pass->render = [&](const Rectangle& r) {
    ++passes;
    // The view is handed the stage's full area, with nothing set on it beforehand.
    EXPECT_EQ(r, Rectangle(0, 0, 32, 16));
    GL::bindFramebuffer(GL::FRAMEBUFFER, window);
    GL::viewport(0, 0, 32, 16);
    GL::useProgram(prog);
    int v = GL::getAttribLocation(prog, "aVertex"), t = GL::getAttribLocation(prog, "aTexCoord");
    GL::enableVertexAttribArray(v);
    GL::enableVertexAttribArray(t);
    GL::activeTexture(GL::TEXTURE0);
    GL::bindTexture(GL::TEXTURE_2D, tex);
    GL::bindBuffer(GL::ARRAY_BUFFER, quad);
    GL::vertexAttribPointer(v, 2, GL::FLOAT, false, 16, 0);
    GL::vertexAttribPointer(t, 2, GL::FLOAT, false, 16, 8);
    GL::uniform1i(GL::getUniformLocation(prog, "uImage0"), 0);
    // The quad must replace what is in the target, not mix with it.
    GL::disable(GL::BLEND);
    GL::drawArrays(GL::TRIANGLES, 0, 6);
    // The buffer, the attribute arrays and the program are released again because the stage goes
    // on to draw the green shape after this callback, and leftover state could spoil it.
    GL::bindBuffer(GL::ARRAY_BUFFER, 0);
    GL::disableVertexAttribArray(v);
    GL::disableVertexAttribArray(t);
    GL::useProgram(0);
    EXPECT_EQ(GL::getError(), GL::NO_ERROR);
  };
  // The red covers only the upper half of the left side. That makes a picture captured upside down
  // detectable, since (2, 12) would then be cyan and not white.
  auto left = Shape::create();
  left->graphics().beginFill(0xFF0000);
  left->graphics().drawRect(0, 0, 16, 8);
  left->graphics().endFill();
  auto over = Shape::create();  // drawn after the pass: straight into the target
  over->graphics().beginFill(0x00FF00);
  over->graphics().drawRect(28, 0, 4, 4);
  over->graphics().endFill();
  // Child order is drawing order here: begin the capture, draw into it, show it inverted, then
  // draw on top. Moving a line changes which framebuffer a shape ends up in.
  stage->addChild(capture);
  stage->addChild(left);
  stage->addChild(pass);
  stage->addChild(over);
  auto img = picture::renderStage(*stage);
  EXPECT_EQ(passes, 1);
  EXPECT_EQ(img->getPixel32(2, 4), 0xFF00FFFFu) << "red, inverted";
  EXPECT_EQ(img->getPixel32(2, 12), 0xFFFFFFFFu) << "the captured picture is not upside down";
  EXPECT_EQ(img->getPixel32(20, 8), 0xFFFFFFFFu) << "black, inverted";
  EXPECT_EQ(img->getPixel32(30, 1), 0xFF00FF00u) << "after the pass, not inverted";
  GL::deleteProgram(prog);
  GL::deleteBuffer(quad);
  GL::deleteFramebuffer(fbo);
  GL::deleteTexture(tex);
}

TEST_F(Pictures, NearestSamplingUnlessSmoothing) {
  // Two pixels, black and white, enlarged eight times: nearest sampling gives one sharp edge at x
  // 8, and smoothing gives a ramp.
  auto two = BitmapData::create(2, 1, true, 0xFF000000);
  two->setPixel32(1, 0, 0xFFFFFFFF);
  auto stage = Stage::create(16, 16);
  auto hard = Bitmap::create(two, false);
  hard->setScaleX(8);
  hard->setScaleY(8);
  auto soft = Bitmap::create(two, true);
  soft->setScaleX(8);
  soft->setScaleY(8);
  soft->setY(8);
  stage->addChild(hard);
  stage->addChild(soft);
  auto img = picture::renderStage(*stage);
  for (int x = 0; x < 16; ++x) {
    uint32_t h = img->getPixel32(x, 4) & 0xFF;
    EXPECT_EQ(h, x < 8 ? 0u : 255u) << x;
  }
  // The centre of column 8 falls at 8.5 / 8 = 1.0625 in the source, just past half way between the
  // pixel centres at 0.5 and 1.5. The blend is about 143, well within the two limits.
  uint32_t mid = img->getPixel32(8, 12) & 0xFF;
  EXPECT_GT(mid, 40u);
  EXPECT_LT(mid, 215u);
}

// Nearest sampling only where every source pixel covers whole screen pixels: a picture (or a text's glyph tiles) at
// 1x, 2x or 3x keeps hard edges, while one at 1.5x or 2.5x, or turned, is filtered rather than losing or doubling
// rows of pixels (a letter "e" reading as "c").
TEST_F(Pictures, NearestSamplingOnlyAtWholeScales) {
  auto two = BitmapData::create(2, 1, true, 0xFF000000);
  two->setPixel32(1, 0, 0xFFFFFFFF);
  struct Case {
    const char* what;
    // The scales of parent and object multiply, and the product decides: 1.25 times 2 is 2.5 and
    // gets filtered, though the object's own scale is whole. Rotation is in radians here and is
    // turned into degrees for the bitmap.
    double parentScale, ownScale, rotation;
    bool tiles, hard;
  };
  const Case cases[] = {
      {"a bitmap at 3x", 1, 3, 0, false, true},
      {"a bitmap at 2x in a parent at 1x", 1, 2, 0, false, true},
      {"a bitmap at 2.5x", 1, 2.5, 0, false, false},
      {"a bitmap at 1x in a parent at 1.5x", 1.5, 1, 0, false, false},
      {"a bitmap turned a quarter", 1, 3, 1.5707963267948966, false, false},
      {"tiles at 2x", 2, 1, 0, true, true},
      {"tiles in a parent at 1.25x", 1.25, 2, 0, true, false},
      {"tiles scaled 1.5 of their own", 1, 1.5, 0, true, false},
  };
  for (const Case& c : cases) {
    // Adds the case's text to any failure below, since the checks sit in a loop and would
    // otherwise look alike.
    SCOPED_TRACE(c.what);
    auto stage = Stage::create(24, 24);
    auto parent = Sprite::create();
    parent->setScaleX(c.parentScale);
    parent->setScaleY(c.parentScale);
    stage->addChild(parent);
    if (c.tiles) {
      auto sheet = std::make_shared<Tilesheet>(two);
      sheet->addTileRect({0, 0, 2, 1});
      auto shape = Shape::create();
      // One record of x, y, id and scale. The tile's own scale travels in the data, not on the
      // shape, so the sampling choice has to take it into account as well.
      std::vector<double> data = {2, 2, 0, c.ownScale};
      sheet->drawTiles(shape->graphics(), data, false, Tilesheet::TILE_SCALE);
      parent->addChild(shape);
    } else {
      auto bmp = Bitmap::create(two, false);
      bmp->setScaleX(c.ownScale);
      bmp->setScaleY(c.ownScale);
      bmp->setRotation(c.rotation * 180 / 3.141592653589793);
      // A quarter turn swings the 6 x 3 picture to the left of its origin. From x 8 it covers 5 to
      // 8; from x 2 part of it would fall off the stage.
      bmp->setX(c.rotation != 0 ? 8 : 2);
      bmp->setY(2);
      parent->addChild(bmp);
    }
    auto img = picture::renderStage(*stage);
    // The source holds only 0 and 255, so a value in between shows that neighbouring pixels were
    // mixed.
    int grey = 0;
    for (int y = 0; y < 24; ++y)
      for (int x = 0; x < 24; ++x) {
        const uint32_t p = img->getPixel32(x, y);
        const uint32_t v = p & 0xFF, a = p >> 24;
        // The limits leave out values close to black or white, so small rounding differences do
        // not count as filtering.
        if (a == 255 && v > 40 && v < 215) ++grey;
      }
    // A hard case allows no grey pixel at all. A filtered one needs just one, because how many
    // there are depends on the scale and the turn.
    if (c.hard) EXPECT_EQ(grey, 0) << "nearest sampling at a whole scale";
    else EXPECT_GT(grey, 0) << "filtered at a scale that is not whole";
  }
}
