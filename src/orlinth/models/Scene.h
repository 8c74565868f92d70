#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <box2d/b2_shape.h>
#include <pugixml.hpp>

#include "orlinth/models/Background.h"
#include "orlinth/models/scene/ActorInstance.h"
#include "orlinth/models/scene/SceneShapes.h"
#include "orlinth/models/scene/Tile.h"
#include "orlinth/models/scene/TileLayer.h"
#include "orlinth/models/scene/layers/RegularLayer.h"
#include "runtime/IntHashTable.h"
#include "runtime/Registry.h"
#include "runtime/Value.h"

namespace orlinth {

// A scene file that is missing, damaged or inconsistent; the text names the file and what is wrong.
class SceneFileError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// Big-endian reading over the bytes of a tile-layer file; reading past the end throws SceneFileError.
class SceneBytes {
public:
  SceneBytes(const std::vector<uint8_t>& bytes, std::string fileName) : bytes_(bytes), file_(std::move(fileName)) {}
  int32_t readInt();
  int16_t readShort();
  size_t position() const { return pos_; }
  size_t length() const { return bytes_.size(); }
  const std::string& fileName() const { return file_; }

private:
  void need(size_t n);
  const std::vector<uint8_t>& bytes_;
  std::string file_;
  size_t pos_ = 0;
};

using LayerTable = rt::IntHashTable<RegularLayerPtr>;
using TileLayerTable = rt::IntHashTable<TileLayerPtr>;

// The model of one scene: its header, layers with tiles and backgrounds, actor placements, regions, terrain, joints,
// behaviours and atlases, read from assets/data/scene-<id>.xml and .scn. The game model keeps one per scene for the
// whole run; `load` fills it on every visit and `unload` drops the large parts. The record owns what it read.
class Scene : public rt::Registered<Scene> {
public:
  static constexpr const char* CLASS_NAME = "com.orlinth.models.Scene";

  Scene(int ID, std::string name);

  // Reads both files and fills the record. Either the whole record is replaced or, on an error, nothing changes:
  // the error (SceneFileError) names the file and what is wrong.
  void load();
  // Reads both files into a new record without touching this one (the engine checks a scene before it leaves the
  // running one); `adopt` then takes the staged content over.
  std::shared_ptr<Scene> read() const;
  void adopt(Scene& staged);
  void unload();
  int getID() const { return ID; }

  // Element readers (called by load, in this order).
  std::shared_ptr<std::map<int, ActorInstancePtr>> readActors(const std::vector<pugi::xml_node>& list);
  ActorInstancePtr readActorInstance(const pugi::xml_node& e);
  std::shared_ptr<std::map<int, SceneJointDefPtr>> readJoints(const std::vector<pugi::xml_node>& list);
  SceneJointDefPtr readJoint(const pugi::xml_node& e);
  std::shared_ptr<std::map<int, RegionDefPtr>> readRegions(const std::vector<pugi::xml_node>& list);
  RegionDefPtr readRegion(const pugi::xml_node& e);
  std::shared_ptr<std::map<int, TerrainDefPtr>> readTerrainRegions(const std::vector<pugi::xml_node>& list);
  TerrainDefPtr readTerrainRegion(const pugi::xml_node& e);
  std::shared_ptr<std::vector<WireframePtr>> readWireframes(const std::vector<pugi::xml_node>& list);
  // One convex piece of a polygon region, vertices in pixels relative to the polygon.
  void addPolygonRegion(const std::vector<b2Vec2>& piece);
  void addPolygonTerrain(const std::vector<b2Vec2>& piece) { addPolygonRegion(piece); }
  std::shared_ptr<TileLayerTable> readRawLayers(const std::vector<uint8_t>* bytes, int numLayers,
                                               const std::string& fileName = "");
  TileLayerPtr readRawLayer(SceneBytes& bytes, int length);
  std::shared_ptr<LayerTable> readAllLayers(const std::vector<pugi::xml_node>& list, TileLayerTable& rawLayers);
  std::vector<int> readAtlases(const pugi::xml_node& e);

  int ID;
  std::string name;
  int sceneWidth = 0;
  int sceneHeight = 0;
  int tileWidth = 0;
  int tileHeight = 0;
  double gravityX = 0;
  double gravityY = 0;
  int eventID = 0;
  BackgroundPtr colorBackground;
  std::shared_ptr<LayerTable> layers;
  std::shared_ptr<std::map<int, ActorInstancePtr>> actors;
  rt::MapPtr behaviorValues;  // behaviour id text to BehaviorInstance
  std::vector<int> atlases;
  bool retainsAtlases = false;
  std::shared_ptr<std::vector<WireframePtr>> wireframes;
  std::shared_ptr<std::map<int, SceneJointDefPtr>> joints;
  std::shared_ptr<std::map<int, RegionDefPtr>> regions;
  std::shared_ptr<std::map<int, TerrainDefPtr>> terrainRegions;
  std::shared_ptr<std::vector<TilePtr>> animatedTiles;
  std::vector<std::shared_ptr<b2Shape>> shapeList;
  double currX = 0, currY = 0, currW = 0, currH = 0;

  std::string xmlPath() const { return "assets/data/scene-" + std::to_string(ID) + ".xml"; }
  std::string scnPath() const { return "assets/data/scene-" + std::to_string(ID) + ".scn"; }

  // Where the scene files come from: by default the program's asset registry. Tests may read elsewhere.
  struct FileSource {
    std::function<std::optional<std::string>(const std::string& id)> text;
    std::function<std::shared_ptr<std::vector<uint8_t>>(const std::string& id)> bytes;
  };
  static FileSource& files();

private:
  void readInto(Scene& out) const;
  std::string currentFile_;
};

using ScenePtr = std::shared_ptr<Scene>;

}  // namespace orlinth
