/*
 * Splits a polygon into convex pieces by cutting it at a reflex corner and repeating this on both
 * halves. Construction drops repeated and collinear points and then turns the outline
 * counter-clockwise (y up); the left and right tests of the search depend on that direction.
 * decompose hands a piece without reflex corners to the callback, otherwise it looks for the
 * nearest visible edges or corner and recurses. The registration at the end offers the same
 * operations by name, with points as pairs.
 */
#include "physics/PolyDecompBayazit.h"

#include <algorithm>
#include <cmath>

#include "platform/geom/GeomByName.h"
#include "runtime/Registry.h"

namespace orlinth {

namespace {
// The smallest normal double and the largest finite one. Comparing with the first amounts to a
// test for zero, not a tolerance; the second is a start value that an ordinary distance beats.
constexpr double kTiny = 2.2250738585072014e-308;
constexpr double kHuge = 1.7976931348623157e308;
}  // namespace

// Order matters. A repeated point makes a zero-length edge, which counts as parallel to its
// neighbours, so the collinear pass would drop both copies of the corner. Orientation comes last
// because it needs a real corner.
PolyDecompBayazit::PolyDecompBayazit(std::vector<platform::Point> pts) : points(std::move(pts)) {
  combineClosePoints();
  combineColinearPoints();
  makeCCW();
}

// Indices wrap around: with 4 points, -1 gives point 3 and 5 gives point 1. Below -n, or with no
// points, the result is null; the callers in this class stay within one step of a valid index and
// don't check.
const platform::Point* PolyDecompBayazit::at(int i) const {
  const int n = static_cast<int>(points.size());
  if (n == 0 || i < -n) return nullptr;
  return &points[static_cast<size_t>(((i % n) + n) % n)];
}

// Twice the signed area of the triangle, positive for a counter-clockwise turn (y up): (0,0),
// (1,0), (0,1) gives 1.
double PolyDecompBayazit::area(const platform::Point& a, const platform::Point& b, const platform::Point& c) {
  return (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
}

double PolyDecompBayazit::sqdist(const platform::Point& a, const platform::Point& b) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  return dx * dx + dy * dy;
}

// Crosses infinite lines, not segments, so callers must check where the point lies. For
// (0,0)-(2,2) and (0,2)-(2,0) det is -8 and the result (1,1).
bool PolyDecompBayazit::getIntersection(const platform::Point& p1, const platform::Point& p2,
                                        const platform::Point& q1, const platform::Point& q2,
                                        platform::Point& out) {
  const double a1 = p2.y - p1.y, b1 = p1.x - p2.x, c1 = a1 * p1.x + b1 * p1.y;
  const double a2 = q2.y - q1.y, b2 = q1.x - q2.x, c2 = a2 * q1.x + b2 * q1.y;
  const double det = a1 * b2 - a2 * b1;
  // Written as a negation so that a NaN determinant also counts as no crossing; out is then left
  // untouched.
  if (!(std::abs(det) > kTiny)) return false;
  out.x = (b2 * c1 - b1 * c2) / det;
  out.y = (a1 * c2 - a2 * c1) / det;
  return true;
}

// A right turn means reflex only in a counter-clockwise outline, so makeCCW must have run.
bool PolyDecompBayazit::isReflex(int i) const {
  if (points.size() < 3) return false;
  return right(*at(i - 1), *at(i), *at(i + 1));
}

// Of two equal neighbours the earlier is dropped, and the last point is compared with the first. A
// lone point is its own neighbour and goes too.
void PolyDecompBayazit::combineClosePoints() {
  const int n = static_cast<int>(points.size());
  std::vector<platform::Point> kept;
  for (int i = 0; i < n; ++i)
    if (sqdist(*at(i), *at(i + 1)) > kTiny) kept.push_back(*at(i));
  points = std::move(kept);
}

// Drops a corner whose two edges are parallel, including a spike that doubles back. Of (0,0),
// (1,0), (2,0), (2,2), the point (1,0) goes. Neighbours are read from the unreduced list, since
// points is replaced only at the end.
void PolyDecompBayazit::combineColinearPoints() {
  const int n = static_cast<int>(points.size());
  std::vector<platform::Point> kept;
  platform::Point p;
  for (int i = 0; i < n; ++i)
    if (getIntersection(*at(i - 1), *at(i), *at(i), *at(i + 1), p)) kept.push_back(*at(i));
  points = std::move(kept);
}

void PolyDecompBayazit::makeCCW() {
  const int n = static_cast<int>(points.size());
  if (n < 3) return;  // no corner to look at: nothing to orient
  // The lowest point, rightmost on a tie, is a convex corner of a simple outline, so its turn
  // gives the direction of the whole. For (0,0), (0,1), (1,1), (1,0) that is (1,0), a right turn,
  // and the list is reversed.
  int c = 0;
  for (int i = 1; i < n; ++i)
    if (points[i].y < points[c].y || (points[i].y == points[c].y && points[i].x > points[c].x)) c = i;
  if (!left(*at(c - 1), *at(c), *at(c + 1))) std::reverse(points.begin(), points.end());
}

// Both ends are included and the range may wrap: with 5 points, 3 to 1 gives 3, 4, 0, 1. Equal
// ends give the full round with that corner twice. The constructor cleans the result, so it may
// hold fewer points than the range.
PolyDecompBayazit PolyDecompBayazit::polyFromRange(int lower, int upper) const {
  std::vector<platform::Point> out;
  const int n = static_cast<int>(points.size());
  if (lower < upper) {
    for (int i = lower; i <= upper && i < n; ++i) out.push_back(points[i]);
  } else {
    for (int i = lower; i < n; ++i) out.push_back(points[i]);
    for (int i = 0; i <= upper && i < n; ++i) out.push_back(points[i]);
  }
  return PolyDecompBayazit(std::move(out));
}

void PolyDecompBayazit::decompose(const std::function<void(const PolyDecompBayazit&)>& callback) const {
  decompose(callback, 0);
}

void PolyDecompBayazit::decompose(const std::function<void(const PolyDecompBayazit&)>& callback, int depth) const {
  const int n = static_cast<int>(points.size());
  if (n <= 2) return;
  // Every sound cut removes at least one reflex corner; more levels than points means the cuts no longer make
  // progress (a self-touching or otherwise degenerate outline).
  if (depth > 2 * n + 16) return;
  int i = -1;
  for (int k = 0; k < n; ++k)
    if (isReflex(k)) {
      i = k;
      break;
    }
  if (i < 0) {
    // The piece is passed by reference and may be a local of the calling level, so a callback that
    // wants to keep it must copy it.
    callback(*this);
    return;
  }
  double lowerDist = kHuge, upperDist = kHuge;
  bool haveLower = false, haveUpper = false;
  platform::Point lowerInt, upperInt, p;
  int lowerIndex = 0, upperIndex = 0;
  for (int k = 0; k < n; ++k) {
    // Extends the edge i-1..i beyond the reflex corner. The edge k-1..k is hit when its ends lie
    // on different sides; the test on p rejects crossings behind the corner. Only the nearest hit
    // counts, because edges further off are hidden by it.
    if (left(*at(i - 1), *at(i), *at(k)) && rightOn(*at(i - 1), *at(i), *at(k - 1))) {
      if (getIntersection(*at(i - 1), *at(i), *at(k), *at(k - 1), p) && right(*at(i + 1), *at(i), p)) {
        const double d = sqdist(*at(i), p);
        if (d < lowerDist) {
          lowerDist = d;
          lowerInt = p;
          lowerIndex = k;
          haveLower = true;
        }
      }
    }
    // The mirror image: the edge i+1..i is extended and tested against the edge k..k+1.
    if (left(*at(i + 1), *at(i), *at(k + 1)) && rightOn(*at(i + 1), *at(i), *at(k))) {
      if (getIntersection(*at(i + 1), *at(i), *at(k), *at(k + 1), p) && left(*at(i - 1), *at(i), p)) {
        const double d = sqdist(*at(i), p);
        if (d < upperDist) {
          upperDist = d;
          upperInt = p;
          upperIndex = k;
          haveUpper = true;
        }
      }
    }
  }
  PolyDecompBayazit lowerPoly({}), upperPoly({});
  bool throughVertex = false;
  // Both extensions hit the same edge, so no corner lies between them to cut to. The cut then ends
  // at the midpoint of the two hits.
  if (lowerIndex == (upperIndex + 1) % n) {
    // A cut through a new point needs both crossings; an outline without them is degenerate.
    if (!haveLower || !haveUpper) return;
    const platform::Point mid((lowerInt.x + upperInt.x) * 0.5, (lowerInt.y + upperInt.y) * 0.5);
    lowerPoly = polyFromRange(i, upperIndex);
    upperPoly = polyFromRange(lowerIndex, i);
    // Added after polyFromRange has cleaned the halves, and put last so that it joins the end of
    // the range to its start in both.
    lowerPoly.points.push_back(mid);
    upperPoly.points.push_back(mid);
  } else {
    // Lets the loop run forward across the end of the list: with 6 points, 5 to 1 becomes 5 to 7
    // and visits corners 5, 0 and 1.
    if (lowerIndex > upperIndex) upperIndex += n;
    double closestDist = kHuge;
    int closestIndex = 0;
    for (int k = lowerIndex; k <= upperIndex; ++k) {
      // Accepts corners within the wedge between the two extended edges, where a cut leaves no
      // reflex angle at i.
      if (leftOn(*at(i - 1), *at(i), *at(k)) && rightOn(*at(i + 1), *at(i), *at(k))) {
        const double d = sqdist(*at(i), *at(k));
        if (d < closestDist) {
          closestDist = d;
          closestIndex = k % n;
        }
      }
    }
    // Both halves keep the two ends of the cut: with 6 points, i = 1 and a cut to 4, they are 1,
    // 2, 3, 4 and 4, 5, 0, 1.
    lowerPoly = polyFromRange(i, closestIndex);
    upperPoly = polyFromRange(closestIndex, i);
    throughVertex = true;
  }
  // A piece as large as the outline it came from would be cut the same way again and again.
  const int limit = throughVertex ? n : n + 1;
  if (static_cast<int>(lowerPoly.points.size()) >= limit || static_cast<int>(upperPoly.points.size()) >= limit)
    return;
  // The smaller half goes first, which fixes the order in which pieces reach the callback.
  if (lowerPoly.points.size() < upperPoly.points.size()) {
    lowerPoly.decompose(callback, depth + 1);
    upperPoly.decompose(callback, depth + 1);
  } else {
    upperPoly.decompose(callback, depth + 1);
    lowerPoly.decompose(callback, depth + 1);
  }
}

namespace {
// By name the decomposer gives points as [x, y] pairs; it takes pairs or point values.
rt::Value pairValue(const platform::Point& p) { return rt::Value(rt::newList({rt::Value(p.x), rt::Value(p.y)})); }
// Items that can't be read as a point are skipped, and anything but a list gives no points.
std::vector<platform::Point> pointsOf(const rt::Value& v) {
  std::vector<platform::Point> out;
  if (auto list = v.asList())
    for (const rt::Value& item : list->items)
      if (auto p = platform::pointOf(item)) out.push_back(*p);
  return out;
}
platform::Point pointAt(rt::Args a, size_t i) {
  return platform::pointOf(rt::detail::argAt(a, i)).value_or(platform::Point());
}
// A static test of three points by name.
template <bool (*Test)(const platform::Point&, const platform::Point&, const platform::Point&)>
rt::FunctionPtr turnTest() {
  return rt::fn([](rt::Args a) { return rt::Value(Test(pointAt(a, 0), pointAt(a, 1), pointAt(a, 2))); });
}
// Takes its piece by value, so the boxed object owns a copy and may outlive the callback it was
// made for.
rt::Value boxed(PolyDecompBayazit piece) {
  return rt::Conv<std::shared_ptr<PolyDecompBayazit>>::to(std::make_shared<PolyDecompBayazit>(std::move(piece)));
}
}  // namespace

// Assigning points by name replaces them without the constructor's cleaning and turning, so a
// caller must run combineClosePoints, combineColinearPoints and makeCCW before decompose.
RT_REGISTER {
  using P = PolyDecompBayazit;
  rt::BoxedClassBuilder<P> b("com.orlinth.utils.PolyDecompBayazit");
  b.info().setFactory([](rt::Args a) -> rt::ObjectPtr {
    return std::make_shared<rt::Boxed<P>>(std::make_shared<P>(pointsOf(a.empty() ? rt::Value() : a[0])));
  });
  b.property<rt::Value>(
       "points",
       [](P& p) {
         // A fresh list on every read: changing it leaves the polygon alone until it is assigned
         // back.
         auto list = rt::newList();
         for (const platform::Point& pt : p.points) list->push(pairValue(pt));
         return rt::Value(list);
       },
       [](P& p, rt::Value v) { p.points = pointsOf(v); })
      .rawMethod("decompose",
                 [](P& p, rt::Args a) {
                   if (a.empty() || !a[0].isFunction()) return rt::Value();
                   const rt::Value fn = a[0];
                   p.decompose([&fn](const P& piece) {
                     const rt::Value arg = boxed(piece);
                     fn.call(rt::Args(&arg, 1));
                   });
                   return rt::Value();
                 })
      .rawMethod("at",
                 [](P& p, rt::Args a) {
                   const platform::Point* pt = p.at(a.empty() ? 0 : a[0].toInt());
                   return pt ? pairValue(*pt) : rt::Value();
                 })
      .method("isReflex", &P::isReflex)
      .rawMethod("polyFromRange",
                 [](P& p, rt::Args a) {
                   return boxed(p.polyFromRange(a.size() > 0 ? a[0].toInt() : 0, a.size() > 1 ? a[1].toInt() : 0));
                 })
      .method("makeCCW", &P::makeCCW)
      .method("combineClosePoints", &P::combineClosePoints)
      .method("combineColinearPoints", &P::combineColinearPoints);
  b.staticMethod("area",
                 rt::fn([](rt::Args a) { return rt::Value(P::area(pointAt(a, 0), pointAt(a, 1), pointAt(a, 2))); }))
      .staticMethod("left", turnTest<&P::left>())
      .staticMethod("leftOn", turnTest<&P::leftOn>())
      .staticMethod("right", turnTest<&P::right>())
      .staticMethod("rightOn", turnTest<&P::rightOn>())
      .staticMethod("sqdist", rt::fn([](rt::Args a) { return rt::Value(P::sqdist(pointAt(a, 0), pointAt(a, 1))); }))
      .staticMethod("getIntersection", rt::fn([](rt::Args a) {
                      platform::Point out;
                      // Parallel lines give an empty value instead of a pair.
                      return P::getIntersection(pointAt(a, 0), pointAt(a, 1), pointAt(a, 2), pointAt(a, 3), out)
                                 ? pairValue(out)
                                 : rt::Value();
                    }));
}

}  // namespace orlinth
