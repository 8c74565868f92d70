/*
 * Builds a Tileset in a fixed order: the empty tileset first, because each tile is given its
 * address, then the tiles, placed in a list by id, and setupTilesheet last, once the list is full.
 * Autotile formats are looked up in the GameModel, so they must be loaded before the tilesets that
 * name them.
 */
#include "orlinth/io/TilesetReader.h"

#include "orlinth/io/Xml.h"
#include "orlinth/models/GameModel.h"
#include "runtime/DataLimits.h"

namespace orlinth {

ResourcePtr TilesetReader::read(int ID, int atlasID, const std::string&, const std::string& name,
                                const pugi::xml_node& xml) {
  int across = Xml::intAttr(xml, "across");
  int down = Xml::intAttr(xml, "down");
  int tw = Xml::intAttr(xml, "tw");
  int th = Xml::intAttr(xml, "th");
  auto tileset = std::make_shared<Tileset>(ID, atlasID, name, across, down, tw, th, std::vector<TilePtr>());
  for (const pugi::xml_node& child : Xml::elements(xml)) {
    // The id sets the length of the list below, hence the upper limit. Negative ids pass here and
    // are dropped after the tile is read.
    int id = Xml::intAttrWithin(child, "id", INT32_MIN, rt::limits::MAX_TILE_ID);
    TilePtr tile = readTile(child, *tileset);
    if (id < 0) continue;
    // The id is the index, so gaps stay null: ids 0 and 3 give four entries with 1 and 2 empty. A
    // repeated id replaces the earlier tile.
    if (static_cast<size_t>(id) >= tileset->tiles.size()) tileset->tiles.resize(id + 1);
    tileset->tiles[id] = tile;
  }
  tileset->setupTilesheet();
  return tileset;
}

TilePtr TilesetReader::readTile(const pugi::xml_node& xml, Tileset& tileset) {
  int tileID = Xml::intAttr(xml, "id");
  int collisionID = Xml::intAttr(xml, "collision");
  std::string metadata = Xml::attr(xml, "data");
  int frameIndex = Xml::intAttr(xml, "frames");
  std::vector<int> durations = Xml::readDurations(Xml::attr(xml, "durations"));
  AutotileFormatPtr format;
  if (Xml::has(xml, "autotile")) {
    const auto& formats = GameModel::get().autotileFormats;
    auto it = formats.find(Xml::intAttr(xml, "autotile"));
    // An unknown format id leaves the format null, just as a missing attribute does.
    if (it != formats.end()) format = it->second;
  }
  // Stays null when the attribute is absent. Otherwise the map serves as a set, each id being its
  // own value, and repeated ids collapse into one.
  std::shared_ptr<std::unordered_map<int, int>> mergeSet;
  if (Xml::has(xml, "autotileMerge")) {
    mergeSet = std::make_shared<std::unordered_map<int, int>>();
    for (const std::string& piece : Xml::split(Xml::attr(xml, "autotileMerge"), ',')) {
      int k = Xml::toInt(piece);
      (*mergeSet)[k] = k;
    }
  }
  return std::make_shared<Tile>(tileID, collisionID, metadata, frameIndex, std::move(durations), format, mergeSet,
                                &tileset);
}

}  // namespace orlinth
