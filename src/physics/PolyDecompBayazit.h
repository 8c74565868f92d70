#pragma once
// PolyDecompBayazit: cuts a simple polygon into convex pieces (Bayazit's decomposition), handing each piece to a
// callback. Owns its list of points (copies of the caller's).
#include <functional>
#include <vector>

#include "platform/geom/Point.h"

namespace orlinth {

class PolyDecompBayazit {
public:
  // Cleans the outline (close and collinear points dropped) and orients it counter-clockwise by `area`.
  explicit PolyDecompBayazit(std::vector<platform::Point> points);

  // Calls back once per convex piece. Stops on outlines that give no area, and on cuts that would go on forever
  // (a piece split into pieces as large as itself, or a recursion deeper than the outline allows).
  void decompose(const std::function<void(const PolyDecompBayazit&)>& callback) const;

  // The vertex with index (i + n) mod n; null when i < -n or the outline is empty.
  const platform::Point* at(int i) const;
  bool isReflex(int i) const;
  PolyDecompBayazit polyFromRange(int lower, int upper) const;
  void makeCCW();
  void combineClosePoints();
  void combineColinearPoints();

  static double area(const platform::Point& a, const platform::Point& b, const platform::Point& c);
  static bool left(const platform::Point& a, const platform::Point& b, const platform::Point& c) {
    return area(a, b, c) > 0;
  }
  static bool leftOn(const platform::Point& a, const platform::Point& b, const platform::Point& c) {
    return area(a, b, c) >= 0;
  }
  static bool right(const platform::Point& a, const platform::Point& b, const platform::Point& c) {
    return area(a, b, c) < 0;
  }
  static bool rightOn(const platform::Point& a, const platform::Point& b, const platform::Point& c) {
    return area(a, b, c) <= 0;
  }
  static double sqdist(const platform::Point& a, const platform::Point& b);
  // Crossing of the infinite lines p1-p2 and q1-q2; false for parallel lines.
  static bool getIntersection(const platform::Point& p1, const platform::Point& p2, const platform::Point& q1,
                              const platform::Point& q2, platform::Point& out);

  std::vector<platform::Point> points;

private:
  void decompose(const std::function<void(const PolyDecompBayazit&)>& callback, int depth) const;
};

}  // namespace orlinth
