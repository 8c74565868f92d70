// scenebuild: turns the scene sources of data/scenes/ into the game's scene files. For each scene-<id>.xml it
// copies the description to <out>/assets/data/scene-<id>.xml and writes the binary tile-layer file scene-<id>.scn
// from the text form scene-<id>.tiles (no text form: no tile layers), then enters both in <out>/manifest.
//
// Text form: "#" starts a comment; "tileset N" sets the tileset of the cells that follow; "layer ID Z" starts a tile
// layer with its id and z order, followed by one line per row of the scene's grid, one cell per word:
// "." empty, "T" tile T of the current tileset, "S:T" tile T of tileset S, and an optional "@A" autotile piece.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <pugixml.hpp>

namespace fs = std::filesystem;

namespace {

// Carries the whole message for the user; main prints it and returns 1.
struct Error : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Binary mode keeps line ends as they are, which matters because the scene description is written
// out again byte for byte.
std::string readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  if (!in) throw Error(p.string() + ": cannot be read");
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Writes only when the bytes differ, so that unchanged outputs keep their time stamps.
void writeFile(const fs::path& p, const std::string& bytes) {
  // With an error code, exists() does not throw: a path that cannot be examined counts as absent,
  // and the write below reports the trouble.
  std::error_code ec;
  if (fs::exists(p, ec)) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    if (s.str() == bytes) return;
  }
  fs::create_directories(p.parent_path());
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out << bytes;
  if (!out) throw Error(p.string() + ": cannot be written");
}

// Only a missing attribute throws. Text that is not a number reads as 0, which the check in main
// then rejects for the tile size.
int attrInt(const pugi::xml_node& n, const char* name, const std::string& file) {
  pugi::xml_attribute a = n.attribute(name);
  if (!a) throw Error(file + ": the root element has no attribute \"" + name + "\"");
  return a.as_int();
}

// The default values are the empty cell ".". Equality covers the three fields because encode()
// joins equal neighbours into one run.
struct Cell {
  int autotile = 0, tileset = -1, tile = 0;
  bool operator==(const Cell& o) const { return autotile == o.autotile && tileset == o.tileset && tile == o.tile; }
};

// After readTiles() returns, cells holds exactly columns times rows entries.
struct TileLayerText {
  int id = 0, z = 0;
  std::vector<Cell> cells;  // row by row
};

int number(const std::string& text, const std::string& where) {
  size_t used = 0;
  int v = 0;
  try {
    v = std::stoi(text, &used);
  } catch (...) {
    used = 0;
  }
  // stoi stops at the first odd character: "12x" gives 12 with 2 of 3 characters used, and is
  // refused. Text without digits or too large for an int throws, which leaves used at 0. Empty
  // text needs its own test, since 0 would equal its size.
  if (used != text.size() || text.empty()) throw Error(where + ": \"" + text + "\" is not a number");
  // Cell values are stored as 16-bit fields, where a larger number would lose its upper bits.
  if (v < -32768 || v > 32767) throw Error(where + ": " + text + " does not fit in 16 bits");
  return v;
}

