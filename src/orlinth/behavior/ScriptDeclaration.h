#pragma once
// ScriptDeclaration: what a script class declares once — its behaviour id, display name and kind, and its
// attributes (display name, field, kind, default) — from which its name table, its field defaults and its entry
// in behaviors.xml follow. Kept in the class's ClassInfo meta under "script".
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/Object.h"
#include "runtime/Registry.h"
#include "runtime/Value.h"

namespace orlinth {

class Script;

struct AttributeDeclaration {
  int32_t id = 0;
  std::string fullName;   // display name ("Offensive Shield?")
  std::string fieldName;  // member name ("_OffensiveShield")
  std::string type;       // attribute kind: "number", "int", "bool", "text", "list", "map", "actortype", ...
  rt::Value defaultValue;
  bool hidden = false;
};

class ScriptDeclaration : public rt::Object {
public:
  std::string className;
  int32_t behaviorID = -1;  // -1: not a behaviour of the game data
  std::string displayName;
  bool actor = false;    // behaviour type "actor", else a scene behaviour
  bool isEvent = false;  // an event sheet of one actor type or scene
  std::vector<AttributeDeclaration> attributes;
  std::vector<std::string> events;  // custom event names
  std::vector<std::string> blocks;  // custom block names

  // Fills the script's name table and gives each attribute field its default (lists and maps fresh copies).
  void apply(Script& s) const;
  // The declaration of a registered class, or null.
  static const ScriptDeclaration* of(const rt::ClassInfo* ci);
  // "_" and the letters, digits and underscores of the display name: "shader off n" gives "_shaderoffn".
  static std::string fieldNameFor(std::string_view displayName);
  // The default's text in behaviors.xml.
  static std::string defaultText(const AttributeDeclaration& a);
};

using ScriptDeclarationPtr = std::shared_ptr<ScriptDeclaration>;

}  // namespace orlinth
