/*
 * Reads a scene from its XML file and its binary tile-layer file, checks it and fills a Scene
 * record. load() lets read() build a staging record through readInto(), and adopt() then takes the
 * result over. The order inside readInto() counts: sizes come first because the tile grids are
 * derived from them, and the raw tile blocks come before the layer elements that pick them up by
 * id. Damaged files end in a SceneFileError, while lesser defects, such as an actor of an
 * undefined type, are traced and then repaired or left out.
 */
#include "orlinth/models/Scene.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "orlinth/Data.h"
#include "orlinth/Engine.h"
#include "orlinth/behavior/Attribute.h"
#include "orlinth/behavior/Behavior.h"
#include "orlinth/behavior/BehaviorInstance.h"
#include "orlinth/graphics/BlendModes.h"
#include "orlinth/io/ActorTypeReader.h"
#include "orlinth/io/BackgroundReader.h"
#include "orlinth/io/SpriteReader.h"
#include "orlinth/io/Xml.h"
#include "orlinth/models/GameModel.h"
#include "orlinth/models/actor/ActorType.h"
#include "orlinth/models/background/ColorBackground.h"
#include "orlinth/models/scene/Layer.h"
#include "orlinth/models/scene/SceneAssets.h"
#include "orlinth/models/scene/Tileset.h"
#include "orlinth/models/scene/layers/BackgroundLayer.h"
#include "platform/Assets.h"
#include "runtime/DataLimits.h"
#include "runtime/Trace.h"

