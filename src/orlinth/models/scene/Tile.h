#pragma once
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/display/BitmapData.h"
#include "platform/display/Tilesheet.h"
#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"
#include "runtime/Object.h"
#include "orlinth/models/scene/AutotileFormat.h"

namespace orlinth {

class Tileset;
class Tile;
using TilePtr = std::shared_ptr<Tile>;

// One tile of a tileset: its id, collision shape id, metadata, cell in the tileset image, and for animated tiles and
// autotiles its own image, frame sheet and frame clock. Owned by its tileset; `parent` is a back pointer.
class Tile : public rt::Object {
public:
  static constexpr const char* CLASS_NAME = "com.orlinth.models.scene.Tile";

  Tile(int tileID, int collisionID, std::string metadata, int frameIndex, std::vector<int> durations,
       AutotileFormatPtr autotileFormat, std::shared_ptr<std::unordered_map<int, int>> autotileMergeSet,
       Tileset* parent);

  const rt::ClassInfo* classInfo() const override;

  // Advances the frame clock by whole milliseconds; at most one frame per call, the remainder carries over.
  void update(double elapsed);
  // Source rectangle of frame currFrame in the tile's own image (w, h in game pixels).
  platform::Rectangle getSource(int width, int height) const;
  void loadGraphics();
  void unloadGraphics();
  // Takes the image as this tile's strip and builds `data`, one rectangle per frame.
  void loadAnimationPixels(std::shared_ptr<platform::BitmapData> image);
  // One composed strip per piece of the format.
  std::vector<std::shared_ptr<platform::BitmapData>> createAutotileAnimations(
      const platform::BitmapData& image, const AutotileFormat& format);
  // The shared scratch rectangle placed on the quarter cell the point names (valid until the next use).
  platform::Rectangle& sourceRect(const platform::Point& point, int xOffset);

  int tileID;
  int collisionID;
  std::string metadata;
  int frameIndex;
  Tileset* parent;
  AutotileFormatPtr autotileFormat;
  std::vector<TilePtr> autotiles;  // empty for a tile that is not an autotile (see hasPieces)
  std::shared_ptr<std::unordered_map<int, int>> autotileMergeSet;
  std::shared_ptr<platform::BitmapData> pixels;
  std::vector<int> durations;
  int currFrame = 0;
  int currTime = 0;
  bool updateSource = false;
  std::shared_ptr<platform::Tilesheet> data;

  bool hasPieces() const { return autotileFormat != nullptr; }
  // Cache key of the tile's own image: parent id + "-" + tile id + ".png".
  std::string imageKey() const;

  static platform::Rectangle rect;

private:
  bool isPiece_ = false;
};

}  // namespace orlinth
