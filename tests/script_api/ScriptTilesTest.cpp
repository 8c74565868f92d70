/*
 * Exercises Script's tile calls on a small scene: turning positions into cells, reading and
 * writing cells, asking for collisions and finding the tile a collision touched. Each test builds
 * its own TilesWorld, places tiles with setTileAt and then looks at the layer, the engine's tables
 * and its tileUpdated flag. With physics on, a solid tile is backed by an actor with a Box2D body
 * in dynamicTiles; in simple mode it marks a cell in the layer's collision grid. The script calls
 * take the row before the column, while the grids take the column first.
 */
#include <gtest/gtest.h>

#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>

#include "ApiWorld.h"
#include "orlinth/behavior/Script.h"
#include "orlinth/models/GameModel.h"
#include "orlinth/models/Scene.h"
#include "orlinth/models/collision/B2PolygonShape.h"
#include "orlinth/models/collision/Collision.h"
#include "orlinth/models/collision/Grid.h"
#include "orlinth/models/scene/Tile.h"
#include "orlinth/models/scene/TileLayer.h"
#include "orlinth/models/scene/Tileset.h"
#include "orlinth/models/scene/layers/BackgroundLayer.h"
#include "runtime/Trace.h"

using namespace orlinth;

namespace {

// A scene of 32 x 32 tiles with two 8 x 8 tile layers (ids 7 and 8) and a tileset (id 50): tile 0 plain with
// metadata "floor", tile 1 solid (collision shape 0), tile 2 animated.
struct TilesWorld {
  apitest::ApiWorld world;
  std::shared_ptr<Layer> walls, decor;
  std::shared_ptr<Tileset> tileset;

