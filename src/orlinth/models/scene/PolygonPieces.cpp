/*
 * Cuts a polygon into small convex pieces. Non-finite points are dropped and the winding is made
 * counter-clockwise first, because the convexity, ear and containment tests all rely on the sign
 * of cross. A convex outline is then kept or fanned, and a concave one loses one ear at a time
 * until a triangle remains.
 */
#include "orlinth/models/scene/PolygonPieces.h"

#include <cmath>

namespace orlinth {

namespace {

// Twice the signed area of triangle o, a, b, positive for a left turn; computed in double to limit
// float rounding.
double cross(const b2Vec2& o, const b2Vec2& a, const b2Vec2& b) {
  return double(a.x - o.x) * (b.y - o.y) - double(a.y - o.y) * (b.x - o.x);
}

double signedArea(const std::vector<b2Vec2>& p) {
  double a = 0;
  for (size_t i = 0; i < p.size(); ++i) {
    const b2Vec2& u = p[i];
    const b2Vec2& v = p[(i + 1) % p.size()];
    a += double(u.x) * v.y - double(v.x) * u.y;
  }
  return a / 2;
}

// Needs a, b, c counter-clockwise; points on an edge count as inside.
bool inTriangle(const b2Vec2& p, const b2Vec2& a, const b2Vec2& b, const b2Vec2& c) {
  const double d1 = cross(a, b, p), d2 = cross(b, c, p), d3 = cross(c, a, p);
  return d1 >= 0 && d2 >= 0 && d3 >= 0;
}

}  // namespace

std::vector<std::vector<b2Vec2>> convexPieces(const std::vector<b2Vec2>& polygon) {
  std::vector<std::vector<b2Vec2>> out;
  std::vector<b2Vec2> p;
  for (const auto& v : polygon)
    if (std::isfinite(v.x) && std::isfinite(v.y)) p.push_back(v);
  if (p.size() < 3) return out;
  // Work counter-clockwise (in a y-up sense) so that convex corners have a positive cross product.
  if (signedArea(p) < 0) p.assign(p.rbegin(), p.rend());
  bool convex = true;
  for (size_t i = 0; i < p.size() && convex; ++i)
    if (cross(p[i], p[(i + 1) % p.size()], p[(i + 2) % p.size()]) < 0) convex = false;
  if (convex) {
    if (p.size() <= 8) {
      out.push_back(p);
      return out;
    }
    // Each fan is p[0] plus up to seven points, and neighbours share a point so no gap is left.
    // Ten vertices give p0 with p1 to p7, then p0 with p7 to p9.
    for (size_t start = 1; start + 1 < p.size(); start += 6) {
      std::vector<b2Vec2> fan{p[0]};
      for (size_t i = start; i < p.size() && i <= start + 6; ++i) fan.push_back(p[i]);
      if (fan.size() >= 3) out.push_back(fan);
    }
    return out;
  }
  std::vector<b2Vec2> rest = p;
  size_t guard = rest.size() * rest.size() + 8;
  while (rest.size() > 3 && guard-- > 0) {
    bool clipped = false;
    for (size_t i = 0; i < rest.size(); ++i) {
      const b2Vec2& a = rest[(i + rest.size() - 1) % rest.size()];
      const b2Vec2& b = rest[i];
      const b2Vec2& c = rest[(i + 1) % rest.size()];
      // Reflex and collinear corners cannot be ears.
      if (cross(a, b, c) <= 0) continue;
      bool empty = true;
      for (size_t k = 0; k < rest.size() && empty; ++k) {
        const b2Vec2& q = rest[k];
        // Compares addresses, not coordinates, to skip only the ear's own three corners.
        if (&q == &a || &q == &b || &q == &c) continue;
        if (inTriangle(q, a, b, c)) empty = false;
      }
      if (!empty) continue;
      // Copies the corners before the erase, which invalidates the references a, b and c.
      out.push_back({a, b, c});
      rest.erase(rest.begin() + static_cast<long>(i));
      clipped = true;
      break;
    }
    if (!clipped) break;  // not a simple polygon: keep what could be cut
  }
  if (rest.size() == 3 && cross(rest[0], rest[1], rest[2]) > 0) out.push_back(rest);
  return out;
}

}  // namespace orlinth
