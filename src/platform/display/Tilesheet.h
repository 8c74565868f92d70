#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"

namespace platform {

class BitmapData;
class Graphics;

// Rectangles cut from one bitmap, drawn in batches into a Graphics. Shares the bitmap.
// Each tile record in drawTiles' data is x, y, tile id, then [scale] with TILE_SCALE, [rotation, radians,
// clockwise on screen] with TILE_ROTATION, [red, green, blue multipliers] with TILE_RGB, [alpha] with TILE_ALPHA.
// A tile is placed by its centre point (the top-left corner unless addTileRect was given one).
class Tilesheet {
public:
  static constexpr int TILE_SCALE = 0x0001;
  static constexpr int TILE_ROTATION = 0x0002;
  static constexpr int TILE_RGB = 0x0004;
  static constexpr int TILE_ALPHA = 0x0008;
  static constexpr int TILE_TRANS_2x2 = 0x0010;  // a, b, c, d matrix after the id, instead of scale/rotation
  static constexpr int TILE_BLEND_NORMAL = 0x00000000;
  static constexpr int TILE_BLEND_ADD = 0x00010000;
  static constexpr int TILE_BLEND_MULTIPLY = 0x00020000;
  static constexpr int TILE_BLEND_SCREEN = 0x00040000;

  explicit Tilesheet(std::shared_ptr<BitmapData> image);
  static std::shared_ptr<Tilesheet> create(std::shared_ptr<BitmapData> image) {
    return std::make_shared<Tilesheet>(std::move(image));
  }

  // Adds a tile; the centre point is in pixels from the rectangle's top-left. Returns the tile's index.
  int addTileRect(const Rectangle& rect, std::optional<Point> centerPoint = std::nullopt);
  int tileCount() const { return static_cast<int>(tiles_.size()); }
  const Rectangle& getTileRect(int index) const { return tiles_.at(index).rect; }
  const std::shared_ptr<BitmapData>& image() const { return image_; }

  // Draws `count` tiles (all whole records of the data when negative) into the graphics.
  // Records with a tile id outside the sheet are skipped.
  void drawTiles(Graphics& graphics, const std::vector<double>& data, bool smooth = false, int flags = 0,
                 int count = -1) const;
  void drawTiles(Graphics& graphics, const double* data, size_t length, bool smooth = false, int flags = 0,
                 int count = -1) const;

private:
  struct Tile {
    Rectangle rect;
    Point center;
  };
  std::shared_ptr<BitmapData> image_;
  std::vector<Tile> tiles_;
};

using TilesheetPtr = std::shared_ptr<Tilesheet>;

}  // namespace platform
