// The tile operations of the script API.
#include "orlinth/behavior/ScriptTiles.h"

#include <algorithm>
#include <cmath>

#include <box2d/b2_polygon_shape.h>

#include "orlinth/Data.h"
#include "orlinth/Engine.h"
#include "orlinth/models/Actor.h"
#include "orlinth/models/GameModel.h"
#include "orlinth/models/Scene.h"
#include "orlinth/models/collision/B2PolygonShape.h"
#include "orlinth/models/collision/Collision.h"
#include "orlinth/models/scene/Layer.h"
#include "orlinth/models/scene/Tile.h"
#include "orlinth/models/scene/TileLayer.h"
#include "orlinth/models/scene/Tileset.h"
#include "orlinth/utils/Utils.h"
#include "runtime/Trace.h"

namespace orlinth {

namespace {

// May be null, so each user in this file tests the result before reaching through it.
Engine* game() { return Engine::engine; }

// A row or column argument as a cell index: truncated toward zero, out-of-range values outside every layer.
int cellIndex(double v) {
  // NaN and the infinities have no defined conversion to int, so they become the invalid index -1
  // here.
  if (!std::isfinite(v)) return -1;
  double t = std::trunc(v);
  // The bound keeps the cast inside the range of int. 2.9 gives 2, -0.7 gives 0 and so still names
  // the first row, and 3e9 gives -1.
  return t < -1e9 || t > 1e9 ? -1 : static_cast<int>(t);
}

std::shared_ptr<Layer> tileLayer(int refType, const std::string& ref) {
  Engine* e = game();
  // The cast turns a layer of another kind into null, which callers treat like a missing layer.
  return e ? std::dynamic_pointer_cast<Layer>(e->getLayer(refType, ref)) : nullptr;
}

int tileWidth() {
  Engine* e = game();
  // 0 stands for "no scene"; code that divides by the size has to test for it first.
  return e && e->scene ? e->scene->tileWidth : 0;
}
int tileHeight() {
  Engine* e = game();
  return e && e->scene ? e->scene->tileHeight : 0;
}

// The first collision tile of the cell over every tile-and-actor layer, in list order.
Tile* collisionTileInAnyLayer(int row, int col) {
  Engine* e = game();
  if (!e) return nullptr;
  // A tile without collision does not end the search: if the first layer holds a purely visual
  // tile in the cell, a collision tile in the next layer is still found.
  for (const auto& layer : e->tables.interactiveLayers)
    if (layer && layer->tiles)
      if (Tile* t = layer->tiles->getTileAt(row, col); t && t->collisionID != -1) return t;
  return nullptr;
}

// Takes away the collision of the tile in the cell: its dynamic tile, or its solid grid cell.
void removeCollision(Layer& layer, const Tile& tile, int row, int col) {
  // A collisionID of -1 means the tile brought no collision, so there is nothing to undo.
  if (tile.collisionID == -1) return;
  Engine* e = game();
  if (!Engine::NO_PHYSICS) {
    // The map is created by the first createDynamicTile, so before that it can be missing.
    if (!e || !e->tables.dynamicTiles) return;
    // The key is text and must match the one createDynamicTile stored. The column gives x and the
    // row gives y: column 3, row 2 of 32 x 32 tiles on layer 5 is looked up as x 96, y 64, layer
    // 5.
    rt::Value key(ScriptTiles::dynamicTileKey(static_cast<double>(col) * tileWidth(),
                                              static_cast<double>(row) * tileHeight(), layer.ID));
    // The actor is fetched before its entry is removed, because the entry is what leads from the
    // cell to the actor.
    if (ActorPtr actor = e->tables.dynamicTiles->get(key).as<Actor>()) e->removeActor(actor);
    e->tables.dynamicTiles->remove(key);
  } else {
    // setSolid takes the column first, the reverse of getTileAt and setTileAt. Callers have
    // already checked that layer.tiles is not null.
    layer.tiles->setSolid(col, row, false);
  }
}

// A copy of the collision shape drawn for 32 x 32 tiles, scaled to the scene's tiles; null when there is none.
std::shared_ptr<b2PolygonShape> tileShape(int collisionID) {
  const auto& shapes = GameModel::get().shapes;
  auto it = shapes.find(collisionID);
  if (it == shapes.end() || !it->second) return nullptr;
  auto shape = std::make_shared<b2PolygonShape>();
  const b2PolygonShape& stored = *it->second;
  // The vertices are copied because the stored shape is shared by every tile with this collisionID
  // and must stay unscaled.
  std::vector<b2Vec2> points(stored.m_vertices, stored.m_vertices + stored.m_count);
  // 0.03125 is 1/32, so a scene with tiles 64 wide and 32 high stretches x by 2 and leaves y
  // alone.
  const float sx = static_cast<float>(tileWidth() * 0.03125), sy = static_cast<float>(tileHeight() * 0.03125);
  for (b2Vec2& p : points) p.Set(p.x * sx, p.y * sy);
  // Box2D polygons need at least three points, and Set must not be called with fewer.
  if (points.size() < 3) return nullptr;
  // Set also computes the normals and the centroid, which scaling the vertices in place would
  // leave stale.
  shape->Set(points.data(), static_cast<int32>(points.size()));
  return shape;
}

}  // namespace

std::string ScriptTiles::dynamicTileKey(double x, double y, int layerID) {
  return "ID-" + rt::formatNumber(x) + "-" + rt::formatNumber(y) + "-" + std::to_string(layerID);
}

std::shared_ptr<TileLayer> ScriptTiles::getTileLayerAt(int refType, const std::string& ref) {
  auto layer = tileLayer(refType, ref);
  return layer ? layer->tiles : nullptr;
}

int ScriptTiles::getTilesetIDByName(const std::string& name) {
  // A resource of that name but of another kind fails the cast and also gives -1.
  auto tileset = std::dynamic_pointer_cast<Tileset>(Data::get().getResourceByName(name));
  return tileset ? tileset->ID : -1;
}

int ScriptTiles::getTilePosition(const rt::Value& axis, const rt::Value& value) {
  // Only the number 0 selects columns; a null or text axis falls to rows.
  const bool columns = axis.isNumber() && axis.toFloat() == 0;
  const int size = columns ? tileWidth() : tileHeight();
  const double v = value.isNull() ? 0 : value.toFloat();
  // Without a scene the size is 0, and this return avoids the division.
  if (size == 0 || !std::isfinite(v)) return 0;
  // Floor, unlike the truncation in cellIndex, keeps pixels left of or above the origin out of
  // cell 0: with size 32, pixel 40 gives 1 and pixel -1 gives -1. The clamp keeps the cast defined
  // for huge values.
  return static_cast<int>(std::clamp(std::floor(v / size), -2147483648.0, 2147483647.0));
}

// ---- reading a cell ----

Tile* ScriptTiles::getTileAt(double row, double col, int refType, const std::string& ref) {
  auto tiles = getTileLayerAt(refType, ref);
  return tiles ? tiles->getTileAt(cellIndex(row), cellIndex(col)) : nullptr;
}

bool ScriptTiles::tileExistsAt(double row, double col, int refType, const std::string& ref) {
  return getTileAt(row, col, refType, ref) != nullptr;
}

bool ScriptTiles::tileCollisionAt(double row, double col, int refType, const std::string& ref) {
  if (refType == 0) {
    // With refType 0, a ref such as "-1" searches every layer; a ref that is not a negative number
    // goes on to the ordinary lookup below.
    if (auto n = rt::parseLeadingInt(ref); n && *n < 0) return collisionTileInAnyLayer(cellIndex(row), cellIndex(col));
  }
  Tile* t = getTileAt(row, col, refType, ref);
  return t && t->collisionID != -1;
}

int ScriptTiles::getTileIDAt(double row, double col, int refType, const std::string& ref) {
  Tile* t = getTileAt(row, col, refType, ref);
  return t ? t->tileID : -1;
}

int ScriptTiles::getTileColIDAt(double row, double col, int refType, const std::string& ref) {
  Tile* t = getTileAt(row, col, refType, ref);
  return t ? t->collisionID : -1;
}

std::string ScriptTiles::getTileDataAt(double row, double col, int refType, const std::string& ref) {
  Tile* t = getTileAt(row, col, refType, ref);
  return t ? t->metadata : std::string();
}

int ScriptTiles::getTilesetIDAt(double row, double col, int refType, const std::string& ref) {
  Tile* t = getTileAt(row, col, refType, ref);
  return t && t->parent ? t->parent->ID : -1;
}

// ---- changing cells ----

void ScriptTiles::setTileAt(double rowArg, double colArg, int refType, const std::string& ref, double tilesetArg,
                            double tileArg) {
  const int row = cellIndex(rowArg), col = cellIndex(colArg);
  auto layer = tileLayer(refType, ref);
  Engine* e = game();
  if (!layer || !layer->tiles || !e) return;
  const int tilesetID = cellIndex(tilesetArg), tileID = cellIndex(tileArg);
  // The tileset is checked before the cell is touched, so a wrong id leaves both the old tile and
  // its collision in place.
  auto tileset = std::dynamic_pointer_cast<Tileset>(Data::get().getResource(tilesetID));
  if (!tileset) {
    rt::trace("setTileAt: no tileset " + std::to_string(tilesetID));
    return;
  }
  // Null for an id outside the tileset; the steps below then only clear the cell.
  Tile* tile = tileset->tileAt(tileID);
  // The cell's old collision goes with its tile, so that the collision always matches the tile map.
  if (Tile* old = layer->tiles->getTileAt(row, col)) removeCollision(*layer, *old, row, col);
  layer->tiles->setTileAt(row, col, tile);
  if (tile) {
    // Only a tile with pixels and more than one frame duration is animated. The search compares
    // object identity, so a Tile shown in many cells is listed once.
    if (tile->pixels && tile->durations.size() > 1 &&
        std::find_if(e->tables.animatedTiles.begin(), e->tables.animatedTiles.end(),
                     [tile](const TilePtr& t) { return t.get() == tile; }) == e->tables.animatedTiles.end())
      e->tables.animatedTiles.push_back(std::static_pointer_cast<Tile>(tile->shared_from_this()));
    // A cell outside the grid gets no collision, which would otherwise stand where no tile can be.
    if (tile->collisionID != -1 && layer->tiles->inside(row, col)) {
      if (Engine::NO_PHYSICS) {
        layer->tiles->setSolid(col, row, true);
      } else if (auto shape = tileShape(tile->collisionID)) {
        // The position is converted to physics units for the actor, while width and height are
        // passed on in pixels.
        const double x = static_cast<double>(col) * tileWidth(), y = static_cast<double>(row) * tileHeight();
        createDynamicTile(shape, Engine::toPhysicalUnits(x), Engine::toPhysicalUnits(y), layer->ID, tileWidth(),
                          tileHeight());
      } else {
        rt::trace("setTileAt: no collision shape " + std::to_string(tile->collisionID));
      }
    }
  }
  // Set for an emptied cell too, not just for a newly placed tile.
  e->tileUpdated = true;
}

void ScriptTiles::removeTileAt(double rowArg, double colArg, int refType, const std::string& ref) {
  const int row = cellIndex(rowArg), col = cellIndex(colArg);
  auto layer = tileLayer(refType, ref);
  Engine* e = game();
  if (!layer || !layer->tiles || !e) return;
  Tile* tile = layer->tiles->getTileAt(row, col);
  // An already empty cell returns here, leaving tileUpdated as it was.
  if (!tile) return;
  // Needs the tile's collisionID, so it runs while the tile is still in the cell.
  removeCollision(*layer, *tile, row, col);
  layer->tiles->setTileAt(row, col, nullptr);
  e->tileUpdated = true;
}

void ScriptTiles::createDynamicTile(const std::shared_ptr<b2Shape>& shape, double x, double y, int layerID,
                                    double width, double height) {
  Engine* e = game();
  if (!e) return;
  ActorArgs a;
  a.engine = e;
  a.ID = Utils::INTEGER_MAX;
  a.groupID = GameModel::TERRAIN_ID;
  a.x = x;
  a.y = y;
  a.layerID = layerID;
  a.width = width;
  a.height = height;
  a.isStationary = true;
  a.shape = shape;
  a.typeID = -1;
  a.autoScale = false;
  auto actor = Actor::create(a);
  // Without an actor nothing is registered, and an older body at this position stays.
  if (!actor) return;
  if (actor->view) {
    actor->view->setName("Terrain");
    actor->view->setVisible(false);
  }
  e->moveActorToLayer(*actor, layerID);
  if (!e->tables.dynamicTiles) e->tables.dynamicTiles = rt::newMap();
  // Converted back to pixels because removeCollision builds its key from column and row times the
  // tile size; both must produce the same text or the body cannot be found again.
  rt::Value key(dynamicTileKey(Engine::toPixelUnits(x), Engine::toPixelUnits(y), layerID));
  // A tile placed twice in a cell leaves one body there, not two.
  if (ActorPtr old = e->tables.dynamicTiles->get(key).as<Actor>(); old && old != actor) e->removeActor(old);
  e->tables.dynamicTiles->set(key, actor->self());
}

// ---- collisions ----

Tile* ScriptTiles::getTileForCollision(const Collision* event, const CollisionPoint* point) {
  if (!event || !point || (!event->thisCollidedWithTile && !event->otherCollidedWithTile)) return nullptr;
  const int tw = tileWidth(), th = tileHeight();
  if (tw == 0 || th == 0) return nullptr;
  // Scales to pixels and rounds to the nearest whole number, halves upward. Normals pass through
  // it too, so a component that rounds to 0 counts as no direction: at a scale of 10, -0.04
  // becomes 0.
  auto whole = [](double v) { return static_cast<long long>(std::floor(v * Engine::physicsScale + 0.5)); };
  long long nx = whole(point->normalX), ny = whole(point->normalY);
  long long px = whole(point->x), py = whole(point->y);
  // The normal is reversed when this side is the tile, also if both sides are, so the border tests
  // below read one direction convention.
  if (event->thisCollidedWithTile) {
    nx = -nx;
    ny = -ny;
  }
  // A point exactly on a border would floor into the cell to the right or below. With tiles 32
  // wide, px 64 gives column 2, but a negative nx moves it to 63 and so to column 1.
  if (nx < 0 && px % tw == 0) px -= 1;
  if (ny < 0 && py % th == 0) py -= 1;
  const int col = getTilePosition(0, static_cast<double>(px));
  const int row = getTilePosition(1, static_cast<double>(py));
  // The event's own layer is not consulted: the first layer in list order with a collision tile in
  // this cell wins.
  return collisionTileInAnyLayer(row, col);
}

std::string ScriptTiles::getTileDataForCollision(const Collision* event, const CollisionPoint* point) {
  Tile* t = getTileForCollision(event, point);
  return t ? t->metadata : std::string();
}

// ---- by name ----

namespace {
// Gives the script shared ownership in place of a raw pointer; the tile must already be held by a
// shared_ptr, or shared_from_this throws.
rt::Value tileValue(Tile* t) { return t ? rt::Value(t->shared_from_this()) : rt::Value(); }
}  // namespace

// Each entry wraps an operation in a lambda with the argument types a script call is converted to.
// addStatic emplaces, so a name already in the table keeps its earlier function.
void ScriptTiles::addStatics(StaticTable& t) {
  using V = rt::Value;
  using CollisionRef = std::shared_ptr<Collision>;
  using PointRef = std::shared_ptr<CollisionPoint>;
  addStatic(t, "getTileLayerAt", rt::fn([](int type, std::string ref) { return getTileLayerAt(type, ref); }));
  addStatic(t, "getTilesetIDByName", rt::fn([](std::string n) { return getTilesetIDByName(n); }));
  addStatic(t, "getTilePosition", rt::fn([](V axis, V value) { return getTilePosition(axis, value); }));
  addStatic(t, "getTileAt", rt::fn([](double r, double c, int type, std::string ref) {
              return tileValue(getTileAt(r, c, type, ref));
            }));
  addStatic(t, "tileExistsAt",
            rt::fn([](double r, double c, int type, std::string ref) { return tileExistsAt(r, c, type, ref); }));
  addStatic(t, "tileCollisionAt",
            rt::fn([](double r, double c, int type, std::string ref) { return tileCollisionAt(r, c, type, ref); }));
  addStatic(t, "getTileIDAt",
            rt::fn([](double r, double c, int type, std::string ref) { return getTileIDAt(r, c, type, ref); }));
  addStatic(t, "getTileColIDAt",
            rt::fn([](double r, double c, int type, std::string ref) { return getTileColIDAt(r, c, type, ref); }));
  addStatic(t, "getTileDataAt",
            rt::fn([](double r, double c, int type, std::string ref) { return getTileDataAt(r, c, type, ref); }));
  addStatic(t, "getTilesetIDAt",
            rt::fn([](double r, double c, int type, std::string ref) { return getTilesetIDAt(r, c, type, ref); }));
  addStatic(t, "setTileAt", rt::fn([](double r, double c, int type, std::string ref, double set, double tile) {
              setTileAt(r, c, type, ref, set, tile);
            }));
  addStatic(t, "removeTileAt",
            rt::fn([](double r, double c, int type, std::string ref) { removeTileAt(r, c, type, ref); }));
  // The by-value references keep both objects alive during the call; a null one arrives as a null
  // pointer and yields null.
  addStatic(t, "getTileForCollision",
            rt::fn([](CollisionRef e, PointRef p) { return tileValue(getTileForCollision(e.get(), p.get())); }));
  addStatic(t, "getTileDataForCollision",
            rt::fn([](CollisionRef e, PointRef p) { return getTileDataForCollision(e.get(), p.get()); }));
}

}  // namespace orlinth
