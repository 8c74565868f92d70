#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "orlinth/models/Atlas.h"
#include "orlinth/models/GameAttributeDeclaration.h"
#include "orlinth/models/CollisionGroupDef.h"
#include "orlinth/models/GroupDef.h"
#include "orlinth/models/collision/B2PolygonShape.h"
#include "platform/geom/Point.h"
#include "runtime/Value.h"

namespace orlinth {

class Scene;
class AutotileFormat;

// GameModel: the game-wide data of game.xml and scenes.xml: groups and the collision matrix, tile collision
// shapes, resource atlases, autotile formats, the initial game attributes and the scene table. One instance, built
// on first use from the data loader's parsed game.xml; it owns all of these for the whole run.
class GameModel {
public:
  static constexpr int PLAYER_ID = 0;
  static constexpr int TERRAIN_ID = 1;
  static constexpr int DOODAD_ID = 2;
  static constexpr int ACTOR_ID = 3;
  static constexpr int REGION_ID = -2;
  // Stands for the owning actor's group in collision shapes and masks.
  static constexpr int INHERIT_ID = -1000;

  // The model, built from Data's gameXML on the first call (which then releases that document).
  static GameModel& get();
  static std::shared_ptr<GameModel> instance;
  // N x N, N = 1 + the largest non-negative group id; [a][b] true when groups a and b collide.
  static std::vector<std::vector<bool>>& collisionMap;  // the physics layer's table, which its filter reads

  // Builds the model from the root element of game.xml; `noPhysics` adds every group's pair with the regions.
  GameModel(const pugi::xml_node& root, bool noPhysics);

  // Fills `scenes` from Data's scenes.xml, then releases that document and Data's scenesXML.
  void loadScenes();
  std::map<int, std::shared_ptr<Scene>> readScenes(const pugi::xml_node& root);
  std::map<int, std::shared_ptr<B2PolygonShape>> readShapes(const std::vector<pugi::xml_node>& elements);
  std::map<int, AtlasPtr> readAtlases(const std::vector<pugi::xml_node>& elements);
  std::map<int, std::shared_ptr<AutotileFormat>> readAutotileFormats(const std::vector<pugi::xml_node>& elements);
  platform::Point readPoint(const std::string& text);
  std::vector<GroupDef> readGroups(const std::vector<pugi::xml_node>& elements);
  std::vector<CollisionGroupDef> readCollisionGroups(const std::vector<pugi::xml_node>& elements);
  static rt::MapPtr readGameAttributes(const std::vector<pugi::xml_node>& elements);

  std::string name;
  int width = 0;
  int height = 0;
  int actualWidth = 0;
  int actualHeight = 0;
  int scale = 0;
  int defaultSceneID = 0;
  std::vector<GroupDef> groups;
  std::map<int, std::vector<int>> groupsCollidesWith;
  std::vector<CollisionGroupDef> collisionGroups;
  // The game attributes as declared, and their initial values (name -> value).
  GameAttributeDeclarations attributeDeclarations;
  rt::MapPtr gameAttributes;
  std::map<int, std::shared_ptr<B2PolygonShape>> shapes;
  std::map<int, AtlasPtr> atlases;
  // Empty until loadScenes; `scenesLoaded` tells the two apart.
  std::map<int, std::shared_ptr<Scene>> scenes;
  bool scenesLoaded = false;
  std::map<int, std::shared_ptr<AutotileFormat>> autotileFormats;
};

}  // namespace orlinth
