#pragma once
#include <memory>
#include <string>

#include "platform/geom/Point.h"

namespace orlinth {

// The four quarter-tile cells (in half-tile units inside one frame block of an autotile image) that make one piece.
class Corners {
public:
  Corners(platform::Point tl_, platform::Point tr_, platform::Point bl_, platform::Point br_)
      : tl(tl_), tr(tr_), bl(bl_), br(br_) {}

  platform::Point tl, tr, bl, br;

  // "TL: (x=0, y=0), TR: ..., BL: ..., BR: ..."
  std::string toString() const;
};

using CornersPtr = std::shared_ptr<Corners>;

}  // namespace orlinth
