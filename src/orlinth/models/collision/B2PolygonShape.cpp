/*
 * Fills Box2D's polygon fields directly, bypassing its Set, so that the order of the points
 * survives. The full outline is stored in every case, while the Box2D part gets either those
 * points or their bounding box.
 */
#include "orlinth/models/collision/B2PolygonShape.h"

#include <algorithm>
#include <cfloat>

namespace orlinth {
namespace {

// For the unit square from 0, 0 both triangles have area 0.5 and the result is 0.5, 0.5. Areas are
// signed, so clockwise points give the same centre.
b2Vec2 centroidOf(const b2Vec2* vs, int count) {
  // Area-weighted centroid of the triangle fan around the first vertex; the vertex mean when the area is nil.
  b2Vec2 c(0.0f, 0.0f);
  float area = 0.0f;
  const b2Vec2 s = vs[0];
  for (int i = 1; i + 1 < count; ++i) {
    b2Vec2 e1 = vs[i] - s;
    b2Vec2 e2 = vs[i + 1] - s;
    float a = 0.5f * b2Cross(e1, e2);
    area += a;
    c += a * (1.0f / 3.0f) * (e1 + e2);
  }
  if (std::fabs(area) > FLT_EPSILON) return s + (1.0f / area) * c;
  b2Vec2 mean(0.0f, 0.0f);
  for (int i = 0; i < count; ++i) mean += vs[i];
  return (1.0f / float(count)) * mean;
}

// The count must be from 1 to b2_maxPolygonVertices, the size of the arrays written here.
void fillInOrder(b2PolygonShape& shape, const b2Vec2* vs, int count) {
  shape.m_count = count;
  for (int i = 0; i < count; ++i) shape.m_vertices[i] = vs[i];
  for (int i = 0; i < count; ++i) {
    b2Vec2 edge = vs[(i + 1) % count] - vs[i];
    // Gives edge.y, -edge.x, which points outwards for counter-clockwise points: a bottom edge 1,
    // 0 yields 0, -1. An edge without length gets a zero normal instead of a division by zero.
    b2Vec2 n = b2Cross(edge, 1.0f);
    float len = n.Length();
    shape.m_normals[i] = len > FLT_EPSILON ? (1.0f / len) * n : b2Vec2(0.0f, 0.0f);
  }
  shape.m_centroid = centroidOf(vs, count);
}

}  // namespace

void B2PolygonShape::setAsArray(const std::vector<b2Vec2>& points) {
  vertices = points;
  const int n = static_cast<int>(points.size());
  if (n >= 3 && n <= b2_maxPolygonVertices) {
    fillInOrder(*this, points.data(), n);
    exact_ = true;
    return;
  }
  exact_ = false;
  float minX = 0, minY = 0, maxX = 0, maxY = 0;
  if (n > 0) {
    minX = maxX = points[0].x;
    minY = maxY = points[0].y;
    for (const b2Vec2& p : points) {
      minX = std::min(minX, p.x);
      maxX = std::max(maxX, p.x);
      minY = std::min(minY, p.y);
      maxY = std::max(maxY, p.y);
    }
  }
  // Keep the box non-degenerate so that Box2D's mass computation stays finite.
  const float eps = 2.0f * b2_linearSlop;
  if (maxX - minX < eps) maxX = minX + eps;
  if (maxY - minY < eps) maxY = minY + eps;
  // Listed counter-clockwise so that the normals point outwards. Without any points this is a tiny
  // box at the origin.
  const b2Vec2 box[4] = {{minX, minY}, {maxX, minY}, {maxX, maxY}, {minX, maxY}};
  fillInOrder(*this, box, 4);
}

}  // namespace orlinth
