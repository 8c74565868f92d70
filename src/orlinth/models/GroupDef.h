#pragma once
#include <string>

namespace orlinth {

// GroupDef: one actor group of game.xml (or a built-in one): its id and name. Immutable once made.
struct GroupDef {
  GroupDef(int ID_, std::string name_) : ID(ID_), name(std::move(name_)) {}
  int ID;
  std::string name;
};

}  // namespace orlinth
