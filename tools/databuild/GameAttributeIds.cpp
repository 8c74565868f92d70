#include "GameAttributeIds.h"

#include <cstdio>
#include <map>
#include <sstream>
#include <vector>

#include <pugixml.hpp>

#include "AssetBuilder.h"
#include "DataParts.h"
#include "ResourceIds.h"

namespace fs = std::filesystem;

namespace databuild {
namespace {

struct Declared {
  std::string name;
  const char* kind;  // the handle's type: Number, Text, Flag, List, Map
};

// The handle type of an <attributes> element or of a pattern's kind; null for another element.
const char* handleKind(const std::string& element) {
  if (element == "number") return "Number";
  if (element == "text") return "Text";
  if (element == "bool" || element == "boolean") return "Flag";
  if (element == "list") return "List";
  if (element == "map") return "Map";
  return nullptr;
}

// A name as a C++ string literal.
std::string literalOf(const std::string& s) {
  std::string out = "\"";
  for (unsigned char c : s) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20 || c == 0x7f) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\%03o", c);
      out += buf;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out + "\"";
}

// The names a script may not be given: the handle types and what GameAttributes.h declares beside them.
bool reserved(const std::string& id) {
  for (const char* r : {"Attribute", "Number", "Text", "Flag", "List", "Map", "Pattern", "Kind", "Declaration",
                        "Declared"})
    if (id == r) return true;
  return false;
}

}  // namespace

std::string gameAttributeIdsHeader(const fs::path& dataDir) {
  const fs::path gamePath = dataDir / "game.xml";
  const std::string text = mergeParts(gamePath, readText(gamePath));
  pugi::xml_document doc;
  if (pugi::xml_parse_result r = doc.load_buffer(text.data(), text.size()); !r)
    throw DataError(gamePath.string() + ": " + r.description());
  const pugi::xml_node game = doc.document_element();
  const std::string where = gamePath.string() + " (or a part in game/)";

  // Declaration order, a later element of a name taking the place of an earlier one.
  std::vector<Declared> declared;
  std::map<std::string, std::size_t> byName;
  for (pugi::xml_node e : game.child("attributes").children()) {
    const char* kind = handleKind(e.name());
    if (!kind) continue;
    const std::string name = e.attribute("name").value();
    if (auto it = byName.find(name); it != byName.end()) declared[it->second].kind = kind;
    else {
      byName.emplace(name, declared.size());
      declared.push_back({name, kind});
    }
  }

  struct PatternOf {
    std::string name, before, after;
    const char* kind;
  };
  std::vector<PatternOf> patterns;
  for (pugi::xml_node e : game.child("attributePatterns").children("pattern")) {
    const std::string name = e.attribute("name").value();
    const char* kind = handleKind(e.attribute("kind").value());
    if (!kind)
      throw DataError(where + ": attribute pattern \"" + name + "\": kind \"" + e.attribute("kind").value() +
                      "\" is none of number, text, bool, list, map");
    const std::size_t at = name.find("{}");
    if (at == std::string::npos || name.find("{}", at + 2) != std::string::npos)
      throw DataError(where + ": attribute pattern \"" + name + "\" holds no \"{}\" or more than one");
    PatternOf p{name, name.substr(0, at), name.substr(at + 2), kind};
    bool matched = false;
    for (const Declared& d : declared) {
      if (d.name.size() <= p.before.size() + p.after.size() || d.name.rfind(p.before, 0) != 0 ||
          d.name.compare(d.name.size() - p.after.size(), p.after.size(), p.after) != 0)
        continue;
      matched = true;
      if (std::string(d.kind) != kind)
        throw DataError(where + ": attribute pattern \"" + name + "\" is of kind " + e.attribute("kind").value() +
                        " but the attribute \"" + d.name + "\" it matches is not");
    }
    if (!matched) throw DataError(where + ": attribute pattern \"" + name + "\" matches no declared attribute");
    patterns.push_back(std::move(p));
  }

  // One identifier, one name: a clash stops the build naming both.
  std::map<std::string, std::string> owner;
  auto claim = [&](const std::string& name, const char* what) {
    const std::string id = identifierOf(name);
    if (reserved(id))
      throw DataError(where + ": the " + what + " \"" + name + "\" would be named " + id +
                      ", which the game attributes' handles use for themselves");
    if (auto [it, fresh] = owner.emplace(id, name); !fresh)
      throw DataError(where + ": the game attributes \"" + it->second + "\" and \"" + name +
                      "\" would both be named " + id);
    return id;
  };

  std::ostringstream out;
  out << "#pragma once\n"
         "// Written by databuild from data/game.xml and its parts; do not edit.\n"
         "// A handle for every declared game attribute, of its declared kind and named after it, and the patterns\n"
         "// of the names the game builds at run time (see scripts/GameAttributes.h).\n"
         "#include \"scripts/GameAttributeHandles.h\"\n\n"
         "namespace scripts::ga {\n\n";
  for (const Declared& d : declared) {
    const std::string id = claim(d.name, "attribute");
    out << "inline constexpr " << d.kind << " " << id << "{declared, " << literalOf(d.name) << "};\n";
  }
  out << "\n// Names built at run time, each by ga::indexed(pattern, part).\n";
  for (const PatternOf& p : patterns) {
    const std::string id = claim(p.before + " " + p.after, "attribute pattern");
    out << "inline constexpr Pattern<" << p.kind << "> " << id << "{declared, " << literalOf(p.before) << ", "
        << literalOf(p.after) << "};  // " << literalOf(p.name) << "\n";
  }
  out << "\n// Every declared name with its kind, for the check of the names built at run time.\n"
         "inline constexpr Declaration declarations[] = {\n";
  for (const Declared& d : declared) out << "    {" << literalOf(d.name) << ", Kind::" << d.kind << "},\n";
  out << "};\n\n}  // namespace scripts::ga\n";
  return out.str();
}

bool writeGameAttributeIdsHeader(const fs::path& dataDir, const fs::path& path) {
  return writeIfChanged(path, gameAttributeIdsHeader(dataDir));
}

}  // namespace databuild
