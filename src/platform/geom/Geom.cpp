/*
 * Holds the text forms of the geometry types, the bounding box of a transformed rectangle and the
 * pixel arithmetic of colour transforms.
 */
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/geom/ColorTransform.h"
#include "platform/geom/Matrix.h"
#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"

namespace platform {

namespace {
// Fifteen significant digits hide binary noise: 0.1 prints as 0.1, and 3.0 as 3.
std::string num(double v) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.15g", v);
  return buf;
}
// NaN fails the first test and becomes 0. Fractions are cut off, not rounded: 127.9 gives 127.
uint8_t clampChannel(double v) {
  if (!(v > 0)) return 0;
  if (v >= 255) return 255;
  return static_cast<uint8_t>(v);
}
}  // namespace

std::string Point::toString() const { return "(x=" + num(x) + ", y=" + num(y) + ")"; }

std::string Rectangle::toString() const {
  return "(x=" + num(x) + ", y=" + num(y) + ", w=" + num(width) + ", h=" + num(height) + ")";
}

// Returns the upright box around the four transformed corners. All four are needed because
// rotation, skew or a negative scale can make any of them the outermost.
Rectangle Matrix::transformRect(const Rectangle& r) const {
  Point p[4] = {transformPoint({r.x, r.y}), transformPoint({r.right(), r.y}), transformPoint({r.x, r.bottom()}),
                transformPoint({r.right(), r.bottom()})};
  double l = p[0].x, t = p[0].y, rr = p[0].x, b = p[0].y;
  for (auto& q : p) {
    l = std::min(l, q.x); t = std::min(t, q.y);
    rr = std::max(rr, q.x); b = std::max(b, q.y);
  }
  return {l, t, rr - l, b - t};
}

std::string Matrix::toString() const {
  return "(a=" + num(a) + ", b=" + num(b) + ", c=" + num(c) + ", d=" + num(d) + ", tx=" + num(tx) +
         ", ty=" + num(ty) + ")";
}

// Reads the offsets alone; multipliers have no influence on the result.
uint32_t ColorTransform::color() const {
  auto o = [](double v) { return static_cast<uint32_t>(clampChannel(v)); };
  return (o(redOffset) << 16) | (o(greenOffset) << 8) | o(blueOffset);
}

// Alpha multiplier and offset keep their values, so transparency survives. 0xFF8000 gives offsets
// 255, 128 and 0.
void ColorTransform::setColor(uint32_t rgb) {
  redMultiplier = greenMultiplier = blueMultiplier = 0;
  redOffset = (rgb >> 16) & 0xFF;
  greenOffset = (rgb >> 8) & 0xFF;
  blueOffset = rgb & 0xFF;
}

// Red 200 with multiplier 0.5 and offset 20 becomes 120.
uint32_t ColorTransform::apply(uint32_t argb) const {
  double a = (argb >> 24) & 0xFF, r = (argb >> 16) & 0xFF, g = (argb >> 8) & 0xFF, b = argb & 0xFF;
  uint32_t na = clampChannel(a * alphaMultiplier + alphaOffset);
  uint32_t nr = clampChannel(r * redMultiplier + redOffset);
  uint32_t ng = clampChannel(g * greenMultiplier + greenOffset);
  uint32_t nb = clampChannel(b * blueMultiplier + blueOffset);
  return (na << 24) | (nr << 16) | (ng << 8) | nb;
}

}  // namespace platform
