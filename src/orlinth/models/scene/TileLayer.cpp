/*
 * Holds a layer's table of tiles, works out which piece an autotile shows in each cell, and draws
 * the cells in view as tile sheet records. setTileAt changes a cell and, where autotiles are
 * involved, refreshes the piece numbers around it; draw later reads both tables without working
 * out neighbours again. Solid cells are kept separately in a CollisionGrid, which mountGrid copies
 * into the mask of a terrain actor and setSolid then changes together with that mask. The
 * registration at the end opens the layer, the grid and the static tables to access by name.
 */
#include "orlinth/models/scene/TileLayer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "orlinth/Engine.h"
#include "platform/display/BitmapData.h"
#include "orlinth/models/Actor.h"
#include "orlinth/models/GameModel.h"
#include "orlinth/models/actor/Group.h"
#include "orlinth/models/collision/Grid.h"
#include "orlinth/models/Scene.h"
#include "orlinth/models/scene/Autotile.h"
#include "orlinth/models/scene/Tileset.h"
#include "orlinth/EngineSettings.h"
#include "platform/geom/GeomByName.h"
#include "runtime/Registry.h"

namespace orlinth {

std::unordered_map<long long, platform::Rectangle> TileLayer::cacheSource;

// updateAutotile goes through this list, and a format's animIndex is looked up by the sum of these
// bits, so a changed bit or offset selects other pieces.
std::vector<std::pair<int, platform::Point>> TileLayer::autotileFlagPointMap = {
    {Autotile::CORNER_TL, {-1, -1}}, {Autotile::CORNER_TR, {1, -1}}, {Autotile::CORNER_BL, {-1, 1}},
    {Autotile::CORNER_BR, {1, 1}},   {Autotile::SIDE_T, {0, -1}},    {Autotile::SIDE_B, {0, 1}},
    {Autotile::SIDE_L, {-1, 0}},     {Autotile::SIDE_R, {1, 0}},
};

// Integer division drops a partial cell at the right or bottom edge: a width of 100 with tiles of
// 32 gives 3 columns. A tile size of 0 or less gives an empty grid. cells is sized from columns
// and rows, so it has to stay declared after them.
CollisionGrid::CollisionGrid(int width_, int height_, int tileWidth_, int tileHeight_)
    : width(width_), height(height_), tileWidth(tileWidth_), tileHeight(tileHeight_),
      columns(tileWidth_ > 0 ? width_ / tileWidth_ : 0), rows(tileHeight_ > 0 ? height_ / tileHeight_ : 0),
      cells(static_cast<size_t>(std::max(0, columns)) * std::max(0, rows), false) {}

void CollisionGrid::setTile(int column, int row, bool solid) {
  if (column < 0 || row < 0 || column >= columns || row >= rows) return;
  // In a grid of 3 columns, column 1 of row 2 is cell 7.
  cells[static_cast<size_t>(row) * columns + column] = solid;
}

// Outside the grid counts as not solid.
bool CollisionGrid::getTile(int column, int row) const {
  if (column < 0 || row < 0 || column >= columns || row >= rows) return false;
  return cells[static_cast<size_t>(row) * columns + column];
}

TileLayer::TileLayer(int layerID_, int zOrder_, Scene* scene_, int numCols_, int numRows_)
    : layerID(layerID_), zOrder(zOrder_), scene(scene_), numRows(std::max(0, numRows_)),
      numCols(std::max(0, numCols_)) {
  // Uses the members, which are clamped to 0, rather than the parameters; a negative count would
  // turn into a huge size here.
  rows.assign(numRows, std::vector<Tile*>(numCols, nullptr));
  autotileData.assign(numRows, std::vector<int>(numCols, 0));
}

// Each call makes a new actor with a mask copied from the grid as it is now. Does nothing without
// a grid or a running engine.
void TileLayer::mountGrid() {
  if (!grid || !Engine::engine) return;
  Engine& engine = *Engine::engine;
  auto mask = std::make_shared<Grid>(grid->width, grid->height, grid->tileWidth, grid->tileHeight);
  for (int r = 0; r < grid->rows; ++r)
    for (int c = 0; c < grid->columns; ++c)
      if (grid->getTile(c, r)) mask->setTile(c, r, true);
  ActorArgs a;
  a.engine = &engine;
  a.ID = 100000000;  // Utils.INTEGER_MAX: the id of actors the engine does not number
  a.groupID = GameModel::TERRAIN_ID;
  a.layerID = engine.getTopLayer();
  a.width = grid->width;
  a.height = grid->height;
  a.behaviorValues = rt::newMap();
  a.isStationary = true;
  a.mask = mask;
  a.typeID = -1;
  a.autoScale = Engine::NO_PHYSICS;
  auto terrain = Actor::create(a);
  if (!terrain) return;
  // Set once the actor exists. The pointer is weak, so the layer does not keep the mask alive;
  // after a second call setSolid reaches just the newer mask.
  mountedGrid = mask;
  if (terrain->view) {
    terrain->view->setName("Terrain");
    // The actor serves collisions and is not meant to be seen; the layer draws the tiles.
    terrain->view->setVisible(false);
  }
  terrain->typeID = -1;
  terrain->ignoreGravity = true;
  if (GroupPtr group = engine.getGroup(GameModel::TERRAIN_ID)) group->addChild(terrain);
}

void TileLayer::setSolid(int column, int row, bool solid) {
  if (!grid) return;
  grid->setTile(column, row, solid);
  // The lock fails when no terrain was mounted or its mask is gone; the grid has been changed by
  // then in either case.
  if (auto mask = mountedGrid.lock()) mask->setTile(column, row, solid);
}

Tile* TileLayer::getTileAt(int row, int column) const {
  if (!inside(row, column)) return nullptr;
  return rows[row][column];
}

void TileLayer::setTileAt(int row, int column, Tile* tile, bool dynamic) {
  if (!inside(row, column)) return;
  // The first real tile turns drawing on. Emptying cells later does not turn it off again, so draw
  // still runs and clears what was shown.
  if (noTiles && tile) noTiles = false;
  if (dynamic) {
    // The old tile must be read before it is overwritten: removing an autotile changes its
    // neighbours just as placing one does. If neither tile has pieces, autotiles nearby saw a
    // different tile before and still do, so the refresh can be skipped.
    const Tile* old = rows[row][column];
    dynamic = (old && old->hasPieces()) || (tile && tile->hasPieces());
  }
  rows[row][column] = tile;
  // Piece 0 stands until updateAutotile runs; with dynamic false the caller has to run it, for
  // instance once after filling many cells.
  autotileData[row][column] = 0;
  if (dynamic) updateAutotilesNear(row, column);
}

void TileLayer::updateAutotilesNear(int row, int column) {
  // A cell's piece depends on its eight neighbours, so a change can affect the full 3 x 3 block,
  // the cell itself included.
  for (int r = row - 1; r <= row + 1; ++r)
    for (int c = column - 1; c <= column + 1; ++c)
      if (inside(r, c)) updateAutotile(r, c);
}

void TileLayer::updateAutotile(int row, int column) {
  if (!inside(row, column)) return;
  Tile* t = rows[row][column];
  if (!t || !t->hasPieces()) return;
  int flag = 0;
  for (const auto& [bit, offset] : autotileFlagPointMap) {
    const int nc = column + static_cast<int>(offset.x), nr = row + static_cast<int>(offset.y);
    if (!inside(nr, nc)) continue;  // the layer's edge counts as a like neighbour
    // Like means the very same Tile object, so an empty cell or another autotile counts as
    // different. If just the cells above and to the upper left differ, flag is SIDE_T | CORNER_TL.
    if (rows[nr][nc] != t) flag |= bit;
  }
  const auto& index = t->autotileFormat->animIndex;
  // A flag beyond the table falls back to piece 0.
  autotileData[row][column] = flag < static_cast<int>(index.size()) ? index[flag] : 0;
}

void TileLayer::draw(int x, int y) {
  // Leaves before the clear, so a layer that has had no tile costs nothing here.
  if (noTiles || !scene) return;
  graphics().clear();
  const int tw = scene->tileWidth, th = scene->tileHeight;
  const double s = Engine::SCALE;
  if (tw <= 0 || th <= 0 || s <= 0) return;
  // The sign of the offset is ignored. With x -100, SCALE 2 and tiles of 32, 100 / 2 / 32 is 1.56,
  // so drawing starts at column 1.
  const int c0 = static_cast<int>(std::floor(std::fabs(double(x))) / s / tw);
  const int r0 = static_cast<int>(std::floor(std::fabs(double(y))) / s / th);
  // The 2 extra columns cover the remainder of the division and a partly scrolled first column: a
  // width of 500 with tiles of 32 gives 15, but scrolled by 31 pixels the view touches 17. The
  // limit is exclusive and stops at the table's edge.
  const int c1 = std::min(numCols, c0 + Engine::screenWidth / tw + 2);
  const int r1 = std::min(numRows, r0 + Engine::screenHeight / th + 2);
  // Other blend names, NORMAL included, draw with no blend flag.
  int flags = 0;
  if (blendName == "ADD") flags = platform::Tilesheet::TILE_BLEND_ADD;
  else if (blendName == "MULTIPLY") flags = platform::Tilesheet::TILE_BLEND_MULTIPLY;
  else if (blendName == "SCREEN") flags = platform::Tilesheet::TILE_BLEND_SCREEN;
  for (int r = r0; r < r1; ++r) {
    for (int c = c0; c < c1; ++c) {
      Tile* t = rows[r][c];
      if (!t || !t->parent) continue;
      Tileset& set = *t->parent;
      // Tile 25 of tileset 3 gets key 3000025. Keys stay distinct while tile ids are below the
      // multiplier; the cast comes before the product because int would overflow for tileset ids
      // above 2147.
      const long long key = static_cast<long long>(set.ID) * TILESET_CACHE_MULTIPLIER + t->tileID;
      auto cached = cacheSource.find(key);
      // Filled at first sight and again after a frame change. The drawing below does not read the
      // entry but goes by sheet index; the table is there to be read by name.
      if (cached == cacheSource.end() || t->updateSource) {
        if (!t->pixels && !t->hasPieces()) {
          cacheSource[key] = set.getImageSourceForTile(t->tileID, tw, th);
        } else {
          // The tile has its own strip or pieces, so the rectangle follows currFrame rather than
          // the tileset's image.
          cacheSource[key] = t->getSource(tw, th);
          t->updateSource = false;
        }
      }
      Tile* d = t;
      if (t->hasPieces()) {
        const auto& rowData = autotileData[r];
        const int i = c < static_cast<int>(rowData.size()) ? rowData[c] : 0;
        // A piece number without a piece leaves the cell undrawn.
        if (i < 0 || i >= static_cast<int>(t->autotiles.size())) continue;
        d = t->autotiles[i].get();
      }
      pixels = d->pixels ? d->pixels : set.pixels;
      // The record belongs to the tileset and is reused for its tiles, so the first three entries
      // must be written before each draw; the others go along as the tileset holds them.
      auto& rec = set.data;
      rec[0] = c * tw * s;
      rec[1] = r * th * s;
      flashPoint = {rec[0], rec[1]};
      if (d->data) {
        // The tile's own sheet has one rectangle per frame in order, so the frame number is the
        // index.
        rec[2] = d->currFrame;
        d->data->drawTiles(graphics(), rec.data(), rec.size(), EngineSettings::current.antialias, flags);
      } else {
        // Used for plain tiles, and also for an autotile whose image did not load: its pieces
        // carry the same tileID and so show the tileset's picture. An id not in sheetMap takes
        // index 0.
        auto m = set.sheetMap.find(d->tileID);
        rec[2] = m == set.sheetMap.end() ? 0 : m->second;
        if (!set.tilesheet) continue;
        set.tilesheet->drawTiles(graphics(), rec.data(), rec.size(), EngineSettings::current.antialias, flags);
      }
    }
  }
}

namespace {
// Goes through weak_from_this to share the tileset's ownership; a new shared_ptr made from the raw
// pointer would delete the tile a second time.
rt::Value tileValue(Tile* tile) {
  return tile ? rt::Value(tile->weak_from_this().lock()) : rt::Value();
}
// A cell table as a fresh list of rows.
template <class Cell, class ToValue>
rt::Value tableValue(const std::vector<std::vector<Cell>>& table, ToValue toValue) {
  // The lists are built anew on each read, so changing them leaves the layer's table untouched;
  // cells are changed through setTileAt, which also keeps the autotile pieces right.
  auto rows = rt::newList();
  for (const auto& row : table) {
    auto cells = rt::newList();
    for (const Cell& cell : row) cells->push(toValue(cell));
    rows->push(rt::Value(cells));
  }
  return rt::Value(rows);
}
}  // namespace

// Makes both classes reachable by name. The raw methods read their arguments by hand because C++
// default values do not apply to calls made with an argument list.
RT_REGISTER {
  rt::BoxedClassBuilder<CollisionGrid> grid("com.orlinth.models.scene.CollisionGrid");
  grid.info().setFactory([](rt::Args a) -> rt::ObjectPtr {
    auto at = [&](size_t i) { return rt::detail::argAt(a, i).toInt(); };
    return rt::Conv<std::shared_ptr<CollisionGrid>>::to(std::make_shared<CollisionGrid>(at(0), at(1), at(2), at(3)))
        .asObject();
  });
  // Sizes are read only: the cells were laid out for them.
  grid.property<int>("width", [](CollisionGrid& g) { return g.width; }, nullptr)
      .property<int>("height", [](CollisionGrid& g) { return g.height; }, nullptr)
      .property<int>("tileWidth", [](CollisionGrid& g) { return g.tileWidth; }, nullptr)
      .property<int>("tileHeight", [](CollisionGrid& g) { return g.tileHeight; }, nullptr)
      .property<int>("columns", [](CollisionGrid& g) { return g.columns; }, nullptr)
      .property<int>("rows", [](CollisionGrid& g) { return g.rows; }, nullptr)
      .rawMethod("setTile",
                 [](CollisionGrid& g, rt::Args a) {
                   const rt::Value& solid = rt::detail::argAt(a, 2);
                   g.setTile(rt::detail::argAt(a, 0).toInt(), rt::detail::argAt(a, 1).toInt(),
                             solid.isNull() || solid.toBool());
                   return rt::Value();
                 })
      .method("getTile", &CollisionGrid::getTile);

  // The cell tables read as fresh lists of rows; the tiles keep their identity.
  rt::BoxedClassBuilder<TileLayer, platform::Sprite, platform::DisplayObjectContainer, platform::DisplayObject> b(
      TileLayer::CLASS_NAME, "openfl.display.Sprite");
  b
      .field("layerID", &TileLayer::layerID, "Int")
      .field("zOrder", &TileLayer::zOrder, "Int")
      .property<rt::Value>("rows", [](TileLayer& t) { return tableValue(t.rows, tileValue); }, nullptr)
      .property<rt::Value>(
          "autotileData", [](TileLayer& t) { return tableValue(t.autotileData, [](int p) { return rt::Value(p); }); },
          nullptr)
      .property<rt::Value>(
          "scene",
          [](TileLayer& t) { return t.scene ? rt::Value(t.scene->weak_from_this().lock()) : rt::Value(); },
          nullptr)
      .field("numRows", &TileLayer::numRows, "Int")
      .field("numCols", &TileLayer::numCols, "Int")
      .field("blendName", &TileLayer::blendName, "String")
      .field("bitmapData", &TileLayer::bitmapData)
      .field("pixels", &TileLayer::pixels)
      .field("noTiles", &TileLayer::noTiles, "Bool")
      .field("grid", &TileLayer::grid)
      .property<rt::Value>(
          "flashPoint",
          [](TileLayer& t) { return platform::livePointValue(t.weak_from_this().lock(), t.flashPoint); },
          [](TileLayer& t, rt::Value v) {
            // A value that is not a point leaves the old one in place.
            if (auto p = platform::pointOf(v)) t.flashPoint = *p;
          })
      .method("reset", &TileLayer::reset)
      .method("clearBitmap", &TileLayer::clearBitmap)
      .method("setPosition", &TileLayer::setPosition)
      .method("mountGrid", &TileLayer::mountGrid)
      .rawMethod("setTileAt",
                 [](TileLayer& t, rt::Args a) {
                   auto tile = a.size() > 2 ? a[2].as<Tile>() : nullptr;
                   // A missing or null fourth argument means true, as in the C++ declaration.
                   const bool dynamic = a.size() < 4 || a[3].isNull() || a[3].toBool();
                   // The table stores the bare pointer, so the tile has to be kept alive by its
                   // tileset after this call. Missing row or column arguments are read as 0.
                   t.setTileAt(a.size() > 0 ? a[0].toInt() : 0, a.size() > 1 ? a[1].toInt() : 0, tile.get(), dynamic);
                   return rt::Value();
                 })
      .rawMethod("getTileAt",
                 [](TileLayer& t, rt::Args a) {
                   return tileValue(t.getTileAt(a.size() > 0 ? a[0].toInt() : 0, a.size() > 1 ? a[1].toInt() : 0));
                 })
      .method("updateAutotilesNear", &TileLayer::updateAutotilesNear)
      .method("updateAutotile", &TileLayer::updateAutotile)
      .method("draw", &TileLayer::draw);
  // The statics. The two tables read as fresh maps (int key to rectangle or point copies, in the tables' order);
  // writing a map replaces the table with its entries whose values are rectangles or points.
  b.staticField("TILESET_CACHE_MULTIPLIER", &TileLayer::TILESET_CACHE_MULTIPLIER, "Int")
      .staticProperty(
          "cacheSource",
          [] {
            auto map = rt::newMap();
            for (const auto& [key, rect] : TileLayer::cacheSource)
              map->set(rt::Value(key), platform::rectangleValue(rect));
            return rt::Value(map);
          },
          [](const rt::Value& v) {
            std::unordered_map<long long, platform::Rectangle> table;
            // A value that is not a map leaves the new table empty, which clears the cache; draw
            // fills it again as tiles come into view.
            if (auto map = v.asMap())
              for (const auto& [key, rect] : map->entries())
                if (auto r = platform::rectangleOf(rect)) table[static_cast<long long>(key.toFloat())] = *r;
            TileLayer::cacheSource = std::move(table);
          })
      .staticProperty(
          "autotileFlagPointMap",
          [] {
            auto map = rt::newMap();
            for (const auto& [bit, offset] : TileLayer::autotileFlagPointMap)
              map->set(rt::Value(bit), platform::pointValue(offset));
            return rt::Value(map);
          },
          [](const rt::Value& v) {
            std::vector<std::pair<int, platform::Point>> table;
            if (auto map = v.asMap())
              for (const auto& [bit, offset] : map->entries())
                if (auto p = platform::pointOf(offset)) table.emplace_back(bit.toInt(), *p);
            // Cells keep the pieces already worked out until updateAutotile runs for them again.
            // With an empty table the flag stays 0 and autotiles take the first entry of
            // animIndex.
            TileLayer::autotileFlagPointMap = std::move(table);
          });
}

}  // namespace orlinth
