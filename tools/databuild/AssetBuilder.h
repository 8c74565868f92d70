#pragma once
// AssetBuilder: turns the game data sources into the program's assets/ tree and its manifest.
#include <stdexcept>
#include <string>
#include <vector>

namespace databuild {

// A fault in the data sources; the text names the file and what is wrong.
class DataError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

struct BuildOptions {
  std::string dataDir;   // the sources: game.xml, resources.xml, scenes.xml, behaviors.xml, scenes
  std::string outDir;    // receives assets/ and manifest
  std::string fontsDir;  // TrueType faces (DejaVu)
  int threads = 0;       // 0: one per core, at most 8
};

struct ManifestEntry {
  std::string id;
  std::string path;
  std::string type;  // BINARY, FONT, IMAGE, MOVIE_CLIP, MUSIC, SOUND, TEMPLATE, TEXT
};

struct BuildReport {
  int filesWritten = 0;    // files whose bytes changed
  int filesUnchanged = 0;  // files already up to date
  std::vector<ManifestEntry> manifest;
};

// The manifest text: a header line "id\tpath\ttype", then one record per line, sorted by id.
std::string formatManifest(std::vector<ManifestEntry> entries);

// Scale folders the build writes images for: "1x" and every desktop scale that game.xml enables.
struct ScaleFolder {
  std::string name;
  double factor;
};
std::vector<ScaleFolder> scaleFoldersOf(const std::string& gameXmlPath);

// Builds everything; throws DataError for faulty sources.
BuildReport buildAssets(const BuildOptions& options);

}  // namespace databuild
