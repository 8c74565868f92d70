#pragma once
#include <vector>

#include <box2d/b2_polygon_shape.h>

namespace orlinth {

// B2PolygonShape: a Box2D polygon that keeps its vertices in the order given (Box2D's own Set would replace them by
// their convex hull) and keeps the whole outline even beyond Box2D's vertex limit.
// With 3 to b2_maxPolygonVertices vertices the Box2D part holds them in order; otherwise (too many, or too few to
// make a polygon) the Box2D part holds the bounding box of the outline, so that a fixture made from it stays valid;
// `isExact()` tells which. Whoever needs convex pieces decomposes `vertices` first.
class B2PolygonShape : public b2PolygonShape {
public:
  B2PolygonShape() = default;
  explicit B2PolygonShape(const std::vector<b2Vec2>& points) { setAsArray(points); }

  // Sets the outline; normals and centroid follow from the order of the points.
  void setAsArray(const std::vector<b2Vec2>& points);
  bool isExact() const { return exact_; }

  std::vector<b2Vec2> vertices;

private:
  bool exact_ = false;
};

}  // namespace orlinth
