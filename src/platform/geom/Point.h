#pragma once
#include <cmath>
#include <string>

namespace platform {

// A 2-D point or vector in pixels; a plain value.
struct Point {
  double x = 0;
  double y = 0;

  Point() = default;
  Point(double x_, double y_) : x(x_), y(y_) {}

  double length() const { return std::sqrt(x * x + y * y); }
  void setTo(double nx, double ny) { x = nx; y = ny; }
  Point add(const Point& o) const { return {x + o.x, y + o.y}; }
  Point subtract(const Point& o) const { return {x - o.x, y - o.y}; }
  void offset(double dx, double dy) { x += dx; y += dy; }
  Point clone() const { return *this; }
  bool equals(const Point& o) const { return x == o.x && y == o.y; }
  static double distance(const Point& a, const Point& b) { return a.subtract(b).length(); }
  // "(x=1, y=2)", the framework's text form.
  std::string toString() const;

  bool operator==(const Point& o) const = default;
};

}  // namespace platform
