#pragma once
#include <vector>

#include <box2d/b2_math.h>

namespace orlinth {

// Splits a simple polygon into convex pieces of at most 8 vertices: a convex polygon is kept whole (or cut into
// fans when it has more vertices), a concave one is cut into triangles by ear clipping. Fewer than 3 points: none.
std::vector<std::vector<b2Vec2>> convexPieces(const std::vector<b2Vec2>& polygon);

}  // namespace orlinth
