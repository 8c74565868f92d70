#pragma once
// The game's preload list: the 433 steps that MyAssets.loadResources walks, as plain data.
// The data builder and the data check read the same table, so the game data and the preload
// cannot drift apart.
#include <string>
#include <vector>

namespace scripts {

enum class PreloadKind { Sprite, Font, Tileset, Background, Nothing };

// One file that a preload step reads: its cache key, the path part after "assets/graphics/<folder>"
// and whether it is read as text (a font description) rather than as an image.
struct PreloadFile {
  std::string key;       // "3-1.png", "42.fnt", "42.png", "43.png", "402-0.png"
  std::string filePart;  // "/sprite-3-1.png", "/font-42.fnt", ...
  bool isText = false;
};

// One step of the preload: the resource it reads (none for Nothing) and the progress it reports.
struct PreloadStep {
  PreloadKind kind = PreloadKind::Nothing;
  int resourceID = 0;
  std::vector<int> animations;  // sprite animation ids, ascending; empty for other kinds
  int progress = 0;             // percent reported after the step

  std::vector<PreloadFile> files() const;
  // "assets/graphics/" + folder + filePart.
  static std::string path(const std::string& imageFolder, const PreloadFile& file);
};

// The preload table and the figures derived from it.
class MyAssetsTable {
public:
  static constexpr int STEP_COUNT = 433;
  static constexpr int PROGRESS_DIVISOR = 979;

  // Every step in list order (built once, on first use).
  static const std::vector<PreloadStep>& steps();
  // 15 + floor(50 * step / 979).
  static int progressAt(int step);
  // Ids of the resources of one kind, in step order.
  static std::vector<int> idsOf(PreloadKind kind);
  // The sprite's animation ids, or an empty list when the table holds no such sprite.
  static const std::vector<int>& animationsOf(int spriteID);
  // Number of files (map entries) the whole preload reads.
  static int fileCount();
};

}  // namespace scripts
