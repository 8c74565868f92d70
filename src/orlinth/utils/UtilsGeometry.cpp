// Utils: numbers, colour channels, geometry and the helpers that move objects with x and y.
#include <algorithm>
#include <cmath>

#include "orlinth/utils/Utils.h"
#include "platform/tween/TweenTarget.h"

namespace orlinth {

namespace {

// Sets p to length `to` along its own direction; a zero vector stays zero.
void normalize(platform::Point& p, double to) {
  // The length is taken once, before x changes, since y must be divided by the same value. (3, 4)
  // set to length 10 becomes (6, 8).
  const double len = p.length();
  if (len > 0) {
    p.x = p.x / len * to;
    p.y = p.y / len * to;
  }
}

struct PointXY : Utils::XY {
  explicit PointXY(platform::Point& p) : p(p) {}
  double x() const override { return p.x; }
  double y() const override { return p.y; }
  void set(double nx, double ny) override { p.setTo(nx, ny); }
  platform::Point& p;
};

struct TweenXY : Utils::XY {
  explicit TweenXY(platform::tween::TweenTarget& t) : t(t) {}
  double x() const override { return t.getTweenProperty("x"); }
  double y() const override { return t.getTweenProperty("y"); }
  void set(double nx, double ny) override {
    t.setTweenProperty("x", nx);
    t.setTweenProperty("y", ny);
  }
  platform::tween::TweenTarget& t;
};

// Holds its own rt::Value where the other two adapters hold a reference, so it can be built from a
// temporary.
struct ValueXY : Utils::XY {
  explicit ValueXY(rt::Value v) : v(std::move(v)) {}
  double x() const override { return v.get("x").toFloat(); }
  double y() const override { return v.get("y").toFloat(); }
  void set(double nx, double ny) override {
    v.set("x", rt::Value(nx));
    v.set("y", rt::Value(ny));
  }
  rt::Value v;
};

// Into [lo, hi] when hi > lo; reversed bounds clamp into [hi, lo].
double clampRange(double v, double lo, double hi) {
  // With lo = 10 and hi = 0, the second return applies: 15 gives 10 and -5 gives 0.
  if (hi > lo) return v >= hi ? hi : std::max(v, lo);
  return std::max(std::min(v, lo), hi);
}

}  // namespace

// The caller owns the adapter. This one and the tween one refer to their argument, which must
// outlive them.
std::unique_ptr<Utils::XY> Utils::xyOf(platform::Point& p) { return std::make_unique<PointXY>(p); }
std::unique_ptr<Utils::XY> Utils::xyOf(platform::tween::TweenTarget& t) { return std::make_unique<TweenXY>(t); }
std::unique_ptr<Utils::XY> Utils::xyOf(const rt::Value& object) { return std::make_unique<ValueXY>(object); }

// min and max stop the step at the target: 8 towards 10 by 5 gives 10, not 13.
double Utils::approach(double value, double target, double amount) {
  return value < target ? std::min(target, value + amount) : std::max(target, value - amount);
}

double Utils::clamp(double value, double min, double max) { return clampRange(value, min, max); }

// A value outside min..max is carried on in proportion: with 0..10 mapped to 100..200, 5 gives 150
// and 12 gives 220.
double Utils::scale(double value, double min, double max, double min2, double max2) {
  return (max2 - min2) * ((value - min) / (max - min)) + min2;
}

// The output range may run downwards, since clampRange accepts reversed bounds: with 0..10 mapped
// to 100..0, 12 gives -20, which is clamped to 0.
double Utils::scaleClamp(double value, double min, double max, double min2, double max2) {
  return clampRange(((value - min) / (max - min)) * (max2 - min2) + min2, min2, max2);
}

// Blends the four bytes separately, the top one included, so no carry crosses between channels.
// The change is truncated towards the start value: halfway, 0 to 255 gives 127 and 255 to 0 gives
// 128.
uint32_t Utils::colorLerp(uint32_t from, uint32_t to, double t) {
  if (t <= 0) return from;
  if (t >= 1) return to;
  uint32_t out = 0;
  for (int shift : {24, 16, 8, 0}) {
    const int a = static_cast<int>((from >> shift) & 0xFF), b = static_cast<int>((to >> shift) & 0xFF);
    const int c = a + static_cast<int>(std::trunc((b - a) * t));
    out |= static_cast<uint32_t>(c & 0xFF) << shift;
  }
  return out;
}

// atan2 gives -180 to 180, and negative angles are raised by 360. A second point straight above
// the first gives -90, returned as 270.
double Utils::angle(double x1, double y1, double x2, double y2) {
  const double a = std::atan2(y2 - y1, x2 - x1) * DEG;
  return a < 0 ? a + 360 : a;
}

double Utils::distance(double x1, double y1, double x2, double y2) {
  return std::sqrt(distanceSquared(x1, y1, x2, y2));
}

double Utils::distanceSquared(double x1, double y1, double x2, double y2) {
  return (x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1);
}

// The strict comparisons mean that touching edges do not overlap, but the gap then comes out as 0.
// When the spans overlap on one axis, the distance is the gap along the other.
double Utils::distanceRects(double x1, double y1, double w1, double h1, double x2, double y2, double w2,
                            double h2) {
  const bool xOverlap = x1 < x2 + w2 && x2 < x1 + w1;
  const bool yOverlap = y1 < y2 + h2 && y2 < y1 + h1;
  if (xOverlap) {
    if (yOverlap) return 0;
    return y1 > y2 ? y1 - (y2 + h2) : y2 - (y1 + h1);
  }
  if (yOverlap) return x1 > x2 ? x1 - (x2 + w2) : x2 - (x1 + w1);
  // Apart on both axes, the distance runs between the nearest corners. A gap may come out negative
  // here, which the squares cancel.
  const double dx = x1 > x2 ? (x2 + w2) - x1 : x2 - (x1 + w1);
  const double dy = y1 > y2 ? (y2 + h2) - y1 : y2 - (y1 + h1);
  return std::sqrt(dx * dx + dy * dy);
}

// Edges count as inside. Beside the rectangle the distance is straight to the side; otherwise it
// is to the nearest corner: for a 10 by 10 rectangle at 0, 0, the point 13, 14 gives -3 and -4, so
// 5.
double Utils::distanceRectPoint(double px, double py, double rx, double ry, double rw, double rh) {
  if (rx <= px && px <= rx + rw) {
    if (py < ry) return ry - py;
    if (py <= ry + rh) return 0;
    return py - (ry + rh);
  }
  if (ry <= py && py <= ry + rh) return px > rx ? px - (rx + rw) : rx - px;
  const double dx = px > rx ? (rx + rw) - px : rx - px;
  const double dy = py > ry ? (ry + rh) - py : ry - py;
  return std::sqrt(dx * dx + dy * dy);
}

// Overwrites the shared point, so object must not be an adapter over it. A target within reach is
// set exactly, which prevents overshoot; otherwise from 0, 0 to 3, 4 by 1 moves to 0.6, 0.8.
void Utils::stepTowards(XY& object, double targetX, double targetY, double distance) {
  point.setTo(targetX - object.x(), targetY - object.y());
  if (point.length() <= distance) {
    object.set(targetX, targetY);
    return;
  }
  normalize(point, distance);
  object.set(object.x() + point.x, object.y() + point.y);
}

// Works like a leash: an object within distance keeps its place, and one further out is pulled in
// along its own direction. An offset of 6, 8 with distance 5 becomes 3, 4.
void Utils::anchorTo(XY& object, const XY& anchor, double distance) {
  point.setTo(object.x() - anchor.x(), object.y() - anchor.y());
  if (point.length() > distance) normalize(point, distance);
  object.set(anchor.x() + point.x, anchor.y() + point.y);
}

// With y down, 90 degrees points below the origin: length 10 from 0, 0 gives about 0, 10.
void Utils::angleXY(XY& object, double angle, double length, double x, double y) {
  object.set(std::cos(angle * RAD) * length + x, std::sin(angle * RAD) * length + y);
}

// The radius stays the same. A relative angle is added to the current one, otherwise it replaces
// it: an object 10 to the right of the anchor, turned by 90, ends 10 below it.
void Utils::rotateAround(XY& object, const XY& anchor, double angle, bool relative) {
  const double dx = object.x() - anchor.x(), dy = object.y() - anchor.y();
  if (relative) {
    double current = std::atan2(dy, dx) * DEG;
    if (current < 0) current += 360;
    angle += current;
  }
  const double radius = std::sqrt(dx * dx + dy * dy);
  object.set(anchor.x() + std::cos(angle * RAD) * radius, anchor.y() + std::sin(angle * RAD) * radius);
}

// If the padding exceeds half the size, the bounds cross and clamp accepts them reversed: x = 0,
// width 10 and padding 8 give 8 and 2, so x ends within 2..8.
void Utils::clampInRect(XY& object, double x, double y, double width, double height, double padding) {
  const double nx = clamp(object.x(), x + padding, x + width - padding);
  object.set(nx, object.y());
  object.set(nx, clamp(object.y(), y + padding, y + height - padding));
}

}  // namespace orlinth
