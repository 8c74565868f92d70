#pragma once
// Group: a run-time actor group of the current scene (id, name and the members added during the scene). Shares its
// members with the engine's tables; made anew at every scene load, compared by identity.
#include <memory>
#include <string>
#include <vector>

#include "runtime/Registry.h"

namespace orlinth {

class Actor;
class GroupGrid;

class Group : public rt::Registered<Group> {
public:
  static constexpr const char* CLASS_NAME = "com.orlinth.models.actor.Group";

  Group(int ID, std::string name) : name(std::move(name)), ID(ID) {
    sID = "[Group " + std::to_string(ID) + "," + this->name + "]";
  }

  // Appends the actor (no check for one already there).
  void addChild(const std::shared_ptr<Actor>& actor) { list.push_back(actor); }
  // Keeps the actor: the list only grows during a scene; collision queries skip removed and parked members.
  void removeChild(const std::shared_ptr<Actor>&) {}
  std::string toString() const override { return sID; }

  std::vector<std::shared_ptr<Actor>> list;
  std::string name;
  int ID;
  std::string sID;
  std::shared_ptr<GroupGrid> grid;  // the simple collisions' broad phase, made on first query
};

using GroupPtr = std::shared_ptr<Group>;

}  // namespace orlinth
