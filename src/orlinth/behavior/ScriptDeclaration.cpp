/*
 * Turns a class's attribute declarations into live state: apply fills a new script's name table
 * and writes its defaults through setScriptMember. The same declarations give the default texts
 * through defaultText, and of finds a declaration again from the registered class. Nothing here
 * changes a declaration, so one serves every instance of its class.
 */
#include "orlinth/behavior/ScriptDeclaration.h"

#include <cctype>

#include "orlinth/behavior/Attribute.h"
#include "orlinth/behavior/Script.h"
#include "orlinth/behavior/ScriptMembers.h"

namespace orlinth {

void ScriptDeclaration::apply(Script& s) const {
  for (const AttributeDeclaration& a : attributes) {
    s.nameMap->set(rt::Value(a.fullName), rt::Value(a.fieldName));
    if (a.fieldName == "actor" && a.type == "actor") continue;  // the constructor set it
    rt::Value v = a.defaultValue;
    // The declared list is shared by the whole class, so handing it out directly would let one
    // script's changes show up in the others. Without a list default the field becomes an empty
    // list, not null.
    if (a.type == "list") {
      auto src = v.asList();
      v = rt::Value(src ? std::make_shared<rt::List>(src->items) : rt::newList());
    } else if (a.type == "map") {
      auto copy = rt::newMap();
      if (auto src = v.asMap())
        for (auto& [k, val] : src->entries()) copy->set(k, val);
      v = rt::Value(copy);
    } else if ((a.type == "actortype" || a.type == "font" || a.type == "sound") && v.isNumber()) {
      // A resource default is declared by its id and looked up in the game data.
      auto& resource = Attribute::lookups().resource;
      // With no lookup installed the field becomes null rather than keeping the bare id.
      v = resource ? resource(v.toInt(), a.type) : rt::Value();
    }
    setScriptMember(s, a.fieldName, v);
  }
}

const ScriptDeclaration* ScriptDeclaration::of(const rt::ClassInfo* ci) {
  if (!ci) return nullptr;
  auto it = ci->meta().find("script");
  if (it == ci->meta().end()) return nullptr;
  return it->second.as<ScriptDeclaration>().get();
}

std::string ScriptDeclaration::fieldNameFor(std::string_view displayName) {
  std::string out = "_";
  for (unsigned char c : displayName)
    if (std::isalnum(c) || c == '_') out += static_cast<char>(c);
  return out;
}

std::string ScriptDeclaration::defaultText(const AttributeDeclaration& a) {
  const rt::Value& v = a.defaultValue;
  if (v.isNull() || v.isList() || v.isMap() || v.isObject() || v.isFunction()) return "";
  if (a.type == "color" && v.isNumber()) {
    // The data's colour form, "r,g,b,a", of a 0xRRGGBB default (opaque).
    const auto c = static_cast<uint32_t>(v.toInt());
    // For example, 0xFF8000 gives "255,128,0,255".
    return std::to_string((c >> 16) & 0xFF) + "," + std::to_string((c >> 8) & 0xFF) + "," + std::to_string(c & 0xFF) +
           ",255";
  }
  return v.toString();
}

}  // namespace orlinth
