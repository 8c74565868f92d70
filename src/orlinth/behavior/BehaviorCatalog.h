#pragma once
// BehaviorCatalog: the behaviour definitions of the game data as the registered script classes declare them; it
// writes behaviors.xml so that names, ids, attribute names and defaults cannot drift from the code.
#include <string>
#include <vector>

namespace orlinth {

class ScriptDeclaration;

class BehaviorCatalog {
public:
  // Every declared behaviour of the game's classes (package "scripts"), by behaviour id.
  static std::vector<const ScriptDeclaration*> declarations();
  // The behaviors.xml text of those declarations.
  static std::string behaviorsXml();
  // Problems that would make the data ambiguous (two classes under one behaviour id); empty when none.
  static std::vector<std::string> problems();
};

}  // namespace orlinth
