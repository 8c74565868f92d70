#pragma once
// Points and rectangles as script values ("openfl.geom.Point", "openfl.geom.Rectangle"): boxes that either own a
// fresh copy or refer to a point or rectangle that belongs to another object (a record's bounds, a layer's last
// drawing position) and keep that object alive while the value lives.
#include <memory>
#include <optional>

#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"
#include "runtime/Value.h"

namespace platform {

inline constexpr const char* POINT_CLASS = "openfl.geom.Point";
inline constexpr const char* RECTANGLE_CLASS = "openfl.geom.Rectangle";

// A fresh copy.
rt::Value pointValue(const Point& p);
rt::Value rectangleValue(const Rectangle& r);
// The owner's own point or rectangle: reads and writes by name reach it. Without an owner (an object not held by a
// shared pointer) the value is a copy.
rt::Value livePointValue(const std::shared_ptr<const void>& owner, Point& p);
rt::Value liveRectangleValue(const std::shared_ptr<const void>& owner, Rectangle& r);
// The point or rectangle a value holds: a box of that class, or a list [x, y] / [x, y, width, height]; nullopt for
// anything else.
std::optional<Point> pointOf(const rt::Value& v);
std::optional<Rectangle> rectangleOf(const rt::Value& v);

}  // namespace platform
