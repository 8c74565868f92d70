// Collision masks, the tile grid, polygon decomposition and polygon splitting.
#include <gtest/gtest.h>

#include "../support/ActorWorld.h"
#include "orlinth/models/collision/Grid.h"
#include "orlinth/models/collision/Hitbox.h"
#include "orlinth/models/collision/Masklist.h"
#include "physics/PolyDecompBayazit.h"
#include "runtime/ScriptError.h"

using namespace orlinth;

namespace {
// An actor whose collision box is (x, y, w, h), for mask tests.
ActorPtr boxActor(double x, double y, double w, double h) {
  // Masks are handed the bare pointer from get(), so a caller must keep the returned actor for as
  // long as a mask is assigned to it.
  auto a = std::make_shared<Actor>(1, -1, 3);
  a->colX = x;
  a->colY = y;
  a->cacheWidth = w;
  a->cacheHeight = h;
  return a;
}
}  // namespace

TEST(Masks, BoxesThatOnlyShareAnEdgeDoNotCollide) {
  struct Case {
    double bx, by;
    bool hit;
  };
  // The first box ends at 20. One starting at 20 shares no area with it, while one starting at
  // 19.5 overlaps by half a pixel and counts as a hit. Mask and Hitbox must agree on each case.
  for (const Case& c : {Case{20, 0, false}, Case{19.5, 0, true}, Case{0, 20, false}, Case{0, 19.99, true},
                        Case{20, 20, false}}) {
    auto a = boxActor(0, 0, 20, 20), b = boxActor(c.bx, c.by, 20, 20);
    Mask ma, mb;
    ma.assignTo(a.get());
    mb.assignTo(b.get());
    EXPECT_EQ(ma.collide(mb), c.hit) << c.bx << "," << c.by;
    Hitbox ha(20, 20), hb(20, 20);
    ha.assignTo(a.get());
    hb.assignTo(b.get());
    EXPECT_EQ(ha.collide(hb), c.hit) << c.bx << "," << c.by;
  }
}

TEST(Masks, DispatchByKindAndUnattachedMaskThrows) {
  auto a = boxActor(0, 0, 20, 20), b = boxActor(10, 10, 20, 20);
  Mask plain;
  Hitbox box(20, 20);
  EXPECT_THROW(plain.collide(box), rt::ScriptError);
  plain.assignTo(a.get());
  box.assignTo(b.get());
  // A plain mask against a hitbox runs the hitbox's test: the hitbox records the hit.
  EXPECT_TRUE(plain.collide(box));
  EXPECT_EQ(box.lastCheckedMask, &box);
  EXPECT_EQ(plain.lastCheckedMask, nullptr);
}

TEST(Masks, MasklistRecordsTheFirstMemberThatHits) {
  auto a = boxActor(0, 0, 40, 20), b = boxActor(5, 0, 40, 20);
  // The members cover 0 to 10 and 20 to 30, and the other box covers 5 to 45, so both would hit.
  // Finding the first one recorded shows that the search follows list order and stops there.
  auto first = std::make_shared<Hitbox>(10, 10, 0, 0), second = std::make_shared<Hitbox>(10, 10, 20, 0);
  Masklist list({first, second}, a.get());
  Hitbox other(40, 20);
  other.assignTo(b.get());
  EXPECT_EQ(list.get_count(), 2);
  // The width runs from the leftmost edge to the rightmost, 0 to 30, with the gap between the
  // members included.
  EXPECT_EQ(list.get_width(), 30);
  EXPECT_TRUE(list.collide(other));
  EXPECT_EQ(list.lastCheckedMask, first.get());
}

