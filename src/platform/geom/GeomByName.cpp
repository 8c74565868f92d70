/*
 * Connects Point and Rectangle to the script runtime in both directions. Values going out are
 * boxes around either a new copy or a member of a living owner; values coming in are read by
 * pointOf and rectangleOf, which accept a box or a list. The registration block builds its script
 * methods on these same helpers, so arguments given as lists work wherever those helpers read
 * them.
 */
#include "platform/geom/GeomByName.h"

#include "runtime/Registry.h"

namespace platform {

namespace {
template <class T>
rt::Value box(std::shared_ptr<T> p) {
  return rt::Conv<std::shared_ptr<T>>::to(p);
}
// Boxes a member so that script writes reach the original. The member must live as long as the
// owner does, normally by being part of it.
template <class T>
rt::Value live(const std::shared_ptr<const void>& owner, T& member) {
  if (!owner) return box(std::make_shared<T>(member));
  // The aliasing constructor makes a pointer that shares the owner's reference count but points at
  // the member. Holding the box thus keeps the whole owner alive, and no separate deletion of the
  // member takes place.
  return box(std::shared_ptr<T>(owner, &member));
}
// Missing trailing arguments count as 0, so a script may construct a point or rectangle with fewer
// numbers.
double number(rt::Args a, size_t i) { return i < a.size() ? rt::Conv<double>::from(a[i]) : 0.0; }
// An argument that is absent or not readable as a point is replaced by a default Point instead of
// raising an error.
Point pointArg(rt::Args a, size_t i) { return pointOf(rt::detail::argAt(a, i)).value_or(Point()); }
}  // namespace

rt::Value pointValue(const Point& p) { return box(std::make_shared<Point>(p)); }
rt::Value rectangleValue(const Rectangle& r) { return box(std::make_shared<Rectangle>(r)); }
rt::Value livePointValue(const std::shared_ptr<const void>& owner, Point& p) { return live(owner, p); }
rt::Value liveRectangleValue(const std::shared_ptr<const void>& owner, Rectangle& r) { return live(owner, r); }

// Tries the box first, then a list. The result is a copy, so changing it does not touch the
// script's object. Lists may be longer than needed: [3, 4, 9] gives the point (3, 4), while [3]
// gives nullopt.
std::optional<Point> pointOf(const rt::Value& v) {
  if (auto p = rt::Conv<std::shared_ptr<Point>>::from(v)) return *p;
  if (auto list = v.asList(); list && list->size() >= 2) return Point(list->get(0).toFloat(), list->get(1).toFloat());
  return std::nullopt;
}

// Works like pointOf but needs at least four list items, so a two-item list that passes as a point
// is refused here.
std::optional<Rectangle> rectangleOf(const rt::Value& v) {
  if (auto r = rt::Conv<std::shared_ptr<Rectangle>>::from(v)) return *r;
  if (auto list = v.asList(); list && list->size() >= 4)
    return Rectangle(list->get(0).toFloat(), list->get(1).toFloat(), list->get(2).toFloat(), list->get(3).toFloat());
  return std::nullopt;
}

// Methods that take or return a point or rectangle are raw ones, because their arguments go
// through the lenient readers and their results are boxed as new copies. The derived values, such
// as length and right, are given a null setter.
RT_REGISTER {
  rt::BoxedClassBuilder<Point> p(POINT_CLASS);
  p.info().setFactory([](rt::Args a) { return pointValue(Point(number(a, 0), number(a, 1))).asObject(); });
  p.field("x", &Point::x, "Float")
      .field("y", &Point::y, "Float")
      .property<double>("length", [](Point& q) { return q.length(); }, nullptr)
      .method("setTo", &Point::setTo)
      .method("offset", &Point::offset)
      .rawMethod("clone", [](Point& q, rt::Args) { return pointValue(q); })
      .rawMethod("add", [](Point& q, rt::Args a) { return pointValue(q.add(pointArg(a, 0))); })
      .rawMethod("subtract",
                 [](Point& q, rt::Args a) { return pointValue(q.subtract(pointArg(a, 0))); })
      .rawMethod("equals",
                 [](Point& q, rt::Args a) {
                   // The optional is tested before the comparison, so an unreadable argument is
                   // unequal even to a default point; pointArg would have hidden that difference.
                   auto o = pointOf(rt::detail::argAt(a, 0));
                   return rt::Value(o && q.equals(*o));
                 })
      .method("toString", &Point::toString)
      .staticMethod("distance", rt::fn([](rt::Args a) {
                      // Both arguments must be readable, otherwise the distance is reported as
                      // 0.0, the same result as for two equal points.
                      auto x = pointOf(rt::detail::argAt(a, 0)), y = pointOf(rt::detail::argAt(a, 1));
                      return rt::Value(x && y ? Point::distance(*x, *y) : 0.0);
                    }));

  rt::BoxedClassBuilder<Rectangle> r(RECTANGLE_CLASS);
  r.info().setFactory([](rt::Args a) {
    return rectangleValue(Rectangle(number(a, 0), number(a, 1), number(a, 2), number(a, 3))).asObject();
  });
  const auto other = [](rt::Args a) { return rectangleOf(rt::detail::argAt(a, 0)).value_or(Rectangle()); };
  r.field("x", &Rectangle::x, "Float")
      .field("y", &Rectangle::y, "Float")
      .field("width", &Rectangle::width, "Float")
      .field("height", &Rectangle::height, "Float")
      .property<double>("left", [](Rectangle& q) { return q.left(); }, nullptr)
      .property<double>("top", [](Rectangle& q) { return q.top(); }, nullptr)
      .property<double>("right", [](Rectangle& q) { return q.right(); }, nullptr)
      .property<double>("bottom", [](Rectangle& q) { return q.bottom(); }, nullptr)
      .method("setTo", &Rectangle::setTo)
      .method("setEmpty", &Rectangle::setEmpty)
      .method("isEmpty", &Rectangle::isEmpty)
      .method("contains", &Rectangle::contains)
      .method("offset", &Rectangle::offset)
      .method("inflate", &Rectangle::inflate)
      .rawMethod("containsPoint",
                 [](Rectangle& q, rt::Args a) {
                   // An argument that is no point counts as not contained, without falling back to
                   // a default position.
                   auto pt = pointOf(rt::detail::argAt(a, 0));
                   return rt::Value(pt && q.containsPoint(*pt));
                 })
      .rawMethod("containsRect", [other](Rectangle& q, rt::Args a) { return rt::Value(q.containsRect(other(a))); })
      .rawMethod("intersects", [other](Rectangle& q, rt::Args a) { return rt::Value(q.intersects(other(a))); })
      .rawMethod("intersection", [other](Rectangle& q, rt::Args a) { return rectangleValue(q.intersection(other(a))); })
      .rawMethod("union", [other](Rectangle& q, rt::Args a) { return rectangleValue(q.unionWith(other(a))); })
      .rawMethod("equals",
                 [](Rectangle& q, rt::Args a) {
                   // Reads the argument directly instead of through the other helper, whose
                   // default rectangle could compare equal to an empty one.
                   auto o = rectangleOf(rt::detail::argAt(a, 0));
                   return rt::Value(o && q.equals(*o));
                 })
      .rawMethod("clone", [](Rectangle& q, rt::Args) { return rectangleValue(q); })
      .method("toString", &Rectangle::toString);
}

}  // namespace platform