// Reads line by line with two pieces of state: the current tileset, which carries over from one
// layer to the next, and the open layer with its row count.
std::vector<TileLayerText> readTiles(const fs::path& p, int cols, int rows) {
  std::vector<TileLayerText> layers;
  std::istringstream in(readFile(p));
  std::string line;
  int lineNo = 0, tileset = -1;
  TileLayerText* current = nullptr;
  int rowsRead = 0;
  // Checks the layer being closed for missing rows. It does nothing before the first layer.
  auto finish = [&](const std::string& where) {
    if (current && rowsRead != rows)
      throw Error(where + ": layer " + std::to_string(current->id) + " has " + std::to_string(rowsRead) +
                  " rows, the scene's grid has " + std::to_string(rows));
  };
  while (std::getline(in, line)) {
    ++lineNo;
    const std::string where = p.string() + ":" + std::to_string(lineNo);
    // The comment goes first, so a line with only a comment counts as blank and not as a row.
    if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    std::istringstream words(line);
    std::vector<std::string> w;
    for (std::string s; words >> s;) w.push_back(s);
    if (w.empty()) continue;
    if (w[0] == "tileset") {
      if (w.size() != 2) throw Error(where + ": write \"tileset ID\"");
      tileset = number(w[1], where);
      continue;
    }
    if (w[0] == "layer") {
      finish(where);
      if (w.size() != 3) throw Error(where + ": write \"layer ID Z\"");
      layers.push_back({number(w[1], where), number(w[2], where), {}});
      // Taken again after each push_back, as growing the vector may move the layers and leave the
      // old pointer dangling.
      current = &layers.back();
      rowsRead = 0;
      continue;
    }
    if (!current) throw Error(where + ": cells before the first \"layer\" line");
    if (rowsRead >= rows) throw Error(where + ": more rows than the scene's grid has (" + std::to_string(rows) + ")");
    if (static_cast<int>(w.size()) != cols)
      throw Error(where + ": " + std::to_string(w.size()) + " cells, the scene's grid has " + std::to_string(cols));
    for (const std::string& word : w) {
      Cell c;
      if (word != ".") {
        std::string body = word;
        // The piece is cut off before the tileset is split from the tile: "2:15@3" gives autotile
        // 3, then "2:15" gives tileset 2 and tile 15.
        if (auto at = body.find('@'); at != std::string::npos) {
          c.autotile = number(body.substr(at + 1), where);
          if (c.autotile < 0) throw Error(where + ": the autotile piece " + body.substr(at + 1) + " is negative");
          body.erase(at);
        }
        // A tileset named in the cell holds for that cell alone; the current one stays as it was.
        if (auto colon = body.find(':'); colon != std::string::npos) {
          c.tileset = number(body.substr(0, colon), where);
          c.tile = number(body.substr(colon + 1), where);
        } else {
          if (tileset < 0) throw Error(where + ": a cell \"" + word + "\" before any \"tileset\" line");
          c.tileset = tileset;
          c.tile = number(body, where);
        }
        if (c.tile < 0) throw Error(where + ": the tile id " + std::to_string(c.tile) + " is negative");
      }
      current->cells.push_back(c);
    }
    ++rowsRead;
  }
  // No further "layer" line closes the last layer, so its rows are checked here.
  finish(p.string());
  return layers;
}

// Most significant byte first: 258 becomes 00 00 01 02. The cast to unsigned makes a negative
// value shift in its two's complement bits, so -1 becomes FF FF FF FF.
void putInt(std::string& out, int32_t v) {
  for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<char>((static_cast<uint32_t>(v) >> s) & 0xFF));
}
void putShort(std::string& out, int v) {
  out.push_back(static_cast<char>((static_cast<uint16_t>(v) >> 8) & 0xFF));
  out.push_back(static_cast<char>(static_cast<uint16_t>(v) & 0xFF));
}

// Writes the size of each layer's block first, then the blocks in the same order. A block is the
// id and z in 4 bytes each, then 8 bytes per run of equal cells. The number of layers is not
// stored; main makes sure that it equals the scene's depth. One layer of 20 equal cells gives a
// block of 16 bytes and a file of 20.
std::string encode(const std::vector<TileLayerText>& layers) {
  std::vector<std::string> blocks;
  for (const auto& layer : layers) {
    std::string b;
    putInt(b, layer.id);
    putInt(b, layer.z);
    for (size_t i = 0; i < layer.cells.size();) {
      // j ends one past the run. Its length is capped to fit a signed 16-bit field, so 40000 equal
      // cells become runs of 32767 and 7233. Runs may cross row ends.
      size_t j = i + 1;
      while (j < layer.cells.size() && layer.cells[j] == layer.cells[i] && j - i < 32767) ++j;
      const Cell& c = layer.cells[i];
      putShort(b, c.autotile);
      putShort(b, c.tileset);
      putShort(b, c.tile);
      putShort(b, static_cast<int>(j - i));
      i = j;
    }
    blocks.push_back(std::move(b));
  }
  std::string out;
  for (const auto& b : blocks) putInt(out, static_cast<int32_t>(b.size()));
  for (const auto& b : blocks) out += b;
  return out;
}

