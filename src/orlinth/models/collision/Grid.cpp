/*
 * Keeps a table of solid cells and answers collision tests by turning a box into a range of cells
 * and looking for a solid one. Cells are written through setTile and read through getTile, and
 * both refuse positions outside the grid. Mask::collide enters through check, which picks the test
 * for the other mask's kind; the mask and hitbox tests share firstSolid. The registration at the
 * end gives scripts the same methods with the same defaults.
 */
#include "orlinth/models/collision/Grid.h"

#include <cmath>

#include "orlinth/models/Actor.h"
#include "orlinth/models/GameModel.h"
#include "orlinth/models/collision/Masklist.h"
#include "orlinth/models/collision/Pixelmask.h"
#include "runtime/Registry.h"
#include "runtime/ScriptError.h"
#include "runtime/Trace.h"

namespace orlinth {

Grid::Grid(int width, int height, int tileWidth, int tileHeight, int x, int y) : Hitbox() {
  if (width == 0 || height == 0 || tileWidth == 0 || tileHeight == 0)
    throw rt::ScriptError("Illegal Grid, sizes cannot be 0.");
  // Part tiles are cut off: a width of 100 with tiles of 32 gives 3 columns, and the last 4 pixels
  // belong to no cell.
  columns = static_cast<int>(static_cast<double>(width) / tileWidth);
  rows = static_cast<int>(static_cast<double>(height) / tileHeight);
  _tile = platform::Rectangle(0, 0, tileWidth, tileHeight);
  _width = width;
  _height = height;
  _x = x;
  _y = y;
  // collideHitbox hands this group on to the box that hit the grid.
  groupID = GameModel::TERRAIN_ID;
  // Rows start empty and are widened by setTile. A negative size gives a negative count, which
  // must not reach assign as a huge unsigned one.
  data.assign(rows > 0 ? rows : 0, {});
}

// The kind guarantees the casts. Another Grid gets nullopt from both sides, so Mask::collide
// answers false for two grids; a Pixelmask gets a real false, which ends the search there.
std::optional<bool> Grid::check(Kind otherKind, Mask& other) {
  switch (otherKind) {
    case Kind::Mask: return collideMask(other);
    case Kind::Hitbox: return collideHitbox(static_cast<Hitbox&>(other));
    case Kind::Pixelmask: return collidePixelmask(static_cast<Pixelmask&>(other));
    case Kind::Masklist: return collideMasklist(static_cast<Masklist&>(other));
    default: return std::nullopt;
  }
}

void Grid::setTile(int column, int row, bool solid_) {
  if (!checkTile(column, row)) return;
  auto& r = data[row];
  // A row is only as long as its highest column written so far: setting column 5 in an empty row
  // makes it 6 long, with 0 to 4 empty.
  if (static_cast<int>(r.size()) <= column) r.resize(column + 1, false);
  r[column] = solid_;
}

bool Grid::getTile(int column, int row) const {
  if (!checkTile(column, row)) return false;
  const auto& r = data[row];
  // Columns past the end of a short row were not written yet and count as empty.
  return column < static_cast<int>(r.size()) && r[column];
}

// Cells outside the grid are dropped one by one in setTile, so column -1 with width 3 still sets
// columns 0 and 1.
void Grid::setRect(int column, int row, int width, int height, bool solid_) {
  if (width <= 0 || height <= 0) return;
  for (int yy = row; yy < row + height; ++yy)
    for (int xx = column; xx < column + width; ++xx) setTile(xx, yy, solid_);
}

// The - 1 makes the range end at the last pixel covered: with 32 pixel tiles, x 32 and w 32 give
// only column 1, while x 30 and w 4 give columns 0 to 1. The loops are clamped to the grid, and
// column and row are left unset when nothing is found.
bool Grid::firstSolid(double x, double y, double w, double h, int& column, int& row) const {
  const double tw = _tile.width, th = _tile.height;
  // floor: a box left of or above the grid gives negative cells, which hold nothing.
  const int c0 = static_cast<int>(std::floor(x / tw)), c1 = static_cast<int>(std::floor((x + w - 1) / tw));
  const int r0 = static_cast<int>(std::floor(y / th)), r1 = static_cast<int>(std::floor((y + h - 1) / th));
  for (int r = std::max(r0, 0); r <= r1 && r < rows; ++r)
    for (int c = std::max(c0, 0); c <= c1 && c < columns; ++c)
      if (getTile(c, r)) {
        column = c;
        row = r;
        return true;
      }
  return false;
}

bool Grid::collideMask(Mask& other) {
  const Actor* b = other.parent;
  if (!b || !parent) return false;
  int c, r;
  // Measures the other actor's whole collision box from this actor's corner; the cell found is not
  // kept.
  return firstSolid(b->colX - parent->colX, b->colY - parent->colY, b->cacheWidth, b->cacheHeight, c, r);
}

bool Grid::collideHitbox(Hitbox& other) {
  if (!other.parent) return false;
  int c, r;
  if (!firstSolid(other.left(), other.top(), other.get_width(), other.get_height(), c, r)) return false;
  lastBounds = platform::Rectangle(c * _tile.width, r * _tile.height, _tile.width, _tile.height);
  // Tells the other box which group it hit; a miss leaves this and lastBounds as they were.
  other.lastColID = groupID;
  return true;
}

bool Grid::collidePixelmask(Pixelmask&) {
  rt::trace("Pixelmasks will not work in targets other than flash due to hittest not being implemented in openfl.");
  return false;
}

// Orders the two components: an axis of (3, -2) gives the point (-2, 3).
void Grid::squareProjection(const platform::Point& axis, platform::Point& point) {
  point.x = std::min(axis.x, axis.y);
  point.y = std::max(axis.x, axis.y);
}

namespace {
// A null argument counts as left out, so a script can skip one and still pass a later one.
int intArg(rt::Args a, size_t i, int fallback) { return i < a.size() && !a[i].isNull() ? a[i].toInt() : fallback; }
bool boolArg(rt::Args a, size_t i, bool fallback) { return i < a.size() && !a[i].isNull() ? a[i].toBool() : fallback; }
}  // namespace

RT_REGISTER {
  // By name the optional arguments take their defaults when left out.
  rt::BoxedClassBuilder<Grid, Hitbox, Mask>("com.orlinth.models.collision.Grid", "com.orlinth.models.collision.Hitbox")
      .field("usePositions", &Grid::usePositions, "Bool")
      .field("columns", &Grid::columns, "Int")
      .field("rows", &Grid::rows, "Int")
      .property<int>("tileWidth", &Grid::get_tileWidth, nullptr)
      .property<int>("tileHeight", &Grid::get_tileHeight, nullptr)
      .rawMethod("setTile",
                 [](Grid& g, rt::Args a) {
                   // C++ default arguments do not apply here, so the fallbacks in these wrappers
                   // repeat those in Grid.h and must change with them.
                   g.setTile(intArg(a, 0, 0), intArg(a, 1, 0), boolArg(a, 2, true));
                   return rt::Value();
                 })
      .rawMethod("clearTile",
                 [](Grid& g, rt::Args a) {
                   g.clearTile(intArg(a, 0, 0), intArg(a, 1, 0));
                   return rt::Value();
                 })
      .method("checkTile", &Grid::checkTile)
      .rawMethod("getTile", [](Grid& g, rt::Args a) { return rt::Value(g.getTile(intArg(a, 0, 0), intArg(a, 1, 0))); })
      .rawMethod("setRect",
                 [](Grid& g, rt::Args a) {
                   g.setRect(intArg(a, 0, 0), intArg(a, 1, 0), intArg(a, 2, 1), intArg(a, 3, 1), boolArg(a, 4, true));
                   return rt::Value();
                 })
      .rawMethod("clearRect",
                 [](Grid& g, rt::Args a) {
                   g.clearRect(intArg(a, 0, 0), intArg(a, 1, 0), intArg(a, 2, 1), intArg(a, 3, 1));
                   return rt::Value();
                 })
      .method("get_tileWidth", &Grid::get_tileWidth)
      .method("get_tileHeight", &Grid::get_tileHeight);
}
}  // namespace orlinth
