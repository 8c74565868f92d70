/*
 * Builds the one game model from the parsed game XML and fills in its scenes in a second step.
 * get() creates the instance, loading the data first if needed; the constructor reads the stage,
 * shapes, atlases, autotile formats and groups, then derives the collision tables from the groups
 * and their pairs, and last the game attributes. loadScenes() runs separately and reads the scene
 * list. Both steps drop their XML once it has been read, so neither source can be read twice. The
 * collision map is not the model's own but the table physics uses.
 */
#include "orlinth/models/GameModel.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "orlinth/Data.h"
#include "orlinth/Engine.h"
#include "orlinth/io/SpriteReader.h"
#include "orlinth/io/Xml.h"
#include "orlinth/models/scene/AutotileFormat.h"
#include "orlinth/models/scene/Corners.h"
#include "orlinth/models/Scene.h"
#include "physics/PhysicsWorld.h"
#include "runtime/DataLimits.h"
#include "runtime/Trace.h"

namespace orlinth {

std::shared_ptr<GameModel> GameModel::instance;
// A reference, so what the constructor writes here is at once what physics looks up.
std::vector<std::vector<bool>>& GameModel::collisionMap = physics::collisionTable();
// The shared table and pairs use these ids on both sides, so a difference between the two sets of
// constants stops the build.
static_assert(GameModel::INHERIT_ID == physics::INHERIT_GROUP && GameModel::REGION_ID == physics::REGION_GROUP);

// The instance is tested twice because loading the data can itself build the model, and building
// it again would replace an object already in use.
GameModel& GameModel::get() {
  if (instance) return *instance;
  if (!Data::instance) Data::get();
  if (instance) return *instance;  // built while the data loaded
  Data& data = *Data::instance;
  if (!data.gameXML) throw DataError(std::string("GameModel - ") + Data::GAME_XML + " is not loaded");
  Data::inFile(Data::GAME_XML, [&] { instance = std::make_shared<GameModel>(data.gameXML, Engine::NO_PHYSICS); });
  // The node points into the document, so it is cleared before the document is released.
  data.gameXML = pugi::xml_node();
  data.gameDocument.reset();
  return *instance;
}

// The order matters: groups must be read before the table is sized, and the pairs before it is
// filled.
GameModel::GameModel(const pugi::xml_node& root, bool noPhysics) {
  name = Xml::attr(root, "name");
  // A stage without pixels, or one no screen holds, leaves nothing to play on: the data is refused.
  width = Xml::intAttrWithin(root, "width", 1, rt::limits::MAX_STAGE_SIDE);
  height = Xml::intAttrWithin(root, "height", 1, rt::limits::MAX_STAGE_SIDE);
  actualWidth = Xml::intAttrWithin(root, "awidth", 1, rt::limits::MAX_STAGE_SIDE);
  actualHeight = Xml::intAttrWithin(root, "aheight", 1, rt::limits::MAX_STAGE_SIDE);
  scale = Xml::intAttrWithin(root, "scale", 1, rt::limits::MAX_GAME_SCALE);
  defaultSceneID = Xml::has(root, "defaultSceneID") ? Xml::intAttr(root, "defaultSceneID") : 0;

  shapes = readShapes(Xml::elements(Xml::child(root, "collisions")));
  atlases = readAtlases(Xml::elements(Xml::child(root, "atlases")));
  autotileFormats = readAutotileFormats(Xml::elements(Xml::child(root, "autotileFormats")));
  groups = readGroups(Xml::elements(Xml::child(root, "groups")));

  groupsCollidesWith.clear();
  collisionGroups = readCollisionGroups(Xml::elements(Xml::child(root, "cgroups")));

  // The table is indexed directly by group id, so the highest id sets its size: with 7 as the
  // highest, it is 8 by 8. The built-in groups that readGroups adds are counted too.
  int maxID = 0;
  for (const GroupDef& g : groups) maxID = std::max(maxID, g.ID);
  const int n = maxID + 1;
  collisionMap.assign(n, std::vector<bool>(n, false));

  // Without physics each group is also paired with the region group. The pairs are added before
  // the loop below, so they take the same path as those from the data.
  if (noPhysics)
    for (const GroupDef& g : groups) collisionGroups.emplace_back(g.ID, REGION_ID);

  for (const CollisionGroupDef& pair : collisionGroups) {
    const int g1 = pair.group1, g2 = pair.group2;
    for (int g : {g1, g2})
      if (std::none_of(groups.begin(), groups.end(), [g](const GroupDef& d) { return d.ID == g; }))
        Xml::repaired("the collision pair " + std::to_string(g1) + ", " + std::to_string(g2) + " names group " +
                      std::to_string(g) + ", which the groups do not define");
    // Both entries are made even for an id no group defines, so a lookup of either finds a list.
    groupsCollidesWith.try_emplace(g1);
    groupsCollidesWith.try_emplace(g2);
    // An id below 0 or past the table has no row, so such a pair is recorded only in
    // groupsCollidesWith. A pair such as 2 and 5 sets both [2][5] and [5][2], which keeps the
    // table symmetric.
    if (g1 >= 0 && g1 < n && g2 >= 0 && g2 < n) {
      collisionMap[g1][g2] = true;
      collisionMap[g2][g1] = true;
    }
    groupsCollidesWith[g1].push_back(g2);
    groupsCollidesWith[g2].push_back(g1);
  }

  // The declarations are kept beside the live values they produce, so that a loaded value can
  // still be checked against them.
  attributeDeclarations = GameAttributeDeclarations::read(Xml::elements(Xml::child(root, "attributes")));
  gameAttributes = attributeDeclarations.initialValues();
}

// Needs Data to be loaded with its scene list still present. A second call after a successful one
// throws, because the list is released at the end.
void GameModel::loadScenes() {
  Data* data = Data::instance.get();
  if (!data || !data->sceneListXML)
    throw DataError(std::string("GameModel - ") + Data::SCENES_XML + " is not loaded");
  Data::inFile(Data::SCENES_XML, [&] { scenes = readScenes(data->sceneListXML); });
  // A missing default scene is only traced, and loading goes on.
  if (!scenes.count(defaultSceneID))
    rt::trace(std::string(Data::GAME_XML) + ": the default scene " + std::to_string(defaultSceneID) + " is not in " +
              Data::SCENES_XML + ": a scene that cannot be found has no scene to stand in for it");
  scenesLoaded = true;
  data->sceneListXML = pugi::xml_node();
  data->sceneDocument.reset();
  data->scenesXML.clear();
}

std::map<int, std::shared_ptr<Scene>> GameModel::readScenes(const pugi::xml_node& root) {
  std::map<int, std::shared_ptr<Scene>> out;
  for (const pugi::xml_node& e : Xml::elements(root)) {
    int id = Xml::intAttrWithin(e, "id", 0, INT32_MAX);
    std::string sceneName = Xml::attr(e, "name");
    if (out.count(id)) Xml::repaired("scene id " + std::to_string(id) + " is used twice: the later one replaces the earlier");
    out[id] = std::make_shared<Scene>(id, sceneName);
  }
  return out;
}

std::map<int, std::shared_ptr<B2PolygonShape>> GameModel::readShapes(const std::vector<pugi::xml_node>& elements) {
  std::map<int, std::shared_ptr<B2PolygonShape>> out;
  for (const pugi::xml_node& e : elements) {
    int id = Xml::intAttr(e, "id");
    // Points are split at # and their coordinates at commas, so "10,20#30,40" gives two points,
    // and scaling by 3.1 turns the first into 31, 62.
    std::vector<b2Vec2> points;
    for (const std::string& point : Xml::split(Xml::attr(e, "pts"), '#')) {
      std::vector<std::string> xy = Xml::split(point, ',');
      double x = Xml::toFloat(xy[0]);
      // A missing y is parsed as empty text, so it goes through the same finite test as one that
      // is present.
      double y = xy.size() > 1 ? Xml::toFloat(xy[1]) : Xml::toFloat("");
      if (!std::isfinite(x) || !std::isfinite(y)) {
        Xml::repaired("collision shape " + std::to_string(id) + " has the point \"" + point.substr(0, 40) +
                      "\", not two finite numbers: 0 is used for each that is not");
        if (!std::isfinite(x)) x = 0;
        if (!std::isfinite(y)) y = 0;
      }
      points.emplace_back(static_cast<float>(x * 3.1), static_cast<float>(y * 3.1));
    }
    // Settles the order of the points before the polygon is built from them.
    SpriteReader::EnsureCorrectVertexDirection(points);
    out[id] = std::make_shared<B2PolygonShape>(points);
  }
  return out;
}

std::map<int, AtlasPtr> GameModel::readAtlases(const std::vector<pugi::xml_node>& elements) {
  std::map<int, AtlasPtr> out;
  for (const pugi::xml_node& e : elements) {
    int id = Xml::intAttr(e, "id");
    std::string atlasName = Xml::attr(e, "name");
    std::string members = Xml::attr(e, "members");
    // allScenes is preferred when present; otherwise the start attribute decides, and is then the
    // one read.
    bool allScenes = Xml::has(e, "allScenes") ? Xml::boolAttr(e, "allScenes") : Xml::boolAttr(e, "start");
    std::vector<int> ids;
    if (!members.empty()) {
      // The list is expected to end with a comma: "3,5," splits into 3, 5 and an empty piece, and
      // dropping that piece leaves the two ids.
      for (const std::string& piece : Xml::split(members, ',')) ids.push_back(Xml::toInt(piece));
      ids.pop_back();  // the piece after the final comma
    }
    out[id] = std::make_shared<Atlas>(id, atlasName, allScenes, std::move(ids));
  }
  return out;
}

// Each format ends up with a vector indexed by flag, in which several flags can share one Corners
// record. Flags that no item names, below the highest one stored, stay null.
std::map<int, std::shared_ptr<AutotileFormat>> GameModel::readAutotileFormats(
    const std::vector<pugi::xml_node>& elements) {
  std::map<int, std::shared_ptr<AutotileFormat>> out;
  for (const pugi::xml_node& e : elements) {
    std::string formatName = Xml::attr(e, "name");
    int id = Xml::intAttr(e, "id");
    int across = Xml::intAttr(e, "across");
    int down = Xml::intAttr(e, "down");
    std::vector<CornersPtr> corners;
    auto storeAt = [&](int k, const CornersPtr& c) {
      if (k < 0) return;
      if (static_cast<size_t>(k) >= corners.size()) corners.resize(k + 1);
      corners[k] = c;
    };
    // Runs before anything is stored, because storeAt grows the vector to the flag plus one.
    auto checkFlag = [&](int flag) {
      Xml::checkWithin(flag, INT32_MIN, rt::limits::MAX_AUTOTILE_FLAG, "autotile format " + std::to_string(id) + " flag");
    };
    for (const pugi::xml_node& item : Xml::elements(e)) {
      std::vector<std::string> pts = Xml::split(Xml::attr(item, "corners"), ' ');
      auto pointAt = [&](size_t i) { return readPoint(i < pts.size() ? pts[i] : std::string()); };
      auto record = std::make_shared<Corners>(pointAt(0), pointAt(1), pointAt(2), pointAt(3));
      for (const std::string& entry : Xml::split(Xml::attr(item, "flag"), ',')) {
        size_t dash = entry.find('-');
        if (dash == std::string::npos) {
          const int flag = Xml::toInt(entry);
          checkFlag(flag);
          storeAt(flag, record);
          continue;
        }
        // A range is inclusive at both ends: "3-5" stores the same record at 3, 4 and 5. One whose
        // end has no leading number is skipped.
        std::vector<std::string> ends = Xml::split(entry, '-');
        int a = Xml::toInt(ends[0]);
        std::optional<int32_t> b = rt::parseLeadingInt(ends.size() > 1 ? ends[1] : std::string());
        if (!b) continue;
        checkFlag(*b);
        for (int k = std::max(a, 0); k <= *b; ++k) storeAt(k, record);
      }
    }
    out[id] = std::make_shared<AutotileFormat>(formatName, id, across, down, std::move(corners));
  }
  return out;
}

// "3,4" gives the point 3, 4, and a lone "3" gives 3, 0.
platform::Point GameModel::readPoint(const std::string& text) {
  std::vector<std::string> xy = Xml::split(text, ',');
  return platform::Point(Xml::toInt(xy[0]), xy.size() > 1 ? Xml::toInt(xy[1]) : 0);
}

std::vector<GroupDef> GameModel::readGroups(const std::vector<pugi::xml_node>& elements) {
  std::vector<GroupDef> out;
  for (const pugi::xml_node& e : elements) {
    int id = Xml::intAttrWithin(e, "id", INT32_MIN, rt::limits::MAX_GROUP_ID);
    // A repeated or negative id is reported, and the group is then still added to the list.
    for (const GroupDef& g : out)
      if (g.ID == id) Xml::repaired("group id " + std::to_string(id) + " is used twice");
    if (id < 0) Xml::repaired("group id " + std::to_string(id) + " is below 0, where the engine keeps its own groups");
    out.emplace_back(id, Xml::attr(e, "name"));
  }
  // The engine's own groups follow those of the data. The constructor relies on them: pairs that
  // name the region group would otherwise be reported as undefined.
  out.emplace_back(REGION_ID, "Regions");
  out.emplace_back(PLAYER_ID, "Players");
  out.emplace_back(TERRAIN_ID, "Terrain");
  out.emplace_back(DOODAD_ID, "Doodads");
  out.emplace_back(ACTOR_ID, "Actors");
  return out;
}

std::vector<CollisionGroupDef> GameModel::readCollisionGroups(const std::vector<pugi::xml_node>& elements) {
  std::vector<CollisionGroupDef> out;
  for (const pugi::xml_node& e : elements) {
    int g1 = Xml::intAttr(e, "g1");
    int g2 = Xml::intAttr(e, "g2");
    out.emplace_back(g1, g2);
  }
  return out;
}

// Builds a new map on each call and leaves the model's own declarations and values alone.
rt::MapPtr GameModel::readGameAttributes(const std::vector<pugi::xml_node>& elements) {
  return GameAttributeDeclarations::read(elements).initialValues();
}

}  // namespace orlinth
