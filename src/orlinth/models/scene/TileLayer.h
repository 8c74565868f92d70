#pragma once
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "orlinth/models/scene/Tile.h"
#include "platform/display/Sprite.h"
#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"

namespace orlinth {

class Grid;
class Scene;

// Which cells of a tile layer are solid: one flag per tile cell, for collisions without the physics engine.
struct CollisionGrid {
  CollisionGrid(int width, int height, int tileWidth, int tileHeight);
  // Marks a cell; a cell outside the grid is ignored.
  void setTile(int column, int row, bool solid = true);
  bool getTile(int column, int row) const;
  int width, height, tileWidth, tileHeight;  // pixels
  int columns, rows;
  std::vector<bool> cells;  // row by row
};

// The grid of tiles of one interactive layer: cells holding tiles (or empty), the autotile piece of each cell and the
// layer's collision grid. Draws the visible cells into its own graphics. Owned by its Layer; the tiles belong to
// their tilesets.
class TileLayer : public platform::Sprite {
public:
  static constexpr const char* CLASS_NAME = "com.orlinth.models.scene.TileLayer";
  // Replaceable by name, like the two tables below.
  static inline int TILESET_CACHE_MULTIPLIER = 1000000;

  TileLayer(int layerID, int zOrder, Scene* scene, int numCols, int numRows);

  // Display alpha back to 1.
  void reset() { setAlpha(1); }
  // Nothing to release: the tiles are drawn as vector tiles, not into a bitmap.
  void clearBitmap() {}
  // A hook for the layer's scrolled position; the layer itself scrolls the tiles.
  void setPosition(int x, int y) {}
  // Builds the terrain actor of the grid for the simple-collision mode (without physics).
  void mountGrid();
  // A null tile empties the cell; dynamic (default true) keeps the autotile pieces around the cell right.
  void setTileAt(int row, int column, Tile* tile, bool dynamic = true);
  Tile* getTileAt(int row, int column) const;
  // Marks a cell solid or clear in the collision grid and in the terrain actor's mask made by mountGrid, so that
  // both keep agreeing with the tiles placed at run time. Nothing without a grid.
  void setSolid(int column, int row, bool solid);
  void updateAutotilesNear(int row, int column);
  void updateAutotile(int row, int column);
  // Redraws the cells the camera sees; x, y is the layer's scrolled camera offset in screen pixels.
  void draw(int x, int y);

  bool inside(int row, int column) const { return row >= 0 && column >= 0 && row < numRows && column < numCols; }

  int layerID;
  int zOrder;
  std::vector<std::vector<Tile*>> rows;  // [row][column]; the tiles belong to their tilesets
  std::vector<std::vector<int>> autotileData;
  std::shared_ptr<CollisionGrid> grid;
  std::weak_ptr<Grid> mountedGrid;  // the mask of the terrain actor made by mountGrid
  Scene* scene;
  int numRows;
  int numCols;
  std::string blendName = "NORMAL";
  std::shared_ptr<platform::BitmapData> bitmapData;  // never set
  std::shared_ptr<platform::BitmapData> pixels;      // image of the last tile drawn
  platform::Point flashPoint;
  bool noTiles = true;

  // Source rectangles by tileset id * 1000000 + tile id, kept for the whole run.
  static std::unordered_map<long long, platform::Rectangle> cacheSource;
  // Autotile flag bit to neighbour offset (x column, y row).
  static std::vector<std::pair<int, platform::Point>> autotileFlagPointMap;
};

using TileLayerPtr = std::shared_ptr<TileLayer>;

}  // namespace orlinth