  explicit TilesWorld(bool noPhysics, int tileW = 32, int tileH = 32) : world(noPhysics) {
    world.engine->scene->tileWidth = tileW;
    world.engine->scene->tileHeight = tileH;
    walls = world.addLayer(7, "walls", 8, 8);
    decor = world.addLayer(8, "decor", 8, 8);
    // The grid's extent is in pixels, so 8 tiles of 32 make 256 each way.
    for (auto& l : {walls, decor}) l->tiles->grid = std::make_shared<CollisionGrid>(8 * tileW, 8 * tileH, tileW, tileH);
    // Made with an empty tile list because each tile needs a pointer to its tileset; the tiles are
    // filled in afterwards.
    tileset = std::make_shared<Tileset>(50, 0, "Walls", 4, 1, tileW, tileH, std::vector<TilePtr>{});
    tileset->tiles = {
        std::make_shared<Tile>(0, -1, "floor", 0, std::vector<int>{100}, nullptr, nullptr, tileset.get()),
        std::make_shared<Tile>(1, 0, "wall", 1, std::vector<int>{100}, nullptr, nullptr, tileset.get()),
        std::make_shared<Tile>(2, -1, "", 2, std::vector<int>{100, 100}, nullptr, nullptr, tileset.get()),
    };
    // Two frames side by side, 64 x 32 pixels at the default tile size.
    tileset->tiles[2]->pixels = platform::BitmapData::create(2 * tileW, tileH);
    Data::instance->resources[50] = tileset;
    Data::instance->resourceMap["Walls"] = tileset;
    // A square of 3.2 units, which is one 32 pixel tile at 10 pixels to the unit. Other tile sizes
    // have to scale it.
    GameModel::instance->shapes[0] = std::make_shared<B2PolygonShape>(
        std::vector<b2Vec2>{{0, 0}, {3.2f, 0}, {3.2f, 3.2f}, {0, 3.2f}});
    world.engine->tables.dynamicTiles = rt::newMap();
  }
  // The key is made of the tile's left and top in pixels and the layer's id. A key that is not in
  // the table is expected to give null.
  ActorPtr dynamicTile(const std::string& key) { return world.engine->tables.dynamicTiles->get(rt::Value(key)).as<Actor>(); }
};

TEST(ScriptTiles, TilePositionsFloorAndPickTheAxis) {
  TilesWorld t(false, 32, 16);
  // Tiles are 32 wide and 16 high here, so the cell shows which axis was used: 64 gives 2 along x
  // and 4 along y. Only a numeric 0 picks x; the text "0" and an empty axis fall to y. Minus 1
  // floors to cell -1 and not 0, and an empty value counts as 0.
  struct Case {
    rt::Value axis, value;
    int cell;
  } cases[] = {{0, 63, 1}, {0, -1, -1}, {0, 64, 2}, {1, 64, 4}, {"0", 64, 4}, {{}, 17, 1}, {0, {}, 0}, {0.0, 95.9, 2}};
  for (const Case& c : cases)
    EXPECT_EQ(Script::getTilePosition(c.axis, c.value), c.cell) << c.axis.toString() << " " << c.value.toString();
}

TEST(ScriptTiles, ReadingCellsAndPlacingTiles) {
  TilesWorld t(false);
  // Reference type 0 finds a layer by its id, given as text, and type 1 by its name. An empty cell
  // answers -1 for the ids and "" for the data.
  EXPECT_EQ(Script::getTileLayerAt(0, "7"), t.walls->tiles);
  EXPECT_EQ(Script::getTilesetIDByName("Walls"), 50);
  EXPECT_EQ(Script::getTilesetIDByName("Nothing"), -1);
  EXPECT_EQ(Script::getTileIDAt(2, 3, 0, "7"), -1);
  EXPECT_EQ(Script::getTileColIDAt(2, 3, 0, "7"), -1);
  EXPECT_EQ(Script::getTileDataAt(2, 3, 0, "7"), "");
  EXPECT_EQ(Script::getTilesetIDAt(2, 3, 0, "7"), -1);
  EXPECT_FALSE(Script::tileExistsAt(2, 3, 0, "7"));

  Script::setTileAt(2, 3, 1, "walls", 50, 0);
  EXPECT_TRUE(t.world.engine->tileUpdated);
  EXPECT_EQ(Script::getTileIDAt(2.9, 3.2, 0, "7"), 0);  // truncated to the same cell
  EXPECT_EQ(Script::getTileDataAt(2, 3, 0, "7"), "floor");
  EXPECT_EQ(Script::getTilesetIDAt(2, 3, 0, "7"), 50);
  EXPECT_FALSE(Script::tileCollisionAt(2, 3, 0, "7"));
  Script::setTileAt(-0.5, 0, 0, "8", 50, 0);  // cell 0
  EXPECT_TRUE(Script::tileExistsAt(0, 0, 0, "8"));
  Script::setTileAt(0, 0, 0, "8", 50, 99);  // a tile id outside the tileset empties the cell
  EXPECT_FALSE(Script::tileExistsAt(0, 0, 0, "8"));
  Script::setTileAt(20, 20, 0, "7", 50, 0);  // outside the layer: nothing
  EXPECT_EQ(Script::getTileAt(20, 20, 0, "7"), nullptr);

  // The animated tile is stepped by the engine once, however often it is placed.
  Script::setTileAt(1, 1, 0, "7", 50, 2);
  Script::setTileAt(1, 2, 0, "7", 50, 2);
  Script::setTileAt(1, 3, 0, "7", 50, 0);
  ASSERT_EQ(t.world.engine->tables.animatedTiles.size(), 1u);
  EXPECT_EQ(t.world.engine->tables.animatedTiles[0], t.tileset->tiles[2]);

  Script::removeTileAt(2, 3, 0, "7");
  EXPECT_FALSE(Script::tileExistsAt(2, 3, 0, "7"));
}

TEST(ScriptTiles, MissingLayersAndTilesetsChangeNothing) {
  TilesWorld t(false);
  // A layer that exists but holds no tiles, so finding it by name must still count as having no
  // tile layer.
  auto sky = std::make_shared<BackgroundLayer>(9, "sky", 0, 1, 1, 1, platform::BlendMode::NORMAL, -1, false);
  t.world.engine->insertLayer(sky, 0);
  rt::TraceCapture traces;
  // Three ways to miss: a layer of another kind, an unknown name and an unknown id.
  for (auto [type, ref] : {std::pair{1, "sky"}, {1, "nowhere"}, {0, "99"}}) {
    Script::setTileAt(0, 0, type, ref, 50, 1);
    Script::removeTileAt(0, 0, type, ref);
    EXPECT_EQ(Script::getTileLayerAt(type, ref), nullptr);
    EXPECT_EQ(Script::getTileIDAt(0, 0, type, ref), -1);
  }
  EXPECT_FALSE(t.world.engine->tileUpdated);
  // The layer is good this time and only the tileset is unknown. That is traced, and the update
  // flag stays down.
  Script::setTileAt(0, 0, 0, "7", 4242, 1);
  EXPECT_TRUE(traces.contains("setTileAt: no tileset 4242"));
  EXPECT_FALSE(t.world.engine->tileUpdated);
}

TEST(ScriptTiles, CollisionReachesEveryLayerOnlyThroughTheNegativeId) {
  TilesWorld t(false);
  Script::setTileAt(4, 4, 0, "8", 50, 1);
  // The solid tile is on layer 8 alone. As an id, any negative number tried here asks all layers;
  // as a name, "-1" is just a name that no layer has.
  struct Case {
    int refType;
    const char* ref;
    bool solid;
  } cases[] = {{0, "-1", true}, {0, "-5", true}, {1, "-1", false}, {0, "7", false}, {0, "8", true}, {1, "decor", true}};
  for (const Case& c : cases) EXPECT_EQ(Script::tileCollisionAt(4, 4, c.refType, c.ref), c.solid) << c.refType << c.ref;
  EXPECT_FALSE(Script::tileCollisionAt(5, 5, 0, "-1"));
}

TEST(ScriptTiles, PhysicsTilesComeAndGoWithTheirDynamicTile) {
  TilesWorld t(false);
  Script::setTileAt(2, 3, 0, "7", 50, 1);
  // Row 2, column 3 with 32 pixel tiles: x is 3 * 32 = 96 and y is 2 * 32 = 64, on layer 7.
  ActorPtr wall = t.dynamicTile("ID-96-64-7");
  ASSERT_NE(wall, nullptr);
  ASSERT_NE(wall->body, nullptr);
  EXPECT_EQ(wall->body->GetType(), b2_staticBody);
  EXPECT_FALSE(wall->view->visible());
  EXPECT_EQ(wall->ID, 100000000);

  Script::setTileAt(2, 3, 0, "7", 50, 1);  // placed again: one body, not two
  ActorPtr again = t.dynamicTile("ID-96-64-7");
  EXPECT_NE(again, wall);
  // The old actor is still held by this test, so it can be asked for its body after it has left
  // the table.
  EXPECT_EQ(wall->body, nullptr);

  Script::setTileAt(2, 3, 0, "7", 50, 0);  // a plain tile over the wall takes the wall's body away
  EXPECT_EQ(t.dynamicTile("ID-96-64-7"), nullptr);
  EXPECT_EQ(again->body, nullptr);
  EXPECT_FALSE(Script::tileCollisionAt(2, 3, 0, "7"));

  Script::setTileAt(2, 3, 0, "7", 50, 1);
  ActorPtr third = t.dynamicTile("ID-96-64-7");
  // The earlier placements raised the flag; without lowering it the next check would pass even if
  // the removal did nothing.
  t.world.engine->tileUpdated = false;
  Script::removeTileAt(2, 3, 0, "7");
  EXPECT_TRUE(t.world.engine->tileUpdated);
  EXPECT_EQ(t.dynamicTile("ID-96-64-7"), nullptr);
  EXPECT_EQ(third->body, nullptr);
  EXPECT_EQ(t.world.engine->tables.dynamicTiles->size(), 0u);
}

TEST(ScriptTiles, ShapesScaleToTheScenesTiles) {
  TilesWorld t(false, 16, 48);
  Script::setTileAt(1, 1, 0, "7", 50, 1);
  ActorPtr wall = t.dynamicTile("ID-16-48-7");
  ASSERT_NE(wall, nullptr);
  ASSERT_NE(wall->body, nullptr);
  b2Fixture* f = wall->body->GetFixtureList();
  ASSERT_NE(f, nullptr);
  auto* poly = static_cast<b2PolygonShape*>(f->GetShape());
  // The largest vertex equals the full size only because the shape's near corner lies at 0,0. From
  // 3.2 units, a 16 pixel width gives 1.6 and a 48 pixel height gives 4.8.
  float maxX = 0, maxY = 0;
  for (int i = 0; i < poly->m_count; ++i) {
    maxX = std::max(maxX, poly->m_vertices[i].x);
    maxY = std::max(maxY, poly->m_vertices[i].y);
  }
  EXPECT_NEAR(maxX, 1.6, 1e-4);  // x halved
  EXPECT_NEAR(maxY, 4.8, 1e-4);  // y times 1.5
}

TEST(ScriptTiles, SimpleModeTilesKeepTheGridAndTheTerrainMaskInAgreement) {
  TilesWorld t(true);
  t.walls->tiles->mountGrid();
  // The layer keeps only a weak reference to the mask. Locking it proves that the mask exists and
  // holds on to it for the checks below.
  auto mask = t.walls->tiles->mountedGrid.lock();
  ASSERT_NE(mask, nullptr);
  Script::setTileAt(2, 3, 0, "7", 50, 1);
  // Row 2, column 3 of the script call is column 3, row 2 here. The grid and the mask must change
  // together on placing, on overwriting and on removal.
  EXPECT_TRUE(t.walls->tiles->grid->getTile(3, 2));
  EXPECT_TRUE(mask->getTile(3, 2));
  EXPECT_EQ(t.world.engine->tables.dynamicTiles->size(), 0u);
  Script::setTileAt(2, 3, 0, "7", 50, 0);  // a plain tile over the wall clears its cell
  EXPECT_FALSE(t.walls->tiles->grid->getTile(3, 2));
  EXPECT_FALSE(mask->getTile(3, 2));
  Script::setTileAt(2, 3, 0, "7", 50, 1);
  Script::removeTileAt(2, 3, 0, "7");
  EXPECT_FALSE(t.walls->tiles->grid->getTile(3, 2));
  EXPECT_FALSE(mask->getTile(3, 2));
}

TEST(ScriptTiles, TheTileACollisionTouched) {
  TilesWorld t(false);
  // Two solid tiles next to each other in row 0, in columns 1 and 2.
  Script::setTileAt(0, 1, 0, "7", 50, 1);
  Script::setTileAt(0, 2, 0, "7", 50, 1);
  t.tileset->tiles[1]->metadata = "wall";
  Collision record;
  record.otherCollidedWithTile = true;
  // At 10 pixels to the unit, x 6.4 is pixel 64, exactly the edge between columns 1 and 2, so the
  // position alone cannot choose and the normal's sign has to. At 5.0, pixel 50, the point lies
  // well inside column 1.
  struct Case {
    double x, normalX;
    int col;
  } cases[] = {{6.4, -1, 1}, {6.4, 1, 2}, {5.0, -1, 1}};
  for (const Case& c : cases) {
    CollisionPoint p(c.x, 1.0, c.normalX, 0);
    Tile* tile = Script::getTileForCollision(&record, &p);
    ASSERT_NE(tile, nullptr) << c.x << " " << c.normalX;
    EXPECT_EQ(Script::getTileDataForCollision(&record, &p), "wall");
  }
  // The sign rule: this side's tile turns the normal round.
  Collision mine;
  mine.thisCollidedWithTile = true;
  CollisionPoint left(6.4, 1.0, 1, 0);  // turned round: pointing left, so column 1
  // With column 2 emptied the two directions give different answers at the same point: a tile on
  // the left and null on the right.
  Script::removeTileAt(0, 2, 0, "7");
  EXPECT_NE(Script::getTileForCollision(&mine, &left), nullptr);
  CollisionPoint right(6.4, 1.0, -1, 0);  // turned round: pointing right, column 2 (now empty)
  EXPECT_EQ(Script::getTileForCollision(&mine, &right), nullptr);

  // Neither side is marked as a tile, so there is no tile to find even though the point lies
  // beside one.
  Collision none;
  CollisionPoint p(6.4, 1.0, -1, 0);
  EXPECT_EQ(Script::getTileForCollision(&none, &p), nullptr);
  EXPECT_EQ(Script::getTileDataForCollision(&none, &p), "");
  EXPECT_EQ(Script::getTileForCollision(&record, nullptr), nullptr);
  EXPECT_EQ(Script::getTileForCollision(nullptr, &p), nullptr);
}

}  // namespace
