#include "ResourceIds.h"

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <vector>

#include <pugixml.hpp>

#include "AssetBuilder.h"
#include "DataParts.h"

namespace fs = std::filesystem;

namespace databuild {
namespace {

struct Resource {
  long id = 0;
  std::string name;
};

// One kind of resource: the namespace it goes to and its resources by id.
struct Kind {
  const char* space;
  const char* what;
  std::map<long, Resource> byId;
};

// The file's text, with its parts merged in when it has them (resources.xml, game.xml).
pugi::xml_document parse(const fs::path& p, bool merged) {
  const std::string text = merged ? mergeParts(p, readText(p)) : readText(p);
  pugi::xml_document doc;
  pugi::xml_parse_result r = doc.load_buffer(text.data(), text.size());
  if (!r) throw DataError(p.string() + ": " + r.description());
  if (!doc.document_element()) throw DataError(p.string() + ": holds no XML element");
  return doc;
}

void add(Kind& kind, const fs::path& file, const pugi::xml_node& el) {
  const std::string where = std::string(el.name()) + " " + el.attribute("id").value();
  const char* idText = el.attribute("id").value();
  char* end = nullptr;
  const long id = std::strtol(idText, &end, 10);
  if (!*idText || *end) throw DataError(file.string() + ": " + where + ": attribute \"id\" is not a whole number");
  if (!el.attribute("name")) throw DataError(file.string() + ": " + where + ": attribute \"name\" is missing");
  if (!kind.byId.emplace(id, Resource{id, el.attribute("name").value()}).second)
    throw DataError(file.string() + ": id " + std::to_string(id) + " is used by two " + kind.what);
}

// A name as a line comment: no control characters, and no backslash that would continue it onto the next line.
std::string commentOf(std::string name) {
  for (char& c : name)
    if (static_cast<unsigned char>(c) < 0x20 || c == '\\') c = ' ';
  return name;
}

}  // namespace

std::string identifierOf(const std::string& name) {
  std::string out;
  bool wordStart = true;
  for (unsigned char c : name) {
    if (!std::isalnum(c) || c >= 0x80) {
      wordStart = true;
      continue;
    }
    out += wordStart ? static_cast<char>(std::toupper(c)) : static_cast<char>(c);
    wordStart = false;
  }
  if (out.empty() || std::isdigit(static_cast<unsigned char>(out[0]))) out = "Id" + out;
  return out;
}

std::string resourceIdsHeader(const fs::path& dataDir) {
  Kind actors{"actor", "actor types", {}}, sounds{"sound", "sounds", {}}, fonts{"font", "fonts", {}};
  Kind groups{"group", "groups", {}}, scenes{"scene", "scenes", {}};

  const fs::path resourcesPath = dataDir / "resources.xml";
  const pugi::xml_document resources = parse(resourcesPath, true);
  for (pugi::xml_node el : resources.document_element().children()) {
    const std::string tag = el.name();
    if (tag == "actor") add(actors, resourcesPath, el);
    else if (tag == "sound" || tag == "music") add(sounds, resourcesPath, el);
    else if (tag == "font") add(fonts, resourcesPath, el);
  }
  const fs::path gamePath = dataDir / "game.xml";
  const pugi::xml_document game = parse(gamePath, true);
  for (pugi::xml_node el : game.document_element().child("groups").children("group")) add(groups, gamePath, el);
  // data/scenes/ holds the scenes themselves, not parts of scenes.xml.
  const fs::path scenesPath = dataDir / "scenes.xml";
  const pugi::xml_document sceneList = parse(scenesPath, false);
  for (pugi::xml_node el : sceneList.document_element().children("scene")) add(scenes, scenesPath, el);

  std::ostringstream out;
  out << "#pragma once\n"
         "// Written by databuild from data/ (resources.xml, game.xml, scenes.xml and their parts); do not edit.\n"
         "// The id of every actor type, sound (and music), font, group and scene, named after the resource.\n\n"
         "namespace scripts::res {\n";
  for (const Kind* kind : {&actors, &sounds, &fonts, &groups, &scenes}) {
    std::map<std::string, int> uses;
    for (const auto& [id, r] : kind->byId) ++uses[identifierOf(r.name)];
    out << "\nnamespace " << kind->space << " {\n";
    for (const auto& [id, r] : kind->byId) {
      std::string name = identifierOf(r.name);
      if (uses[name] > 1) name += "_" + std::to_string(id < 0 ? -id : id);
      out << "inline constexpr int " << name << " = " << id << ";";
      if (name != r.name) out << "  // " << commentOf(r.name);
      out << "\n";
    }
    out << "}  // namespace " << kind->space << "\n";
  }
  out << "\n}  // namespace scripts::res\n";
  return out.str();
}

bool writeIfChanged(const fs::path& path, const std::string& text) {
  {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream old;
    if (in) old << in.rdbuf();
    if (in && old.str() == text) return false;
  }
  if (path.has_parent_path()) fs::create_directories(path.parent_path());
  const fs::path tmp = path.string() + ".tmp";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out) throw DataError(tmp.string() + ": cannot be written");
  }
  fs::rename(tmp, path);
  return true;
}

bool writeResourceIdsHeader(const fs::path& dataDir, const fs::path& path) {
  return writeIfChanged(path, resourceIdsHeader(dataDir));
}

}  // namespace databuild
