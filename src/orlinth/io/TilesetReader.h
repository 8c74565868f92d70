#pragma once
#include "orlinth/io/AbstractReader.h"
#include "orlinth/models/scene/Tile.h"
#include "orlinth/models/scene/Tileset.h"

namespace orlinth {

// TilesetReader: reads the "tileset" elements of resources.xml into tilesets with their tiles.
class TilesetReader : public AbstractReader {
public:
  bool accepts(const std::string& type) const override { return type == "tileset"; }
  ResourcePtr read(int ID, int atlasID, const std::string& type, const std::string& name,
                   const pugi::xml_node& xml) override;
  TilePtr readTile(const pugi::xml_node& xml, Tileset& tileset);
};

}  // namespace orlinth
