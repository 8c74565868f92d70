/*
 * Draws through a G into graphics objects the test owns, then reads back bounds, items and
 * vertices to see where the output landed. A fixture sets the engine scale to 2, so expected
 * positions and sizes are twice the values passed in. Shapes and text are read from the target
 * sprite, images from a separate canvas. The scale and the camera offsets are static engine state
 * shared by the tests, not part of a context.
 */
#include <gtest/gtest.h>

#include "../support/ActorWorld.h"
#include "orlinth/graphics/G.h"
#include "orlinth/graphics/fonts/BitmapFont.h"

using actortest::ActorWorld;
using orlinth::G;

namespace {

// A context at scale 2 aimed at its own graphics and canvas.
struct Context {
  // The G keeps a bare pointer into `target`, so a copied Context would still draw into the
  // original's sprite. `target` is declared before `g` and therefore outlives the fixture's own
  // reference to it.
  Context() {
    orlinth::Engine::SCALE = 2;
    g = std::make_shared<G>();
    g->graphics = &target.graphics();
    g->canvas = platform::Sprite::create();
  }
  platform::Rectangle drawn() const { return target.graphics().bounds(); }
  platform::Sprite target;
  std::shared_ptr<G> g;
};

}  // namespace

TEST(DrawingContext, ShapesAreScaledFromTheOrigin) {
  ActorWorld w(true);
  struct Case { const char* what; void (*draw)(G&); platform::Rectangle expected; };
  // Expected boxes are x, y, width, height after scaling. The circle's box starts at 10 * 2 - 4 *
  // 2 = 12 and is 16 wide; the translated rectangle starts at (5 + 0) * 2 = 10.
  const Case cases[] = {
      {"an outline without stroke draws nothing", [](G& g) { g.drawRect(10, 10, 5, 5); }, {0, 0, 0, 0}},
      {"filled rect", [](G& g) { g.fillRect(10, 10, 5, 5); }, {20, 20, 10, 10}},
      {"circle radius scaled", [](G& g) { g.fillCircle(10, 10, 4); }, {12, 12, 16, 16}},
      {"round rect", [](G& g) { g.fillRoundRect(0, 0, 10, 10, 4); }, {0, 0, 20, 20}},
      {"pixel at engine scale, no outline", [](G& g) { g.strokeSize = 5; g.fillPixel(3.7, 2.2); }, {7, 4, 2, 2}},
      {"translated", [](G& g) { g.translate(5, 5); g.fillRect(0, 0, 1, 1); }, {10, 10, 2, 2}},
  };
  for (const Case& c : cases) {
    // A fresh context per case keeps translation, stroke size and accumulated bounds from leaking
    // into the next one.
    Context ctx;
    c.draw(*ctx.g);
    const auto d = ctx.drawn();
    EXPECT_NEAR(d.x, c.expected.x, 0.5) << c.what;
    EXPECT_NEAR(d.y, c.expected.y, 0.5) << c.what;
    EXPECT_NEAR(d.width, c.expected.width, 0.5) << c.what;
    EXPECT_NEAR(d.height, c.expected.height, 0.5) << c.what;
  }
  Context outlined;
  outlined.g->strokeSize = 2;
  outlined.g->fillRect(10, 10, 5, 5);
  EXPECT_GT(outlined.drawn().width, 10) << "a stroke outlines the filled rectangle";
}

