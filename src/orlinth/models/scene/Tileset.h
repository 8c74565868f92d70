#pragma once
#include <array>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "orlinth/models/Resource.h"
#include "orlinth/models/scene/Tile.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Tilesheet.h"
#include "platform/geom/Rectangle.h"

namespace orlinth {

// An image resource cut into a grid of equal tiles: owns its tiles, its image and the bordered tile sheet that
// draws its plain tiles in batches. Images come and go with its atlas.
class Tileset : public Resource {
public:
  static constexpr const char* CLASS_NAME = "com.orlinth.models.scene.Tileset";

  Tileset(int ID, int atlasID, std::string name, int framesAcross, int framesDown, int tileWidth, int tileHeight,
          std::vector<TilePtr> tiles);

  const rt::ClassInfo* classInfo() const override;

  void loadGraphics() override;
  void unloadGraphics() override;
  // (Re)builds sheetMap, data and, when the image is loaded, the tile sheet.
  void setupTilesheet();
  // Source rectangle of the tile in the bordered sheet image (w, h in game pixels).
  platform::Rectangle getImageSourceForTile(int tileID, int width, int height) const;
  // The bordered copy of a tileset image: each cell widened by one repeated border pixel on every side.
  std::shared_ptr<platform::BitmapData> convertPixels(const platform::BitmapData& image) const;

  // The tile at that id, or null.
  Tile* tileAt(int tileID) const {
    return tileID >= 0 && tileID < static_cast<int>(tiles.size()) ? tiles[tileID].get() : nullptr;
  }
  std::string imageKey() const { return std::to_string(ID) + ".png"; }

  int framesAcross;
  int framesDown;
  int tileWidth;
  int tileHeight;
  std::vector<TilePtr> tiles;  // indexed by tile id; empty entries are null
  std::shared_ptr<platform::BitmapData> pixels;
  std::shared_ptr<platform::Tilesheet> tilesheet;
  std::array<double, 3> data{0, 0, 0};  // drawing record [x, y, sheet index], filled per drawn tile
  std::unordered_map<int, int> sheetMap;

  static platform::Rectangle temp;
};

using TilesetPtr = std::shared_ptr<Tileset>;

}  // namespace orlinth