namespace orlinth {

// ---- bytes ----

void SceneBytes::need(size_t n) {
  // The check runs before pos_ moves, so a failed read leaves the position as it was. In a 10-byte
  // file at position 8, readInt needs 12 bytes and throws.
  if (pos_ + n > bytes_.size())
    throw SceneFileError(file_ + ": the file ends at byte " + std::to_string(bytes_.size()) + " where " +
                         std::to_string(pos_ + n) + " bytes were expected");
}

int32_t SceneBytes::readInt() {
  need(4);
  const uint8_t* p = bytes_.data() + pos_;
  pos_ += 4;
  // Each byte is widened to unsigned before its shift, so a high first byte cannot overflow a
  // signed int. The bytes FF FF FF FE give -2.
  return static_cast<int32_t>((uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3]);
}

int16_t SceneBytes::readShort() {
  need(2);
  const uint8_t* p = bytes_.data() + pos_;
  pos_ += 2;
  // The cast restores the sign: FF FF gives -1, which readRawLayer takes as "no tileset" in the
  // tileset field.
  return static_cast<int16_t>((uint16_t(p[0]) << 8) | p[1]);
}

// ---- record ----

Scene::Scene(int ID_, std::string name_) : ID(ID_), name(std::move(name_)) {}

// The source is built on the first call and returned by reference, so functions assigned to it
// serve every later read.
Scene::FileSource& Scene::files() {
  static FileSource source{
      [](const std::string& id) { return platform::Assets::getText(id); },
      [](const std::string& id) -> std::shared_ptr<std::vector<uint8_t>> { return platform::Assets::getBytes(id); }};
  return source;
}

// An exception from read() leaves before adopt() runs, which is what keeps this record unchanged
// on an error.
void Scene::load() {
  auto staged = read();
  adopt(*staged);
}

// eventID and colorBackground are copied in first because the file need not set them: without an
// event id or a background element the staged record keeps these values, and adopt() writes them
// back.
std::shared_ptr<Scene> Scene::read() const {
  auto out = std::make_shared<Scene>(ID, name);
  out->eventID = eventID;
  out->colorBackground = colorBackground;
  readInto(*out);
  return out;
}

// Pointers are shared with the staging record, not deep-copied. A field added to Scene and filled
// by readInto() must be added here too, or load() loses it. ID and name are left alone, since
// read() made the staging record with the same ones.
void Scene::adopt(Scene& s) {
  sceneWidth = s.sceneWidth;
  sceneHeight = s.sceneHeight;
  tileWidth = s.tileWidth;
  tileHeight = s.tileHeight;
  gravityX = s.gravityX;
  gravityY = s.gravityY;
  eventID = s.eventID;
  colorBackground = s.colorBackground;
  layers = s.layers;
  actors = s.actors;
  behaviorValues = s.behaviorValues;
  atlases = s.atlases;
  retainsAtlases = s.retainsAtlases;
  wireframes = s.wireframes;
  joints = s.joints;
  regions = s.regions;
  terrainRegions = s.terrainRegions;
  animatedTiles = s.animatedTiles;
  shapeList = s.shapeList;
  currX = s.currX;
  currY = s.currY;
  currW = s.currW;
  currH = s.currH;
  // The tile layers were built for the staging record; they belong to this one now.
  if (layers)
    for (auto& layer : layers->values())
      if (auto* l = dynamic_cast<Layer*>(layer.get())) l->tiles->scene = this;
}

// Resets only this record's references, so objects also held elsewhere live on. The sizes,
// gravity, eventID, atlases and shapeList keep their values. Afterwards the pointers are null
// until the next adopt(), so they must not be followed in between.
void Scene::unload() {
  colorBackground = nullptr;
  actors = nullptr;
  behaviorValues = nullptr;
  layers = nullptr;
  wireframes = nullptr;
  joints = nullptr;
  regions = nullptr;
  terrainRegions = nullptr;
  animatedTiles = nullptr;
}

namespace {

// A behaviour that the game data does not define cannot run: the scene that names one is refused, naming its file.
// (With no behaviours loaded at all, as in tests of the scene files alone, nothing is checked.)
void checkBehaviorIds(const std::string& xmlFile, const rt::MapPtr& values, const std::string& owner) {
  // values is null for an actor that is not customized, which has nothing to check.
  if (!values || !Data::instance || Data::get().behaviors.empty()) return;
  for (const auto& [key, value] : values->entries()) {
    auto bi = std::dynamic_pointer_cast<BehaviorInstance>(value.asObject());
    if (!bi) continue;
    auto behavior = Data::get().behaviors.find(bi->behaviorID);
    if (behavior == Data::get().behaviors.end() || !behavior->second)
      throw SceneFileError(xmlFile + ": " + owner + " has behaviour " + std::to_string(bi->behaviorID) +
                           ", which " + Data::BEHAVIORS_XML + " does not define");
    // A number value that holds no finite number is repaired to 0; a boolean that is neither "true" nor "false"
    // is dropped, so that the behaviour keeps its default.
    std::vector<rt::Value> repairs, dropped;
    for (const auto& [id, v] : bi->values->entries()) {
      AttributePtr attribute = behavior->second->attributes.get(id.toString());
      // A value whose id matches no attribute of the behaviour, or that is not text, is left as it
      // stands.
      if (!attribute || !v.isText()) continue;
      // At most 40 characters are quoted, to keep the trace line short when the value is long.
      const std::string given = "\"" + v.text().substr(0, 40) + "\"";
      if (attribute->type == "number" || attribute->type == "int") {
        if (std::isfinite(Xml::toFloat(v.text()))) continue;
        rt::trace(xmlFile + ": " + owner + " gives " + behavior->second->name + " the value " + given +
                  " for its number " + attribute->fieldName + ": 0 is used");
        repairs.push_back(id);
      } else if (attribute->type == "boolean" || attribute->type == "bool") {
        if (v.text() == "true" || v.text() == "false") continue;
        rt::trace(xmlFile + ": " + owner + " gives " + behavior->second->name + " the value " + given +
                  " for its boolean " + attribute->fieldName + ", neither true nor false: its default is used");
        dropped.push_back(id);
      }
    }
    // The changes are applied after the loop, so that the map is not altered while its entries are
    // being walked.
    for (const rt::Value& id : repairs) bi->values->set(id, rt::Value("0"));
    for (const rt::Value& id : dropped) bi->values->remove(id);
  }
}

}  // namespace

// Writes only to out; from this record it needs just the ID, for the two paths. When it throws,
// out is half filled and must be dropped, as read() does by letting the exception pass.
void Scene::readInto(Scene& out) const {
  const std::string xmlFile = xmlPath();
  // A source without a text function counts as a missing file.
  std::optional<std::string> text = files().text ? files().text(xmlFile) : std::nullopt;
  if (!text || text->empty()) throw SceneFileError(xmlFile + ": the scene file is missing or empty");
  pugi::xml_document doc;
  pugi::xml_parse_result parsed = doc.load_buffer(text->data(), text->size());
  if (!parsed)
    throw SceneFileError(xmlFile + ": not well-formed XML at byte " + std::to_string(parsed.offset) + ": " +
                         parsed.description());
  pugi::xml_node root = doc.document_element();
  if (!root) throw SceneFileError(xmlFile + ": the file holds no element");
  // Kept for the messages of the element readers. readRawLayers switches it to the .scn file while
  // it reads that one.
  out.currentFile_ = xmlFile;
  Xml::FileScope scope(xmlFile);
  try {
    const int depth = Xml::intAttr(root, "depth");
    out.sceneWidth = Xml::intAttr(root, "width");
    out.sceneHeight = Xml::intAttr(root, "height");
    out.tileWidth = Xml::intAttr(root, "tilew");
    out.tileHeight = Xml::intAttr(root, "tileh");
    out.gravityX = Xml::floatAttr(root, "gravx");
    out.gravityY = Xml::floatAttr(root, "gravy");
    // Must come before the divisions below, which would divide by zero for a tile size of 0.
    if (out.tileWidth <= 0 || out.tileHeight <= 0)
      throw SceneFileError(xmlFile + ": the tile size " + std::to_string(out.tileWidth) + " x " +
                           std::to_string(out.tileHeight) + " is not positive");
    if (out.sceneWidth <= 0 || out.sceneHeight <= 0)
      throw SceneFileError(xmlFile + ": the scene size " + std::to_string(out.sceneWidth) + " x " +
                           std::to_string(out.sceneHeight) + " is not positive");
    // Whole tiles only: a width of 650 with tiles of 32 gives 20 columns and drops the remaining
    // 10 pixels. The counts are 64-bit so that the product of columns, rows and layers below is
    // computed in 64 bits.
    const int64_t columns = out.sceneWidth / out.tileWidth, rows = out.sceneHeight / out.tileHeight;
    Xml::checkWithin(columns, 0, rt::limits::MAX_SCENE_COLUMNS, "the number of tile columns");
    Xml::checkWithin(rows, 0, rt::limits::MAX_SCENE_ROWS, "the number of tile rows");
    // A negative depth passes here and is treated as no tile layers by the code below.
    Xml::checkWithin(depth, INT32_MIN, rt::limits::MAX_TILE_LAYERS, "the number of tile layers");
    const std::vector<pugi::xml_node> layerList = Xml::elements(root.child("layers"));
    // An upper bound, since a "layer" element without a block in the .scn file gets a tile layer
    // of its own. Depth 3 with three such elements counts as 6 even if they match up, which is why
    // the next limit is doubled.
    const int64_t tileLayers =
        std::max(depth, 0) + std::count_if(layerList.begin(), layerList.end(), [](const pugi::xml_node& l) {
          return std::string_view(l.name()) == "layer";
        });
    Xml::checkWithin(tileLayers, 0, 2 * rt::limits::MAX_TILE_LAYERS, "the number of tile layers");
    Xml::checkWithin(columns * rows * tileLayers, 0, rt::limits::MAX_SCENE_TILES, "the number of tiles of all layers");
    // Has to exist before readRawLayers, which appends to it.
    out.animatedTiles = std::make_shared<std::vector<TilePtr>>();
    out.actors = out.readActors(Xml::elements(Xml::child(root, "actors")));
    out.behaviorValues = ActorTypeReader::readBehaviors(Xml::child(root, "snippets"));
    // The event behaviour joins the scene's behaviours under its id text, with no values of its
    // own. "12" sets eventID to 12 and adds the entry "12"; "-1" sets eventID but adds nothing; an
    // empty or absent attribute keeps the eventID copied in by read().
    if (Xml::has(root, "eventsnippetid")) {
      const std::string eventText = Xml::attr(root, "eventsnippetid");
      if (!eventText.empty()) {
        out.eventID = Xml::toInt(eventText);
        if (out.eventID >= 0)
          out.behaviorValues->set(rt::Value(eventText),
                                  rt::Value(std::make_shared<BehaviorInstance>(out.eventID, rt::newMap())));
      }
    }
    // Runs after the event behaviour was added, so that one is checked as well.
    checkBehaviorIds(xmlFile, out.behaviorValues, "the scene");
    for (const auto& [aid, instance] : *out.actors)
      if (instance) checkBehaviorIds(xmlFile, instance->behaviorValues, "actor " + std::to_string(aid));
    out.joints = out.readJoints(Xml::elements(Xml::child(root, "joints")));
    out.regions = out.readRegions(Xml::elements(Xml::child(root, "regions")));
    out.terrainRegions = out.readTerrainRegions(Xml::elements(Xml::child(root, "terrainRegions")));
    out.wireframes = out.readWireframes(Xml::elements(Xml::child(root, "terrain")));
    const std::string scnFile = scnPath();
    std::shared_ptr<std::vector<uint8_t>> bytes;
    // The .scn file is asked for only when the header announces tile layers; a scene without any
    // can do without the file.
    if (depth > 0) {
      bytes = files().bytes ? files().bytes(scnFile) : nullptr;
      if (!bytes)
        throw SceneFileError(scnFile + ": the tile-layer file is missing, while " + xmlFile + " announces " +
                             std::to_string(depth) + " tile layers");
    }
    // The blocks are read first because readAllLayers looks up each layer's tiles in this table.
    auto raw = out.readRawLayers(bytes.get(), depth, scnFile);
    // Back to the XML file, so that later errors do not name the .scn file.
    out.currentFile_ = xmlFile;
    out.layers = out.readAllLayers(Xml::elements(Xml::child(root, "layers")), *raw);
    // Needs the finished layer table. It only reports: the instance keeps its layerID.
    for (const auto& [aid, instance] : *out.actors)
      if (instance && !out.layers->has(instance->layerID))
        rt::trace(xmlFile + ": actor " + std::to_string(aid) + " is on layer " + std::to_string(instance->layerID) +
                  ", which the scene does not have: it goes on the default layer");
    // Without an "atlases" element the scene retains atlases, as with retainAtlases="true". In
    // both cases the list stays empty, so an empty list means "none named" only when
    // retainsAtlases is false.
    pugi::xml_node atlasesNode = root.child("atlases");
    if (atlasesNode) {
      out.retainsAtlases = Xml::attr(atlasesNode, "retainAtlases") == "true";
      out.atlases = out.retainsAtlases ? std::vector<int>{} : out.readAtlases(atlasesNode);
    } else {
      out.retainsAtlases = true;
      out.atlases.clear();
    }
  } catch (const SceneFileError&) {
    // Already names its file, so it passes unchanged. Other exceptions are wrapped below with the
    // file being read at that moment.
    throw;
  } catch (const std::exception& e) {
    throw SceneFileError(out.currentFile_ + ": " + e.what());
  }
}

// ---- actors ----

std::shared_ptr<std::map<int, ActorInstancePtr>> Scene::readActors(const std::vector<pugi::xml_node>& list) {
  auto out = std::make_shared<std::map<int, ActorInstancePtr>>();
  for (const auto& e : list) {
    ActorInstancePtr a = readActorInstance(e);
    // An actor that is left out does not occupy its id, so a later one with the same aid is still
    // accepted.
    if (!a) continue;
    const int aid = Xml::intAttr(e, "aid");
    if (out->count(aid)) throw SceneFileError(currentFile_ + ": the actor id " + std::to_string(aid) + " is used twice");
    (*out)[aid] = a;
  }
  return out;
}

namespace {

// An actor drawn more than this many times its size, either way, is no actor a scene means.
constexpr double kMaxActorScale = 1000;

}  // namespace

ActorInstancePtr Scene::readActorInstance(const pugi::xml_node& e) {
  const int elementID = Xml::intAttr(e, "aid");
  const int x = Xml::intAttr(e, "x");
  const int y = Xml::intAttr(e, "y");
  double scaleX = 1, scaleY = 1;
  // sy counts only together with sx: sx="2" alone gives 2 x 1, while sy="2" alone gives 1 x 1.
  if (Xml::has(e, "sx")) {
    scaleX = Xml::toFloat(Xml::attr(e, "sx"));
    if (Xml::has(e, "sy")) scaleY = Xml::toFloat(Xml::attr(e, "sy"));
  }
  const int layerID = Xml::intAttr(e, "z");
  const int angle = Xml::intAttr(e, "a");
  const int groupID = Xml::intAttr(e, "group");
  const int actorID = Xml::intAttr(e, "id");
  const bool isCustomized = Xml::boolAttr(e, "c");
  rt::MapPtr behaviorValues;
  if (isCustomized) behaviorValues = ActorTypeReader::readBehaviors(Xml::child(e, "snippets"));
  // Comes before the other scale checks, because a NaN compares false with everything and would
  // slip through them.
  if (!std::isfinite(scaleX) || !std::isfinite(scaleY)) {
    rt::trace(currentFile_ + ": actor " + std::to_string(elementID) + " has a scale that is not a number: 1 is used");
    scaleX = scaleY = 1;
  }
  // A zero on either axis resets both without a trace: 0 x 3 becomes 1 x 1. Negative scales are
  // kept, as the limit below looks at the absolute value.
  if (scaleX == 0 || scaleY == 0) scaleX = scaleY = 1;
  if (std::abs(scaleX) > kMaxActorScale || std::abs(scaleY) > kMaxActorScale) {
    rt::trace(currentFile_ + ": actor " + std::to_string(elementID) + " has a scale of " + rt::formatNumber(scaleX) +
              " x " + rt::formatNumber(scaleY) + ", beyond " + rt::formatNumber(kMaxActorScale) + ": 1 is used");
    scaleX = scaleY = 1;
  }
  // Converted to double first, since the absolute value of the smallest int does not fit in an
  // int.
  if (std::abs(static_cast<double>(x)) > rt::limits::MAX_SHAPE_SIZE ||
      std::abs(static_cast<double>(y)) > rt::limits::MAX_SHAPE_SIZE) {
    rt::trace(currentFile_ + ": actor " + std::to_string(elementID) + " stands at " + std::to_string(x) + ", " +
              std::to_string(y) + ", beyond " + rt::formatNumber(rt::limits::MAX_SHAPE_SIZE) + " pixels: it is left out");
    return nullptr;
  }
  if (!SceneAssets::resource(actorID)) {
    rt::trace(currentFile_ + ": actor " + std::to_string(elementID) + " is of actor type " + std::to_string(actorID) +
              ", which the game data does not define: it is left out");
    return nullptr;
  }
  auto instance = std::make_shared<ActorInstance>(elementID, x, y, scaleX, scaleY, layerID, angle, groupID, actorID,
                                                  behaviorValues, isCustomized);
  // The type's group wins over the element's "group" attribute, which stands only when the
  // instance has no actor type.
  if (instance->actorType) instance->groupID = instance->actorType->groupID;
  return instance;
}

// ---- joints ----

std::shared_ptr<std::map<int, SceneJointDefPtr>> Scene::readJoints(const std::vector<pugi::xml_node>& list) {
  // A joint of an unknown kind is skipped, and a repeated id replaces the earlier joint.
  auto out = std::make_shared<std::map<int, SceneJointDefPtr>>();
  for (const auto& e : list)
    if (auto j = readJoint(e)) (*out)[j->ID] = j;
  return out;
}

// The element's name selects the Box2D joint type and with it the attributes that are read; the
// ids of both actors are taken over without checking that the actors exist.
SceneJointDefPtr Scene::readJoint(const pugi::xml_node& e) {
  const std::string kind = e.name();
  auto j = std::make_shared<SceneJointDef>();
  j->ID = Xml::intAttr(e, "id");
  j->actor1 = Xml::intAttr(e, "a1");
  j->actor2 = Xml::intAttr(e, "a2");
  j->collideConnected = Xml::boolAttr(e, "collide");
  if (kind == "STICK_JOINT") {
    j->type = e_distanceJoint;
    j->dampingRatio = Xml::floatAttr(e, "damping");
    j->frequencyHz = Xml::floatAttr(e, "freq");
  } else if (kind == "HINGE_JOINT") {
    j->type = e_revoluteJoint;
    j->enableLimit = Xml::boolAttr(e, "limit");
    j->enableMotor = Xml::boolAttr(e, "motor");
    j->lower = Xml::floatAttr(e, "lower");
    j->upper = Xml::floatAttr(e, "upper");
    j->maxMotorTorque = Xml::floatAttr(e, "torque");
    j->motorSpeed = Xml::floatAttr(e, "speed");
  } else if (kind == "SLIDING_JOINT") {
    j->type = e_wheelJoint;  // the line joint: translation along an axis
    j->enableLimit = Xml::boolAttr(e, "limit");
    j->enableMotor = Xml::boolAttr(e, "motor");
    j->lower = Xml::floatAttr(e, "lower");
    j->upper = Xml::floatAttr(e, "upper");
    j->maxMotorForce = Xml::floatAttr(e, "force");
    j->motorSpeed = Xml::floatAttr(e, "speed");
    j->localAxisA.Set(static_cast<float>(Xml::floatAttr(e, "x")), static_cast<float>(Xml::floatAttr(e, "y")));
  } else {
    rt::trace("Error: unsuppported joint type: " + kind);
    return nullptr;
  }
  return j;
}

// ---- tile layers ----

std::shared_ptr<TileLayerTable> Scene::readRawLayers(const std::vector<uint8_t>* bytes, int numLayers,
                                                     const std::string& fileName) {
  // The file starts with one 4-byte length per layer, followed by the blocks in the same order. A
  // length covers the block's 8 header bytes and 8 bytes per run: the lengths 24 and 8 announce a
  // layer of two runs and one without runs.
  auto table = std::make_shared<TileLayerTable>();
  if (!bytes || numLayers <= 0) return table;
  currentFile_ = fileName;
  SceneBytes in(*bytes, fileName);
  std::vector<int> lengths;
  for (int i = 0; i < numLayers; ++i) lengths.push_back(in.readInt());
  for (size_t i = 0; i < lengths.size(); ++i) {
    const int length = lengths[i];
    // Both tests are needed: a length of 0 would pass the remainder test alone, because -8 is
    // divisible by 8.
    if (length < 8 || (length - 8) % 8 != 0)
      throw SceneFileError(fileName + ": layer block " + std::to_string(i) + " has the length " +
                           std::to_string(length) + ", which is not 8 + 8 x runs");
    TileLayerPtr layer = readRawLayer(in, length);
    if (table->has(layer->layerID))
      throw SceneFileError(fileName + ": the layer id " + std::to_string(layer->layerID) + " is used twice");
    table->set(layer->layerID, layer);
  }
  return table;
}

// The block holds the layer id, the z order and then runs that fill the cells row by row, wrapping
// at the right edge. With 3 columns, two runs of 2 cover columns 0 and 1 of row 0, then column 2
// of row 0 and column 0 of row 1. The caller must have checked the length.
TileLayerPtr Scene::readRawLayer(SceneBytes& in, int length) {
  const int numCols = sceneWidth / tileWidth;
  const int numRows = sceneHeight / tileHeight;
  const int layerID = in.readInt();
  const int zOrder = in.readInt();
  auto layer = std::make_shared<TileLayer>(layerID, zOrder, this, numCols, numRows);
  const int runs = (length - 8) / 8;
  layer->grid = std::make_shared<CollisionGrid>(sceneWidth, sceneHeight, tileWidth, tileHeight);
  int row = 0, column = 0;
  for (int r = 0; r < runs; ++r) {
    const int stored = in.readShort();
    const int tilesetID = in.readShort();
    const int tileID = in.readShort();
    const int count = in.readShort();
    Tileset* tileset = nullptr;
    // -1 marks a run of empty cells. Any other id must name a loaded tileset, or the scene is
    // refused.
    if (tilesetID != -1) {
      auto resource = SceneAssets::resource(tilesetID);
      tileset = dynamic_cast<Tileset*>(resource.get());
      if (!tileset)
        throw SceneFileError(in.fileName() + ": layer " + std::to_string(layerID) + " names tileset " +
                             std::to_string(tilesetID) + (resource ? ", which is not a tileset" : ", which does not exist"));
    }
    // A negative value is mapped to its complement, so the result is never negative: 5 stays 5, -1
    // gives 0 and -6 gives 5.
    const int autotile = stored >= 0 ? stored : -(stored + 1);
    Tile* tile = tileset ? tileset->tileAt(tileID) : nullptr;
    // A count of 0 or less places nothing and does not advance. Cells past the last row are
    // skipped, so surplus runs cannot write outside the grid.
    for (int k = 0; k < count; ++k) {
      // A scene narrower than one tile has rows of no cells.
      if (row < numRows && column < numCols) {
        if (tile) {
          layer->setTileAt(row, column, tile, false);
          layer->autotileData[row][column] = autotile;
          // Mind the argument order: the collision grid takes the column first, the tile layer the
          // row.
          if (tile->collisionID >= 0) layer->grid->setTile(column, row, true);
          // One Tile object serves many cells, so it is compared by address to enter the list only
          // once. More than one duration is what makes a tile animated here.
          if (tile->durations.size() > 1 &&
              std::none_of(animatedTiles->begin(), animatedTiles->end(),
                           [&](const TilePtr& t) { return t.get() == tile; }))
            animatedTiles->push_back(std::static_pointer_cast<Tile>(tile->shared_from_this()));
        } else {
          layer->setTileAt(row, column, nullptr, false);
        }
      }
      if (++column >= numCols) {
        ++row;
        column = 0;
      }
    }
  }
  return layer;
}

std::shared_ptr<LayerTable> Scene::readAllLayers(const std::vector<pugi::xml_node>& list, TileLayerTable& raw) {
  auto table = std::make_shared<LayerTable>();
  const int numCols = sceneWidth / tileWidth;
  const int numRows = sceneHeight / tileHeight;
  for (const auto& e : list) {
    const std::string kind = e.name();
    // Colour and gradient backgrounds get no entry in the layer table. If the scene has several,
    // the last one stands.
    if (kind == "color-bg" || kind == "grad-bg") {
      colorBackground = std::dynamic_pointer_cast<Background>(BackgroundReader().read(0, 0, kind, "", e));
      continue;
    }
    const int id = Xml::intAttr(e, "id");
    const std::string layerName = Xml::attr(e, "name");
    const int order = Xml::intAttr(e, "order");
    const double sfx = Xml::floatAttr(e, "scrollFactorX");
    const double sfy = Xml::floatAttr(e, "scrollFactorY");
    double opacity = Xml::floatAttr(e, "opacity") / 100;
    // The attribute is a percentage: 50 becomes 0.5, while 120 becomes 1.2, is reported as 120 per
    // cent and is cut to 1.
    if (opacity < 0 || opacity > 1) {
      Xml::repaired("layer " + std::to_string(id) + " has an opacity of " + rt::formatNumber(opacity * 100) +
                    " per cent: " + (opacity < 0 ? "0" : "100") + " is used");
      opacity = std::clamp(opacity, 0.0, 1.0);
    }
    const auto blend = BlendModes::get(Xml::attr(e, "blendMode"));
    RegularLayerPtr layer;
    if (kind == "layer") {
      TileLayerPtr tiles = raw.get(id);
      // No block for this id in the .scn file: the layer starts with a new tile layer. adopt()
      // relies on every Layer having one.
      if (!tiles) tiles = std::make_shared<TileLayer>(id, order, this, numCols, numRows);
      tiles->setName(layerName);
      layer = std::make_shared<Layer>(id, layerName, order, sfx, sfy, opacity, blend, tiles);
    } else if (kind == "background") {
      const int rid = Xml::intAttr(e, "rid");
      const bool custom = Xml::boolAttr(e, "customScrollFactor");
      layer = std::make_shared<BackgroundLayer>(id, layerName, order, sfx, sfy, opacity, blend, rid, custom);
    } else {
      // An element of another kind is skipped before the duplicate check, so it does not occupy
      // its id.
      continue;
    }
    // Tile layers and image backgrounds share one set of ids.
    if (table->has(id))
      throw SceneFileError(currentFile_ + ": the layer id " + std::to_string(id) + " is used twice");
    table->set(id, layer);
  }
  return table;
}

// Lists the atlases this scene names itself. Unknown ids are traced and skipped, and those marked
// allScenes are left out. "3,,5" gives 3 and 5 when both exist and neither is marked so.
std::vector<int> Scene::readAtlases(const pugi::xml_node& e) {
  std::vector<int> out;
  const std::string members = Xml::attr(e, "members");
  if (members.empty()) return out;
  const auto& atlases = GameModel::get().atlases;
  for (const std::string& item : Xml::split(members, ',')) {
    if (item.empty()) continue;
    const int id = Xml::toInt(item);
    auto it = atlases.find(id);
    if (it == atlases.end() || !it->second) {
      rt::trace(currentFile_ + ": the atlas " + std::to_string(id) + " does not exist; ignored");
      continue;
    }
    if (it->second->allScenes) continue;
    out.push_back(id);
  }
  return out;
}

RT_REGISTER {
  rt::ClassBuilder<Scene>(Scene::CLASS_NAME)
      .field("ID", &Scene::ID)
      .field("name", &Scene::name)
      .field("sceneWidth", &Scene::sceneWidth)
      .field("sceneHeight", &Scene::sceneHeight)
      .method("getID", &Scene::getID);
}

}  // namespace orlinth
