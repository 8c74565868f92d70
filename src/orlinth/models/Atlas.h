#pragma once
#include <memory>
#include <string>
#include <vector>

namespace orlinth {

// Atlas: a named set of resource ids whose images are loaded and unloaded together. Made by the game model from
// game.xml and kept in its atlas map for the whole run; only `active` changes afterwards.
class Atlas {
public:
  Atlas(int ID_, std::string name_, bool allScenes_, std::vector<int> members_)
      : ID(ID_), name(std::move(name_)), allScenes(allScenes_), active(allScenes_), members(std::move(members_)) {}

  int ID;
  std::string name;
  bool allScenes;  // kept loaded across scene switches
  bool active;     // the members' images are loaded
  std::vector<int> members;
};

using AtlasPtr = std::shared_ptr<Atlas>;

}  // namespace orlinth
