#include "GameAttributeIds.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <map>
#include <string>
#include <sstream>
#include <vector>

#include <pugixml.hpp>

#include "AssetBuilder.h"
#include "DataParts.h"
#include "ResourceIds.h"

namespace fs = std::filesystem;

namespace databuild {
namespace {

// Where a declaration is written: the data file and its line.
struct Place {
  fs::path file;
  long line = 0;
  std::string text() const { return file.string() + ":" + std::to_string(line); }
};

struct Declared {
  std::string name;
  const char* kind;  // the handle's type: Number, Text, Flag, List, Map
  Place place;       // of its first declaration, which gives its place in the table
};

struct PatternOf {
  std::string name, before, after;
  const char* kind;
  Place place;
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

// The names a handle may not be given: what scripts/GameAttributeHandles.h declares beside the handles, and what
// this header declares itself. (A macro is caught by the header, which names the data file; see below.)
bool reserved(const std::string& id) {
  for (const char* r : {"Kind", "Declaration", "DeclarationTable", "Pattern", "Attribute", "Handle", "Number", "Text",
                        "Flag", "List", "Map"})
    if (id == r) return true;
  return false;
}

// A data file, parsed, with its text for the lines of its elements.
struct Source {
  fs::path path;
  std::string text;
  pugi::xml_document doc;
  long lineOf(pugi::xml_node e) const {
    const auto at = static_cast<std::size_t>(std::max<std::ptrdiff_t>(e.offset_debug(), 0));
    return 1 + static_cast<long>(std::count(text.begin(), text.begin() + static_cast<long>(std::min(at, text.size())),
                                            '\n'));
  }
};

void load(Source& s) {
  s.text = readText(s.path);
  if (pugi::xml_parse_result r = s.doc.load_buffer(s.text.data(), s.text.size()); !r)
    throw DataError(s.path.string() + ": " + r.description());
  if (std::string(s.doc.document_element().name()) != "game")
    throw DataError(s.path.string() + ": the root element is <" + s.doc.document_element().name() + ">, not <game>");
}

}  // namespace

std::string gameAttributeIdsHeader(const fs::path& dataDir) {
  const fs::path gamePath = dataDir / "game.xml";
  std::vector<fs::path> paths{gamePath};
  for (const fs::path& p : partsOf(gamePath)) paths.push_back(p);
  std::vector<Source> sources(paths.size());
  for (std::size_t i = 0; i < paths.size(); ++i) {
    sources[i].path = paths[i];
    load(sources[i]);
  }

  // Declaration order, a later element of a name taking the place of an earlier one (as the game reads them).
  std::vector<Declared> declared;
  std::map<std::string, std::size_t> byName;
  for (const Source& s : sources)
    for (pugi::xml_node e : s.doc.document_element().child("attributes").children()) {
      const char* kind = handleKind(e.name());
      if (!kind) continue;
      const std::string name = e.attribute("name").value();
      if (auto it = byName.find(name); it != byName.end()) declared[it->second].kind = kind;
      else {
        byName.emplace(name, declared.size());
        declared.push_back({name, kind, {s.path, s.lineOf(e)}});
      }
    }

  std::vector<PatternOf> patterns;
  for (const Source& s : sources)
    for (pugi::xml_node e : s.doc.document_element().child("attributePatterns").children("pattern")) {
      const std::string name = e.attribute("name").value();
      const Place place{s.path, s.lineOf(e)};
      const char* kind = handleKind(e.attribute("kind").value());
      if (!kind)
        throw DataError(place.text() + ": attribute pattern \"" + name + "\": kind \"" + e.attribute("kind").value() +
                        "\" is none of number, text, bool, list, map");
      const std::size_t at = name.find("{}");
      if (at == std::string::npos || name.find("{}", at + 2) != std::string::npos)
        throw DataError(place.text() + ": attribute pattern \"" + name + "\" holds no \"{}\" or more than one");
      PatternOf p{name, name.substr(0, at), name.substr(at + 2), kind, place};
      bool matched = false;
      for (const Declared& d : declared) {
        if (d.name.size() <= p.before.size() + p.after.size() || d.name.rfind(p.before, 0) != 0 ||
            d.name.compare(d.name.size() - p.after.size(), p.after.size(), p.after) != 0)
          continue;
        matched = true;
        if (std::string(d.kind) != kind)
          throw DataError(place.text() + ": attribute pattern \"" + name + "\" is of kind " +
                          e.attribute("kind").value() + " but the attribute \"" + d.name +
                          "\" it matches is not (" + d.place.text() + ")");
      }
      if (!matched) throw DataError(place.text() + ": attribute pattern \"" + name + "\" matches no declared attribute");
      patterns.push_back(std::move(p));
    }

  // One identifier, one name, none that the header cannot write: a fault stops the build naming where it is.
  struct Owner {
    std::string name;
    Place place;
  };
  std::map<std::string, Owner> owner;
  std::map<fs::path, std::vector<std::string>> idsOf;  // by data file, for the check against macros
  // `words` give the identifier; `name` is what the data writes.
  auto claim = [&](const std::string& words, const std::string& name, const Place& place, const char* what) {
    const std::string id = identifierOf(words);
    if (reserved(id))
      throw DataError(place.text() + ": the " + what + " \"" + name + "\" would be named " + id +
                      ", which the game attributes' handles use for themselves; rename it");
    if (auto [it, fresh] = owner.emplace(id, Owner{name, place}); !fresh)
      throw DataError(place.text() + ": the game attributes \"" + it->second.name + "\" and \"" + name +
                      "\" would both be named " + id + " (the first is declared at " + it->second.place.text() + ")");
    idsOf[place.file].push_back(id);
    return id;
  };
  std::vector<std::string> handleIds, patternIds;
  for (const Declared& d : declared) handleIds.push_back(claim(d.name, d.name, d.place, "attribute"));
  for (const PatternOf& p : patterns) patternIds.push_back(claim(p.before + " " + p.after, p.name, p.place, "attribute pattern"));

  // The header names its data files from the data folder on ("data/game/store.xml"), the same in every checkout.
  const auto shown = [&](const fs::path& file) {
    return (dataDir.filename() / file.lexically_relative(dataDir)).generic_string();
  };

  std::ostringstream out;
  out << "#pragma once\n"
         "// Written by databuild from data/game.xml and its parts; do not edit.\n"
         "// A handle for every declared game attribute, of its declared kind and named after it, and the patterns\n"
         "// of the names the game builds at run time (see scripts/GameAttributes.h).\n"
         "#include \"scripts/GameAttributeHandles.h\"\n\n"
         "namespace scripts::ga {\n\n"
         "// Every declared name with its kind, in the order of the data; a handle is made from its place here.\n"
         "template <class Reader>\n"
         "struct DeclarationTable {\n"
         "  static constexpr Declaration all[] = {\n";
  for (std::size_t i = 0; i < declared.size(); ++i)
    out << "      {" << literalOf(declared[i].name) << ", Kind::" << declared[i].kind << "},  // " << i << "\n";
  out << "  };\n"
         "};\n"
         "inline constexpr const auto& declarations = DeclarationTable<void>::all;\n\n"
         "// A name that is a macro's could not be written below.\n";
  for (const auto& [file, ids] : idsOf) {
    out << "#if ";
    for (std::size_t i = 0; i < ids.size(); ++i) out << (i ? " || " : "") << "defined(" << ids[i] << ")";
    out << "\n#error " << literalOf(shown(file) + ": a game attribute declared here is named after a macro; rename it")
        << "\n#endif\n";
  }
  out << "\n";
  for (std::size_t i = 0; i < declared.size(); ++i)
    out << "inline constexpr " << declared[i].kind << " " << handleIds[i] << "{" << i << ", "
        << literalOf(declared[i].name) << "};\n";
  out << "\n// Names built at run time, each by ga::indexed(pattern, part).\n";
  for (std::size_t i = 0; i < patterns.size(); ++i) {
    const PatternOf& p = patterns[i];
    out << "inline constexpr Pattern<" << p.kind << "> " << patternIds[i] << "{" << literalOf(p.before) << ", "
        << literalOf(p.after) << "};  // " << literalOf(p.name) << "\n";
  }
  out << "\n}  // namespace scripts::ga\n";
  return out.str();
}

bool writeGameAttributeIdsHeader(const fs::path& dataDir, const fs::path& path) {
  return writeIfChanged(path, gameAttributeIdsHeader(dataDir));
}

}  // namespace databuild
