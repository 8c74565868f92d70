// Tiles, tilesets and autotiles: the bordered tile sheet, the frame clock and the autotile piece rule.
#include <gtest/gtest.h>

#include "../support/SceneFixture.h"
#include "orlinth/models/scene/Autotile.h"
#include "orlinth/models/scene/AutotileFormat.h"

using namespace orlinth;

namespace {

struct Tiles : ::testing::Test, SceneFixture {};

TEST_F(Tiles, BorderedSheetWidensEveryCellByARepeatedBorder) {
  auto set = addTileset(43, 6);
  set->framesAcross = 3;
  // 100 x 64 image: pixel value encodes its position.
  platform::BitmapData image(100, 64, true, 0);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 100; ++x) image.setPixel32(x, y, 0xFF000000u | (y << 8) | x);
  auto sheet = set->convertPixels(image);
  ASSERT_EQ(sheet->width(), 106);
  ASSERT_EQ(sheet->height(), 68);
  const platform::Rectangle r = set->getImageSourceForTile(4, 32, 32);  // frameIndex 4: row 1, column 1
  EXPECT_EQ(r, platform::Rectangle(35, 35, 32, 32));
  // Inside the tile: the source pixel (32 + dx, 32 + dy); the row above repeats the tile's top row.
  EXPECT_EQ(sheet->getPixel32(35, 35), 0xFF000000u | (32 << 8) | 32);
  for (int x = 35; x < 67; ++x) EXPECT_EQ(sheet->getPixel32(x, 34), sheet->getPixel32(x, 35));
  EXPECT_EQ(sheet->getPixel32(34, 40), sheet->getPixel32(35, 40));  // left border
  EXPECT_EQ(sheet->getPixel32(34, 34), 0u);                          // corners stay transparent
  for (int x = 102; x < 106; ++x) EXPECT_EQ(sheet->getPixel32(x, 10), 0u);  // beyond the last whole column
  // An unknown tile id gives the rectangle at the origin.
  EXPECT_EQ(set->getImageSourceForTile(40, 32, 32), platform::Rectangle(0, 0, 32, 32));
}

TEST_F(Tiles, SheetMapSkipsEmptyEntries) {
  auto set = addTileset(43, 6);
  set->tiles[2] = set->tiles[3] = set->tiles[4] = nullptr;
  set->pixels = platform::BitmapData::create(128, 64);
  set->setupTilesheet();
  EXPECT_EQ(set->sheetMap.at(0), 0);
  EXPECT_EQ(set->sheetMap.at(1), 1);
  EXPECT_EQ(set->sheetMap.at(5), 2);
  EXPECT_EQ(set->tilesheet->tileCount(), 3);
}

TEST_F(Tiles, FrameClockCarriesTheRemainderAndHoldsWhilePaused) {
  auto set = addTileset(43, 1);
  Tile& t = *set->tiles[0];
  t.durations = {100, 100};
  std::vector<int> changes;
  for (int step = 1; step <= 40; ++step) {
    const int before = t.currFrame;
    t.update(10);
    if (t.currFrame != before) changes.push_back(step);
  }
  // Frame 0 for 11 steps the first time, then every frame for 10.
  EXPECT_EQ(changes, (std::vector<int>{11, 21, 31}));
  EXPECT_TRUE(t.updateSource);
  Engine::paused = true;
  const int frame = t.currFrame;
  for (int i = 0; i < 50; ++i) t.update(10);
  Engine::paused = false;
  EXPECT_EQ(t.currFrame, frame);
  t.currTime = 0;
  t.update(25.7);
  EXPECT_EQ(t.currTime, 25);
}

// A format whose flags 0 to 254 share one piece and 255 another.
std::shared_ptr<AutotileFormat> twoPieceFormat() {
  auto inner = std::make_shared<Corners>(platform::Point{1, 1}, platform::Point{2, 1}, platform::Point{1, 2},
                                         platform::Point{2, 2});
  auto lone = std::make_shared<Corners>(platform::Point{0, 0}, platform::Point{3, 0}, platform::Point{0, 3},
                                        platform::Point{3, 3});
  std::vector<CornersPtr> corners(256, inner);
  corners[255] = lone;
  return std::make_shared<AutotileFormat>("fmt", 1, 2, 2, corners);
}