// Replaces the manifest's entries for the given ids and keeps the lines sorted by id.
void mergeManifest(const fs::path& manifest, const std::map<std::string, std::string>& entries) {
  // Sorted as text, not by number, so scene-10 comes before scene-2.
  std::map<std::string, std::string> lines;
  std::string header = "id\tpath\ttype";
  if (fs::exists(manifest)) {
    std::istringstream in(readFile(manifest));
    std::string line;
    bool first = true;
    while (std::getline(in, line)) {
      if (first) {
        // An existing manifest keeps its own first line; the default serves only when there is
        // none.
        header = line;
        first = false;
        continue;
      }
      if (line.empty()) continue;
      // The id is the text up to the first tab. Lines of ids that this run does not produce are
      // carried over unchanged.
      lines[line.substr(0, line.find('\t'))] = line;
    }
  }
  for (const auto& [id, type] : entries) lines[id] = id + "\t" + id + "\t" + type;
  std::string out = header + "\n";
  for (const auto& [id, line] : lines) out += line + "\n";
  writeFile(manifest, out);
}

}  // namespace

int main(int argc, char** argv) {
  std::string scenesDir, outDir;
  // Arguments are taken in pairs; an unknown option is skipped with its value, and a last one
  // without a value is ignored.
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string arg = argv[i];
    if (arg == "--scenes") scenesDir = argv[i + 1];
    else if (arg == "--out") outDir = argv[i + 1];
  }
  if (scenesDir.empty() || outDir.empty()) {
    std::fprintf(stderr, "usage: scenebuild --scenes DIR --out DIR\n");
    return 2;
  }
  try {
    std::map<std::string, std::string> entries;
    std::vector<fs::path> sources;
    for (const auto& e : fs::directory_iterator(scenesDir))
      if (e.is_regular_file() && e.path().extension() == ".xml") sources.push_back(e.path());
    // A directory is listed in no particular order; sorting makes the order of work, and so the
    // first error reported, repeatable.
    std::sort(sources.begin(), sources.end());
    for (const fs::path& xml : sources) {
      const std::string stem = xml.stem().string();  // scene-<id>
      const std::string text = readFile(xml);
      pugi::xml_document doc;
      pugi::xml_parse_result parsed = doc.load_buffer(text.data(), text.size());
      if (!parsed)
        throw Error(xml.string() + ": not well-formed XML at byte " + std::to_string(parsed.offset) + ": " +
                    parsed.description());
      pugi::xml_node root = doc.document_element();
      const std::string file = xml.string();
      const int depth = attrInt(root, "depth", file);
      const int width = attrInt(root, "width", file), height = attrInt(root, "height", file);
      const int tw = attrInt(root, "tilew", file), th = attrInt(root, "tileh", file);
      // Has to come before the divisions below, which would otherwise divide by zero.
      if (tw <= 0 || th <= 0) throw Error(file + ": the tile size must be positive");
      const fs::path tilesPath = xml.parent_path() / (stem + ".tiles");
      std::vector<TileLayerText> layers;
      // Whole tiles only: a width of 550 with tiles of 32 makes 17 columns. Without a .tiles file
      // the list stays empty, and the next check then demands a depth of 0.
      if (fs::exists(tilesPath)) layers = readTiles(tilesPath, width / tw, height / th);
      if (static_cast<int>(layers.size()) != depth)
        throw Error(file + ": depth is " + std::to_string(depth) + " but " + tilesPath.string() + " has " +
                    std::to_string(layers.size()) + " tile layers");
      std::set<int> layerIDs;
      for (const auto& l : layers)
        if (!layerIDs.insert(l.id).second)
          throw Error(tilesPath.string() + ": the layer id " + std::to_string(l.id) + " is used twice");
      const std::string xmlID = "assets/data/" + stem + ".xml", scnID = "assets/data/" + stem + ".scn";
      writeFile(fs::path(outDir) / xmlID, text);
      // A scene without layers still gets its .scn file, with no bytes in it, so that both
      // manifest entries have a file.
      writeFile(fs::path(outDir) / scnID, encode(layers));
      entries[xmlID] = "TEXT";
      entries[scnID] = "BINARY";
    }
    // Entered only after the last scene has passed, so an error on the way leaves the manifest
    // untouched, though files of earlier scenes may already be written.
    mergeManifest(fs::path(outDir) / "manifest", entries);
    std::printf("scenebuild: %zu scenes\n", sources.size());
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "scenebuild: error: %s\n", e.what());
    return 1;
  }
}