TEST(TileGrid, SizeAndCellsUnderABox) {
  Grid grid(100, 64, 32, 32);
  // Partial tiles are dropped: 100 / 32 is 3.125, which gives 3 columns.
  EXPECT_EQ(grid.columns, 3);
  EXPECT_EQ(grid.rows, 2);
  EXPECT_THROW(Grid(0, 64, 32, 32), rt::ScriptError);
  grid.setTile(0, 0);
  grid.setTile(3, 0);   // outside: ignored
  grid.setTile(-1, 0);  // outside: ignored
  EXPECT_TRUE(grid.getTile(0, 0));
  EXPECT_FALSE(grid.getTile(2, 1));
  auto gridActor = boxActor(0, 0, 100, 64);
  grid.assignTo(gridActor.get());
  struct Case {
    double x, w;
    bool hit;
  };
  // A box left of the grid is outside it: its cells are negative (floor), not column 0 (truncation).
  for (const Case& c : {Case{0, 32, true}, Case{-10, 5, false}, Case{-40, 5, false}, Case{31.5, 10, true},
                        Case{32, 32, false}}) {
    // For the box from -10 to -5, truncating -10 / 32 would give 0, the filled column; floor gives
    // -1, outside the grid. The box at 32 starts exactly where the filled column ends and misses
    // it.
    auto mover = boxActor(c.x, 0, c.w, 10);
    Hitbox h(static_cast<int>(c.w), 10);
    h.assignTo(mover.get());
    EXPECT_EQ(grid.collide(h), c.hit) << c.x;
  }
  auto mover = boxActor(40, 40, 20, 20);
  grid.setTile(2, 1);
  // The hitbox is wider than its actor: it reaches from 40 to 70 and so enters column 2, which
  // starts at 64. The actor's own 20 pixels would end at 60 and miss the tile.
  Hitbox h(30, 20);
  h.assignTo(mover.get());
  ASSERT_TRUE(grid.collide(h));
  // The bounds are those of the tile that was hit: column 2 x 32 = 64 and row 1 x 32 = 32.
  EXPECT_EQ(grid.lastBounds.x, 64);
  EXPECT_EQ(grid.lastBounds.y, 32);
  EXPECT_EQ(h.lastColID, GameModel::TERRAIN_ID);
}

TEST(PolygonDecomposition, ConvexPiecesAndDegenerateOutlinesEnd) {
  using platform::Point;
  auto pieces = [](std::vector<Point> pts) {
    std::vector<std::vector<Point>> out;
    // The callback receives the piece by reference, so its points are copied out for use after
    // decompose returns.
    PolyDecompBayazit(std::move(pts)).decompose([&](const PolyDecompBayazit& p) { out.push_back(p.points); });
    return out;
  };
  EXPECT_EQ(pieces({{0, 0}, {10, 0}, {10, 10}, {0, 10}}).size(), 1u);
  // The corner at (5, 0) lies on the straight line between its neighbours and is dropped, leaving
  // four of the five points.
  EXPECT_EQ(pieces({{0, 0}, {5, 0}, {10, 0}, {10, 10}, {0, 10}}).front().size(), 4u);
  // The L of six corners: one reflex corner, two convex quadrilaterals.
  auto l = pieces({{0, 0}, {40, 0}, {40, 20}, {20, 20}, {20, 40}, {0, 40}});
  ASSERT_EQ(l.size(), 2u);
  EXPECT_EQ(l[0].size(), 4u);
  EXPECT_EQ(l[1].size(), 4u);
  for (const auto& p : l) {
    PolyDecompBayazit piece(p);
    for (int i = 0; i < static_cast<int>(piece.points.size()); ++i) EXPECT_FALSE(piece.isReflex(i));
  }
  // Outlines without area, or crossing themselves, give a finite list of pieces.
  EXPECT_TRUE(pieces({{0, 0}, {5, 0}, {10, 0}}).empty());
  EXPECT_TRUE(pieces({{1, 1}, {1, 1}, {1, 1}, {1, 1}}).empty());
  // The exact split of a self-crossing outline is left open; the upper bound checks that
  // decomposition ends without piling up pieces.
  EXPECT_LE(pieces({{0, 0}, {10, 10}, {10, 0}, {0, 10}}).size(), 8u);
  EXPECT_LE(pieces({{0, 0}, {10, 0}, {0, 10}, {10, 10}, {5, -5}, {5, 15}}).size(), 16u);
}

TEST(PolygonSplit, OutlinesBeyondTheVertexLimitBecomeFittingPieces) {
  std::vector<b2Vec2> circle;
  // Twenty steps of about a tenth of pi go once round a circle of radius 3.
  for (int i = 0; i < 20; ++i)
    circle.emplace_back(std::cos(i * 0.314159f) * 3, std::sin(i * 0.314159f) * 3);
  auto parts = physics::splitPolygon(circle);
  // With Box2D's usual limit of 8 vertices, two pieces sharing a cut cover at most 8 + 8 - 2 = 14
  // corners, and three cover 20. Fewer than three pieces would have lost part of the outline.
  ASSERT_GE(parts.size(), 3u);
  for (const auto& p : parts) {
    EXPECT_GE(p.size(), 3u);
    EXPECT_LE(p.size(), static_cast<size_t>(b2_maxPolygonVertices));
  }
}