TEST_F(Tiles, AutotileFormatNumbersPiecesByFirstFlag) {
  auto f = twoPieceFormat();
  EXPECT_EQ(f->autotileArrayLength, 2);
  EXPECT_EQ(f->animIndex[0], 0);
  EXPECT_EQ(f->animIndex[254], 0);
  EXPECT_EQ(f->animIndex[255], 1);
  EXPECT_EQ(f->defaultAnimationIndex, 1);
  EXPECT_EQ(f->animCorners[1]->toString(), "TL: (x=0, y=0), TR: (x=3, y=0), BL: (x=0, y=3), BR: (x=3, y=3)");
}

TEST_F(Tiles, AutotileFlagsFollowTheNeighbours) {
  Scene scene(1, "s");
  scene.tileWidth = scene.tileHeight = 32;
  auto set = addTileset(43, 2);
  // Record the flag itself as the piece: a format whose every flag has its own piece.
  std::vector<CornersPtr> corners;
  for (int f = 0; f < 256; ++f)
    corners.push_back(std::make_shared<Corners>(platform::Point{0, 0}, platform::Point{1, 0}, platform::Point{0, 1},
                                                platform::Point{1, 1}));
  auto format = std::make_shared<AutotileFormat>("each", 2, 2, 2, corners);
  auto autotile = std::make_shared<Tile>(5, -1, "", 0, std::vector<int>{100}, format, nullptr, set.get());
  auto other = std::make_shared<Tile>(6, -1, "", 0, std::vector<int>{100}, format, nullptr, set.get());
  TileLayer layer(1, 0, &scene, 5, 5);

  layer.setTileAt(0, 0, autotile.get());
  EXPECT_EQ(layer.autotileData[0][0], Autotile::CORNER_BR + Autotile::SIDE_R + Autotile::SIDE_B);  // 196

  layer.setTileAt(2, 2, autotile.get());
  EXPECT_EQ(layer.autotileData[2][2], 255);  // alone in the middle

  for (int r = 1; r <= 3; ++r)
    for (int c = 1; c <= 3; ++c) layer.setTileAt(r, c, autotile.get());
  EXPECT_EQ(layer.autotileData[2][2], 0);  // surrounded by the same tile

  layer.setTileAt(2, 3, other.get());  // a different autotile to the right
  EXPECT_EQ(layer.autotileData[2][2], Autotile::SIDE_R);

  // A plain tile over a plain tile leaves the neighbours alone; the flag false resets only the cell.
  layer.autotileData[4][4] = 77;
  layer.setTileAt(4, 3, set->tiles[0].get());
  layer.setTileAt(4, 3, set->tiles[1].get());
  EXPECT_EQ(layer.autotileData[4][4], 77);
  layer.setTileAt(2, 2, autotile.get(), false);
  EXPECT_EQ(layer.autotileData[2][2], 0);
  // Cells outside the grid are ignored.
  layer.setTileAt(-1, 0, autotile.get());
  layer.setTileAt(0, 5, autotile.get());
  EXPECT_EQ(layer.getTileAt(5, 0), nullptr);
}

TEST_F(Tiles, TileLayerDrawsOnlyTheVisibleCells) {
  Scene scene(1, "s");
  scene.tileWidth = scene.tileHeight = 32;
  Engine::SCALE = 2;
  auto set = addTileset(43, 2);
  set->pixels = platform::BitmapData::create(256, 128);
  set->setupTilesheet();
  Engine::screenWidth = 544;
  Engine::screenHeight = 336;
  TileLayer layer(1, 0, &scene, 30, 3);
  layer.draw(0, 0);
  EXPECT_TRUE(layer.graphics().items().empty());  // no tile placed yet
  for (int c = 0; c < 30; ++c) layer.setTileAt(0, c, set->tiles[0].get(), false);
  layer.draw(-100, 0);
  // c0 = trunc(100 / 2 / 32) = 1, c1 = min(30, 1 + 17 + 2) = 20: columns 1 to 19.
  double minX = 1e9, maxX = -1e9;
  for (const auto& item : layer.graphics().items()) {
    minX = std::min(minX, item.bounds.x);
    maxX = std::max(maxX, item.bounds.right());
  }
  EXPECT_DOUBLE_EQ(minX, 1 * 64);
  EXPECT_DOUBLE_EQ(maxX, 20 * 64);
  Engine::SCALE = 1;
}

}  // namespace
