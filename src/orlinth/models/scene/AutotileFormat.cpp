/*
 * Turns a table of 256 neighbour flags into a compact list of distinct pieces plus an index from
 * flag to piece. Pieces are numbered in the order in which their first flag appears.
 */
#include "orlinth/models/scene/AutotileFormat.h"

#include <unordered_map>

#include "runtime/Value.h"

namespace orlinth {

namespace {
std::string pointText(const platform::Point& p) {
  return "(x=" + rt::formatNumber(p.x) + ", y=" + rt::formatNumber(p.y) + ")";
}
}  // namespace

std::string Corners::toString() const {
  return "TL: " + pointText(tl) + ", TR: " + pointText(tr) + ", BL: " + pointText(bl) + ", BR: " + pointText(br);
}

AutotileFormat::AutotileFormat(std::string name_, int id_, int tilesAcross_, int tilesDown_,
                               std::vector<CornersPtr> corners)
    : name(std::move(name_)), id(id_), tilesAcross(tilesAcross_), tilesDown(tilesDown_) {
  // Fixes the length at 256: missing entries become null and are filled below, extra ones are
  // dropped.
  corners.resize(256);
  // An uncovered flag gets one shared placeholder piece rather than a null the composition cannot use.
  CornersPtr uncovered;
  for (auto& c : corners)
    if (!c) {
      if (!uncovered) uncovered = std::make_shared<Corners>(platform::Point{0, 0}, platform::Point{1, 0},
                                                            platform::Point{0, 1}, platform::Point{1, 1});
      c = uncovered;
    }
  // Keyed by address, so equal corners in separate objects count as two pieces. If flags 0 and 1
  // share A and flag 2 holds B, animIndex starts 0, 0, 1.
  std::unordered_map<const Corners*, int> seen;
  int count = 0;
  animIndex.assign(256, 0);
  for (int f = 0; f < 256; ++f) {
    auto it = seen.find(corners[f].get());
    if (it != seen.end()) {
      animIndex[f] = it->second;
    } else {
      animIndex[f] = count;
      seen.emplace(corners[f].get(), count);
      ++count;
    }
  }
  // Flag 255 has all eight neighbour bits set (1 + 2 + ... + 128).
  defaultAnimationIndex = animIndex[255];
  autotileArrayLength = count;
  animCorners.assign(count, nullptr);
  for (int f = 0; f < 256; ++f) animCorners[animIndex[f]] = corners[f];
}

}  // namespace orlinth
