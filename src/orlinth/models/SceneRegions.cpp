// The scene file's regions, terrain regions and outlines: their shapes read and checked, polygons cut into convex
// pieces.
#include <cmath>

#include <box2d/b2_circle_shape.h>
#include <box2d/b2_polygon_shape.h>

#include "orlinth/Engine.h"
#include "orlinth/io/SpriteReader.h"
#include "orlinth/io/Xml.h"
#include "orlinth/models/Scene.h"
#include "physics/PolyDecompBayazit.h"
#include "runtime/DataLimits.h"
#include "runtime/Trace.h"

namespace orlinth {


namespace {

// SetAsBox takes half the width and height and centres the box on the origin, so callers pass w /
// 2 and h / 2.
std::shared_ptr<b2Shape> boxShape(double halfW, double halfH) {
  auto s = std::make_shared<b2PolygonShape>();
  s->SetAsBox(static_cast<float>(halfW), static_cast<float>(halfH));
  return s;
}

std::shared_ptr<b2Shape> circleShape(double radius) {
  auto s = std::make_shared<b2CircleShape>();
  s->m_radius = static_cast<float>(radius);
  return s;
}

// "n,x1,y1,...,xn,yn": the point count must match the points given, within the limit.
std::vector<platform::Point> readPoints(const std::string& pts) {
  // The first item is the count and the rest are pairs: "3,0,0,10,0,10,10" has 7 items, so (7 - 1)
  // / 2 = 3 points are given. A smaller count is accepted and reads only the leading points.
  std::vector<std::string> items = Xml::split(pts, ',');
  std::vector<platform::Point> points;
  const double n = items.empty() ? 0 : Xml::toFloat(items[0]);
  const size_t given = (items.size() - 1) / 2;
  const double limit = static_cast<double>(std::min<int64_t>(given, rt::limits::MAX_POLYGON_POINTS));
  // Negated so that a count that is NaN is refused too. It also keeps the indexes in the loop
  // below inside items.
  if (!(n <= limit))
    throw DataError("the point count " + items[0] + " is more than the " + std::to_string(given) +
                    " points given or the limit " + std::to_string(rt::limits::MAX_POLYGON_POINTS));
  for (int i = 0; i < n; ++i)
    points.emplace_back(Xml::toFloat(items[2 * i + 1]), Xml::toFloat(items[2 * i + 2]));
  return points;
}

// A shape's position or size attribute in pixels; beyond the limits (or not a number) it is refused.
double shapeValue(const pugi::xml_node& e, const char* name, double low) {
  const double v = Xml::toFloat(Xml::attr(e, name));
  // Written as a negation because comparisons with NaN are false; testing v < low or v > limit
  // would let a NaN through.
  if (!(v >= low && v <= rt::limits::MAX_SHAPE_SIZE))
    throw DataError(std::string(e.name()) + (e.attribute("id") ? std::string(" ") + e.attribute("id").value() : "") +
                    " attribute " + name + " is " +
                    rt::formatNumber(v) + ", beyond the limit " + rt::formatNumber(low) + ".." +
                    rt::formatNumber(rt::limits::MAX_SHAPE_SIZE));
  return v;
}
// Positions may be negative, down to the same limit as above zero. Sizes have a smallest allowed
// value, and a radius may be 0.
double position(const pugi::xml_node& e, const char* name) { return shapeValue(e, name, -rt::limits::MAX_SHAPE_SIZE); }
double size(const pugi::xml_node& e, const char* name) { return shapeValue(e, name, rt::limits::MIN_SHAPE_SIZE); }
double radius(const pugi::xml_node& e) { return shapeValue(e, "rad", 0); }

// Hands each convex piece of the polygon to the scene's piece reader.
template <class F>
void decomposeInto(const std::vector<platform::Point>& points, F&& add) {
  // Box2D works in float, so the double coordinates are narrowed here, before add receives the
  // piece.
  PolyDecompBayazit(points).decompose([&](const PolyDecompBayazit& piece) {
    std::vector<b2Vec2> vertices;
    for (const auto& p : piece.points) vertices.emplace_back(static_cast<float>(p.x), static_cast<float>(p.y));
    add(vertices);
  });
}

}  // namespace

// Writes the piece back into the "n,x1,y1,..." form as a list of texts, 7 of them for a triangle,
// and has createShape build the shape. The caller must have set currX, currY, currW and currH and
// cleared shapeList, to which the result is appended.
void Scene::addPolygonRegion(const std::vector<b2Vec2>& piece) {
  std::vector<std::string> params{rt::formatNumber(static_cast<double>(piece.size()))};
  for (const b2Vec2& p : piece) {
    params.push_back(rt::formatNumber(p.x));
    params.push_back(rt::formatNumber(p.y));
  }
  CreatedShape made = SpriteReader::createShape("polyregion", params, currX, currY, currW, currH);
  if (!made.shape || made.shape->GetType() != b2Shape::e_polygon)
    throw SceneFileError(currentFile_ + ": a polygon region piece did not make a polygon shape");
  shapeList.push_back(made.shape);
}

// Collects the shapes in the shared shapeList, so it must be cleared before each region or the
// last one's shapes would carry over. With NO_PHYSICS the region gets a bounds rectangle in pixels
// and no shapes.
RegionDefPtr Scene::readRegion(const pugi::xml_node& e) {
  const std::string type = Xml::attr(e, "type");
  const int id = Xml::intAttr(e, "id");
  const std::string regionName = Xml::attr(e, "name");
  const double x = Engine::toPhysicalUnits(position(e, "x"));
  const double y = Engine::toPhysicalUnits(position(e, "y"));
  shapeList.clear();
  std::optional<platform::Rectangle> bounds;
  if (type == "box") {
    const double w = Engine::toPhysicalUnits(size(e, "w"));
    const double h = Engine::toPhysicalUnits(size(e, "h"));
    // The size() calls above have checked the attributes by now, so the limits hold with and
    // without physics.
    if (Engine::NO_PHYSICS)
      bounds = platform::Rectangle(0, 0, Xml::floatAttr(e, "w"), Xml::floatAttr(e, "h"));
    else
      shapeList.push_back(boxShape(w / 2, h / 2));
  } else if (type == "poly") {
    const double w = size(e, "w"), h = size(e, "h");
    if (Engine::NO_PHYSICS) {
      bounds = platform::Rectangle(0, 0, w, h);
    } else if (!Xml::has(e, "pts")) {
      shapeList.push_back(boxShape(w / 2, h / 2));
    } else {
      // addPolygonRegion takes these from the record, so they must be set before the decomposition
      // starts.
      currX = x;
      currY = y;
      currW = w;
      currH = h;
      decomposeInto(readPoints(Xml::attr(e, "pts")), [this](const std::vector<b2Vec2>& p) { addPolygonRegion(p); });
    }
  } else {
    // Any type other than "box" and "poly" is read as a circle.
    const double r = Engine::toPhysicalUnits(radius(e));
    if (Engine::NO_PHYSICS) {
      // The square around the circle: a radius of 10 gives bounds of 20 x 20.
      const double d = 2 * Xml::floatAttr(e, "rad");
      bounds = platform::Rectangle(0, 0, d, d);
    } else {
      shapeList.push_back(circleShape(r));
    }
  }
  return std::make_shared<RegionDef>(shapeList, id, regionName, x, y, 0, bounds);
}

// Keyed and ordered by id; a repeated id replaces the earlier region.
std::shared_ptr<std::map<int, RegionDefPtr>> Scene::readRegions(const std::vector<pugi::xml_node>& list) {
  auto out = std::make_shared<std::map<int, RegionDefPtr>>();
  for (const auto& e : list) {
    auto r = readRegion(e);
    (*out)[r->ID] = r;
  }
  return out;
}

// Like readRegion, but with a group and a fill colour, and the shapes are built whatever
// NO_PHYSICS says. Here too a type other than "poly" and "box" means a circle.
TerrainDefPtr Scene::readTerrainRegion(const pugi::xml_node& e) {
  const std::string type = Xml::attr(e, "type");
  const int id = Xml::intAttr(e, "id");
  const std::string regionName = Xml::attr(e, "name");
  const int group = Xml::intAttr(e, "group");
  const double x = Engine::toPhysicalUnits(position(e, "x"));
  const double y = Engine::toPhysicalUnits(position(e, "y"));
  const int r = Xml::intAttr(e, "r"), g = Xml::intAttr(e, "g"), b = Xml::intAttr(e, "b");
  // Packs the colour as 0xRRGGBB: 255, 128, 0 gives 0xFF8000. The shifts are done unsigned, so an
  // odd attribute value cannot overflow a signed int.
  const int fill = static_cast<int>((static_cast<uint32_t>(r) << 16) | (static_cast<uint32_t>(g) << 8) |
                                    static_cast<uint32_t>(b));
  shapeList.clear();
  if (type == "poly") {
    currW = size(e, "w");
    currH = size(e, "h");
    const std::string pts = Xml::attr(e, "pts");
    // Read by addPolygonRegion, which addPolygonTerrain calls for each convex piece.
    currX = x;
    currY = y;
    decomposeInto(readPoints(pts), [this](const std::vector<b2Vec2>& p) { addPolygonTerrain(p); });
  } else if (type == "box") {
    const double w = Engine::toPhysicalUnits(size(e, "w"));
    const double h = Engine::toPhysicalUnits(size(e, "h"));
    shapeList.push_back(boxShape(w / 2, h / 2));
  } else {
    shapeList.push_back(circleShape(Engine::toPhysicalUnits(radius(e))));
  }
  return std::make_shared<TerrainDef>(shapeList, id, regionName, x, y, group, fill);
}

std::shared_ptr<std::map<int, TerrainDefPtr>> Scene::readTerrainRegions(const std::vector<pugi::xml_node>& list) {
  auto out = std::make_shared<std::map<int, TerrainDefPtr>>();
  for (const auto& e : list) {
    auto t = readTerrainRegion(e);
    (*out)[t->ID] = t;
  }
  return out;
}

// Turns each terrain outline into a Wireframe of edge shapes; the list stays empty with
// NO_PHYSICS.
std::shared_ptr<std::vector<WireframePtr>> Scene::readWireframes(const std::vector<pugi::xml_node>& list) {
  auto out = std::make_shared<std::vector<WireframePtr>>();
  for (const auto& e : list) {
    const double x = position(e, "x"), y = position(e, "y");
    std::vector<std::string> pts = Xml::split(Xml::attr(e, "pts"), ',');
    // Placed after the position checks, so an outline beyond the limits is refused even without
    // physics.
    if (Engine::NO_PHYSICS) continue;
    // createShape gets the position in pixels, whereas the Wireframe below is given it in physical
    // units.
    CreatedShape made = SpriteReader::createShape("wireframe", pts, x, y);
    if (!made.wireframe) throw SceneFileError(currentFile_ + ": a terrain outline did not make a wireframe");
    // Copies the edges into a vector of the base shape type, which is then moved into the
    // Wireframe.
    std::vector<std::shared_ptr<b2Shape>> edges(made.wireframe->edges.begin(), made.wireframe->edges.end());
    out->push_back(std::make_shared<Wireframe>(Engine::toPhysicalUnits(x), Engine::toPhysicalUnits(y),
                                               made.wireframe->width, made.wireframe->height, std::move(edges)));
  }
  return out;
}

}  // namespace orlinth