TEST(DrawingContext, CameraOffsetOnlyRelativeToNonHudActors) {
  ActorWorld w(true);
  auto type = w.addType(1, "Box", 3, 0);
  auto actor = w.place(type, 1, 40, 30);
  auto hud = w.place(type, 2, 40, 30);
  hud->anchorToScreen();
  orlinth::Engine::cameraX = -100;
  orlinth::Engine::cameraY = -50;

  Context ctx;
  ctx.g->translateToActor(actor.get());
  const double ox = ctx.g->x, oy = ctx.g->y;
  EXPECT_EQ(ox, actor->colX * 2);
  ctx.g->fillRect(0, 0, 1, 1);
  EXPECT_EQ(ctx.g->x, ox) << "the origin is the same after a shape";
  EXPECT_EQ(ctx.g->y, oy);
  // Camera offsets are already in screen pixels, so -100 is added as it is, not doubled.
  EXPECT_EQ(ctx.drawn().x, ox - 100);

  Context onHud;
  onHud.g->translateToActor(hud.get());
  onHud.g->fillRect(0, 0, 1, 1);
  EXPECT_EQ(onHud.drawn().x, onHud.g->x) << "no camera offset for a HUD actor";

  Context poly;
  poly.g->translateToActor(actor.get());
  poly.g->beginFillPolygon();
  EXPECT_EQ(poly.g->x, ox - 100) << "the offset stays added while the polygon is open";
  poly.g->addPointToPolygon(1, 1);
  poly.g->endDrawingPolygon();
  EXPECT_EQ(poly.g->x, ox);
  EXPECT_TRUE(poly.target.graphics().items().empty()) << "one point is neither closed nor filled";
  poly.g->beginFillPolygon();
  // The points scale to (0,0), (20,0) and (0,20), giving a 20 x 20 box at the camera-shifted
  // origin.
  for (auto [px, py] : {std::pair{0, 0}, {10, 0}, {0, 10}}) poly.g->addPointToPolygon(px, py);
  poly.g->endDrawingPolygon();
  EXPECT_EQ(poly.drawn(), platform::Rectangle(ox - 100, oy - 50, 20, 20));

  Context moved;
  moved.g->translateToActor(actor.get());
  moved.g->moveTo(3, 4);
  EXPECT_EQ(moved.g->x, ox + 6) << "moveTo is from the actor origin";
  moved.g->translateToScreen();
  moved.g->moveTo(3, 4);
  EXPECT_EQ(moved.g->x, 6);
  // The offsets are static and would otherwise shift drawing in later tests of the same process.
  orlinth::Engine::cameraX = orlinth::Engine::cameraY = 0;
}

TEST(DrawingContext, PenFontAndImages) {
  ActorWorld w(true);
  Context ctx;
  G& g = *ctx.g;
  auto other = std::make_shared<orlinth::Font>(-3, 0, "", true);
  g.setFont(other);
  g.setFont(nullptr);
  EXPECT_EQ(g.font, other) << "a null font changes nothing";
  g.translate(3, 3);
  g.alpha = 0.5;
  g.resetGraphicsSettings();
  EXPECT_EQ(g.font, g.defaultFont);
  EXPECT_EQ(g.alpha, 1);
  EXPECT_EQ(g.x, 6) << "the translation stays";
  EXPECT_EQ(g.toARGB(0x123456, 0x80), static_cast<int32_t>(0x80123456u));

  auto image = platform::BitmapData::create(4, 3, true, 0xFFFF0000);
  g.alpha = 0.5;
  g.drawImage(image, 1, 1);
  const auto plain = g.canvas->graphics().items().back().vertices;
  EXPECT_EQ(g.data[3], 0.5) << "without a turn the alpha follows the tile";
  g.drawImage(image, 1, 1, 0);
  EXPECT_EQ(g.canvas->graphics().items().back().vertices[2].x, plain[2].x) << "an angle of 0 draws as none";
  // (3 + 1) * 2 = 8, from the translation that survived the reset.
  EXPECT_EQ(plain[0].x, 8) << "placed by its top-left corner, origin plus scaled position";
  g.drawImage(image, 0, 0, 1.5);
  // With a turn, slot 3 holds the angle and the alpha moves to slot 4.
  EXPECT_EQ(g.data[3], 1.5);
  EXPECT_EQ(g.data[4], 0.5);

  g.font->font = orlinth::DefaultFontGenerator::defaultFont();
  g.drawString("Hi", 0, 0);
  // The earlier images went to the canvas, so the string is the target's only item.
  ASSERT_EQ(ctx.target.graphics().items().size(), 1u) << "a string is one batched tile item";
  // Two letters with four corners each.
  EXPECT_EQ(ctx.target.graphics().items()[0].vertices.size(), 8u);
}
