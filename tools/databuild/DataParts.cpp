/*
 * Merges a data file with its part files as XML trees: the main text is parsed, the elements of
 * each part are copied into that tree in sorted file order, and the tree is written back as UTF-8
 * text. Unreadable files, malformed XML and a mismatched root element throw DataError with the
 * file's path, so no partly merged text is returned.
 */
#include "DataParts.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <vector>

#include <pugixml.hpp>

#include "AssetBuilder.h"

namespace fs = std::filesystem;

namespace databuild {

namespace {

pugi::xml_document parse(const fs::path& p, const std::string& text) {
  pugi::xml_document doc;
  // Comments are outside pugixml's default parse set; asking for them keeps the main file's
  // comments in the merged text.
  pugi::xml_parse_result r = doc.load_buffer(text.data(), text.size(), pugi::parse_default | pugi::parse_comments);
  if (!r) {
    const long line = static_cast<long>(std::count(text.begin(), text.begin() + std::min<size_t>(r.offset, text.size()), '\n')) + 1;
    throw DataError(p.string() + ": line " + std::to_string(line) + ": " + r.description());
  }
  if (!doc.document_element()) throw DataError(p.string() + ": no root element");
  return doc;
}

}  // namespace

std::string readText(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  if (!in) throw DataError(p.string() + ": cannot be read");
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

fs::path partsDirOf(const fs::path& dataFile) { return dataFile.parent_path() / dataFile.stem(); }

std::vector<fs::path> partsOf(const fs::path& dataFile) {
  const fs::path dir = partsDirOf(dataFile);
  std::vector<fs::path> parts;
  if (!fs::is_directory(dir)) return parts;
  for (const auto& e : fs::directory_iterator(dir))
    if (e.is_regular_file() && e.path().extension() == ".xml") parts.push_back(e.path());
  // Directory iteration has no defined order; sorting keeps the merged text the same from run to
  // run.
  std::sort(parts.begin(), parts.end());
  return parts;
}

std::string mergeParts(const fs::path& dataFile, const std::string& text) {
  const std::vector<fs::path> parts = partsOf(dataFile);
  if (parts.empty()) return text;

  pugi::xml_document base = parse(dataFile, text);
  pugi::xml_node root = base.document_element();
  // game.xml is made of sections; resources.xml is a flat list of resources.
  const bool sections = std::string(root.name()) == "game";
  for (const fs::path& p : parts) {
    const std::string partText = readText(p);
    pugi::xml_document part = parse(p, partText);
    pugi::xml_node partRoot = part.document_element();
    if (std::string(partRoot.name()) != root.name())
      throw DataError(p.string() + ": the root element is <" + partRoot.name() + ">, not <" + root.name() + ">");
    for (pugi::xml_node e = partRoot.first_child(); e; e = e.next_sibling()) {
      if (e.type() != pugi::node_element) continue;
      if (!sections) {
        root.append_copy(e);
        continue;
      }
      pugi::xml_node section = root.child(e.name());
      // Entries join the first section of that name. A section the main file lacks is created at
      // the end of the root, where later parts find it.
      if (!section) section = root.append_child(e.name());
      for (pugi::xml_node c = e.first_child(); c; c = c.next_sibling())
        if (c.type() == pugi::node_element) section.append_copy(c);
    }
  }
  std::ostringstream out;
  base.save(out, "  ", pugi::format_default, pugi::encoding_utf8);
  return out.str();
}

}  // namespace databuild
