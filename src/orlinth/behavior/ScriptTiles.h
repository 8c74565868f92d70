#pragma once
// ScriptTiles: the tile operations of the script API (Script derives from it): a layer's tile grid, the tile in a
// cell and its properties, placing and removing tiles together with their collision (a hidden stationary actor in
// physics mode, a solid cell of the layer's collision grid without physics), and the tile a collision touched.
// A cell is (row, col) from 0; rows and columns are truncated toward zero. Only tile-and-actor layers have tiles.
#include <memory>
#include <string>

#include "orlinth/behavior/ScriptStatics.h"

class b2Shape;

namespace orlinth {

class Collision;
class CollisionPoint;
class Tile;
class TileLayer;

class ScriptTiles {
public:
  // The tile grid of the layer, or null (no layer, or a background layer).
  static std::shared_ptr<TileLayer> getTileLayerAt(int refType, const std::string& ref);
  // The id of the tileset of that name, or -1.
  static int getTilesetIDByName(const std::string& name);
  // The column (axis 0) or row (any other axis) of a scene pixel, floored.
  static int getTilePosition(const rt::Value& axis, const rt::Value& value);

  // ---- reading a cell; no tile gives null, false, -1 or "" ----
  static Tile* getTileAt(double row, double col, int refType, const std::string& ref);
  static bool tileExistsAt(double row, double col, int refType, const std::string& ref);
  // (0, a negative number) asks every tile-and-actor layer.
  static bool tileCollisionAt(double row, double col, int refType, const std::string& ref);
  static int getTileIDAt(double row, double col, int refType, const std::string& ref);
  static int getTileColIDAt(double row, double col, int refType, const std::string& ref);
  static std::string getTileDataAt(double row, double col, int refType, const std::string& ref);
  static int getTilesetIDAt(double row, double col, int refType, const std::string& ref);

  // ---- changing cells ----
  // Puts the tileset's tile in the cell with its collision; the collision of the tile it replaces goes first. A
  // tile id outside the tileset empties the cell; a tileset id that names no tileset is traced and changes nothing.
  static void setTileAt(double row, double col, int refType, const std::string& ref, double tilesetID,
                        double tileID);
  static void removeTileAt(double row, double col, int refType, const std::string& ref);
  // A hidden stationary terrain actor with the shape, at (x, y) physics units, w x h pixels, registered as the
  // layer's dynamic tile at that position (replacing, and removing from the scene, one already there).
  static void createDynamicTile(const std::shared_ptr<b2Shape>& shape, double x, double y, int layerID,
                                double width, double height);

  // ---- collisions ----
  // The collision tile at the contact point, or null (no tile side, no point, no collision tile there).
  static Tile* getTileForCollision(const Collision* event, const CollisionPoint* point);
  static std::string getTileDataForCollision(const Collision* event, const CollisionPoint* point);

  // The key of the dynamic tile at pixel position (x, y) of the layer: "ID-x-y-layer".
  static std::string dynamicTileKey(double x, double y, int layerID);

  static void addStatics(StaticTable& table);
};

}  // namespace orlinth
