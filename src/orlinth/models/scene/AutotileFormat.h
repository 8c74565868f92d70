#pragma once
#include <memory>
#include <string>
#include <vector>

#include "orlinth/models/scene/Corners.h"

namespace orlinth {

// An autotile layout of game.xml: the distinct pieces (their corner cells) and the index from neighbour flag to piece.
// Owns its piece list; the corner objects are shared with the reader that built them.
class AutotileFormat {
public:
  // corners[f] is the piece of flag f (0 to 255); flags that share a piece share the same object. A missing or
  // null entry counts as a piece of its own that draws the plain tile (its corners all at the first quarter).
  AutotileFormat(std::string name, int id, int tilesAcross, int tilesDown, std::vector<CornersPtr> corners);

  int autotileArrayLength = 0;
  int defaultAnimationIndex = 0;
  std::string name;
  int id = 0;
  int tilesAcross = 0;
  int tilesDown = 0;
  std::vector<int> animIndex;            // 256 entries: flag to piece index
  std::vector<CornersPtr> animCorners;   // piece index to its corners
};

using AutotileFormatPtr = std::shared_ptr<AutotileFormat>;

}  // namespace orlinth
