#pragma once
#include <memory>
#include <vector>

#include "orlinth/models/collision/Hitbox.h"

namespace orlinth {

// Grid: the solid and empty cells of one tile layer for the simple collision mode, mounted as the mask of the
// layer's terrain actor. Owns its cells. Cell positions are found with floor, so boxes left of or above the grid
// never reach into column or row 0.
class Grid : public Hitbox {
public:
  // Throws the text "Illegal Grid, sizes cannot be 0." when a size is 0.
  Grid(int width, int height, int tileWidth, int tileHeight, int x = 0, int y = 0);

  Kind kind() const override { return Kind::Grid; }

  void setTile(int column = 0, int row = 0, bool solid = true);
  void clearTile(int column = 0, int row = 0) { setTile(column, row, false); }
  bool checkTile(int column, int row) const { return column >= 0 && column < columns && row >= 0 && row < rows; }
  bool getTile(int column = 0, int row = 0) const;
  void setRect(int column = 0, int row = 0, int width = 1, int height = 1, bool solid = true);
  void clearRect(int column = 0, int row = 0, int width = 1, int height = 1) {
    setRect(column, row, width, height, false);
  }
  int get_tileWidth() const { return static_cast<int>(_tile.width); }
  int get_tileHeight() const { return static_cast<int>(_tile.height); }

  bool collideMask(Mask& other) override;
  bool collideHitbox(Hitbox& other) override;
  // No pixel test exists: traces a warning and answers false.
  bool collidePixelmask(Pixelmask& other);
  static void squareProjection(const platform::Point& axis, platform::Point& point);

  bool usePositions = false;
  int columns = 0;
  int rows = 0;
  std::vector<std::vector<bool>> data;  // [row][column]; a row grows when a cell is set

protected:
  std::optional<bool> check(Kind otherKind, Mask& other) override;

private:
  // Whether any cell under the box (scene pixels relative to the grid) is solid; the first one found, row by row.
  bool firstSolid(double x, double y, double w, double h, int& column, int& row) const;
  platform::Rectangle _tile;
};

using GridPtr = std::shared_ptr<Grid>;

}  // namespace orlinth
