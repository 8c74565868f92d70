/*
 * Turns a sprite element into a Sprite with its animations stored by id. The sprite is made first,
 * since readAnimation takes its id and atlas from it. Each animation goes through its child shapes
 * twice: once for plain pixel boxes and once for Box2D fixture definitions, whose geometry comes
 * from createShape. That geometry is stored already divided by Engine::physicsScale, so the scale
 * must have its final value before anything is read.
 */
#include "orlinth/io/SpriteReader.h"

#include <algorithm>
#include <cmath>

#include <box2d/b2_circle_shape.h>

#include "orlinth/Engine.h"
#include "orlinth/io/Xml.h"
#include "orlinth/models/collision/B2PolygonShape.h"
#include "runtime/DataLimits.h"

namespace orlinth {
namespace {

// A missing position is parsed as empty text, so it gets the same value as an empty piece and no
// report. Only a piece with text that is not a finite number is reported and replaced by 0.
double realAt(const std::vector<std::string>& params, size_t i) {
  const double v = Xml::toFloat(i < params.size() ? std::string_view(params[i]) : std::string_view());
  if (i < params.size() && !params[i].empty() && !std::isfinite(v)) {
    Xml::repaired("a hit box holds \"" + params[i].substr(0, 40) + "\", not a finite number: 0 is used");
    return 0;
  }
  return v;
}

// A position past the end gives 0, so callers can read short data without checking its length.
int intAt(const std::vector<std::string>& params, size_t i) {
  return i < params.size() ? Xml::toInt(params[i]) : 0;
}

// Callers compute in double and narrow to float only here, as the last step.
b2Vec2 vec(double x, double y) { return b2Vec2(static_cast<float>(x), static_cast<float>(y)); }

}  // namespace

ResourcePtr SpriteReader::read(int ID, int atlasID, const std::string& type, const std::string& name,
                               const pugi::xml_node& xml) {
  int width = Xml::intAttr(xml, "width");
  int height = Xml::intAttr(xml, "height");
  int defaultAnimation = Xml::has(xml, "defaultAnimation") ? Xml::intAttr(xml, "defaultAnimation") : 0;
  if (width < 1 || height < 1)
    Xml::repaired("sprite " + std::to_string(ID) + " " + name + " is " + std::to_string(width) + " x " +
                  std::to_string(height) + " pixels: its animations give its size");
  // The declared size is passed on even when it was reported above.
  auto sprite = std::make_shared<Sprite>(ID, atlasID, name, width, height, defaultAnimation);
  for (const pugi::xml_node& child : Xml::elements(xml)) {
    int animID = Xml::intAttr(child, "id");
    // A repeated id replaces the earlier animation. A DataError from readAnimation is not caught
    // here, so one bad animation ends the reading of the whole sprite.
    sprite->animations[animID] = readAnimation(child, *sprite);
  }
  return sprite;
}

AnimationPtr SpriteReader::readAnimation(const pugi::xml_node& xml, const Sprite& sprite) {
  int animID = Xml::intAttr(xml, "id");
  std::string animName = Xml::attr(xml, "name");
  int imgWidth = Xml::intAttr(xml, "width");
  int imgHeight = Xml::intAttr(xml, "height");
  double originX = Xml::floatAttr(xml, "originx");
  double originY = Xml::floatAttr(xml, "originy");
  int frameCount = Xml::intAttr(xml, "numframes");
  int framesAcross = Xml::intAttr(xml, "across");
  int framesDown = Xml::intAttr(xml, "down");
  // A grid without columns or rows has no frames to cut: every user of the sheet would divide by it.
  if (framesAcross < 1 || framesDown < 1)
    throw DataError(std::string(xml.name()) + " of sprite " + std::to_string(sprite.ID) + " has a frame grid of " +
                    std::to_string(framesAcross) + " x " + std::to_string(framesDown) + " (across and down must be 1 or more)");
  if (frameCount < 1 || frameCount > rt::limits::MAX_FRAMES)
    throw DataError(std::string(xml.name()) + " of sprite " + std::to_string(sprite.ID) + " has " +
                    std::to_string(frameCount) + " frames (1 to " + std::to_string(rt::limits::MAX_FRAMES) + ")");
  if (imgWidth < 1 || imgHeight < 1)
    throw DataError(std::string(xml.name()) + " of sprite " + std::to_string(sprite.ID) + " is " +
                    std::to_string(imgWidth) + " x " + std::to_string(imgHeight) + " pixels (1 or more each)");
  // The frame size is kept as a fraction: a sheet 100 wide with 3 across gives 33.33. The divisors
  // are known to be 1 or more from the check above. The shapes are centred on this size.
  double frameWidth = double(imgWidth) / double(framesAcross);
  double frameHeight = double(imgHeight) / double(framesDown);
  auto simpleShapes = readSimpleShapes(xml, frameWidth, frameHeight);
  auto physicsShapes = readShapes(xml, frameWidth, frameHeight);
  bool looping = Xml::boolAttr(xml, "loop");
  bool sync = Xml::boolAttr(xml, "sync");
  std::vector<int> durations = Xml::readDurations(Xml::attr(xml, "durations"));
  return std::make_shared<Animation>(animID, animName, sprite.ID, std::move(simpleShapes), std::move(physicsShapes),
                                     looping, sync, imgWidth, imgHeight, originX, originY, std::move(durations),
                                     frameCount, framesAcross, framesDown, sprite.atlasID);
}

std::map<int, HitboxPtr> SpriteReader::readSimpleShapes(const pugi::xml_node& xml, double, double) {
  std::map<int, HitboxPtr> out;
  for (const pugi::xml_node& child : Xml::elements(xml)) {
    int id = Xml::intAttr(child, "id");
    int gid = Xml::intAttr(child, "gid");
    bool sensor = Xml::boolAttr(child, "sensor");
    std::string kind = child.name();
    std::vector<std::string> data = Xml::split(Xml::attr(child, "data"), ',');
    // Only four-point polygons give a box. Other shapes are skipped here but still get a fixture
    // definition in readShapes.
    if (kind != "poly" || intAt(data, 0) != 4) continue;
    int minX = 10000000, minY = 10000000, maxX = 0, maxY = 0;
    // The box's sides are differences of its points: beyond the limit they would overflow.
    const auto within = [&](int value, size_t point, const char* axis) {
      // The limit is widened to 64 bits, and so are the comparisons with it.
      const auto limit = static_cast<int64_t>(rt::limits::MAX_SHAPE_SIZE);
      // Leaving early spares building the message text for each good coordinate.
      if (value >= -limit && value <= limit) return;
      Xml::checkWithin(value, -limit, limit,
                       std::string("sprite ") + xml.parent().attribute("id").value() + " anim " +
                           xml.attribute("id").value() + " poly " + std::to_string(id) + " point " +
                           std::to_string(point) + " " + axis);
    };
    for (size_t i = 0; i < 4; ++i) {
      // Piece 0 is the count, so point i sits at 1 + 2i and 2 + 2i: the first at 1 and 2, the
      // fourth at 7 and 8.
      int x = intAt(data, 1 + 2 * i), y = intAt(data, 2 + 2 * i);
      within(x, i + 1, "x");
      within(y, i + 1, "y");
      minX = std::min(minX, x);
      minY = std::min(minY, y);
      maxX = std::max(maxX, x);
      maxY = std::max(maxY, y);
    }
    // The data "4,2,3,12,3,12,23,2,23" gives a box 10 wide and 20 high at (2, 3), the position
    // being the first point. The sensor flag is passed inverted.
    out[id] = std::make_shared<Hitbox>(maxX - minX, maxY - minY, intAt(data, 1), intAt(data, 2), !sensor, gid);
  }
  return out;
}

std::map<int, B2FixtureDefPtr> SpriteReader::readShapes(const pugi::xml_node& xml, double frameWidth,
                                                        double frameHeight) {
  std::map<int, B2FixtureDefPtr> out;
  for (const pugi::xml_node& child : Xml::elements(xml)) {
    int id = Xml::intAttr(child, "id");
    int gid = Xml::intAttr(child, "gid");
    bool sensor = Xml::boolAttr(child, "sensor");
    std::vector<std::string> data = Xml::split(Xml::attr(child, "data"), ',');
    // The frame size is passed as the area to centre on, so the shape comes out relative to the
    // middle of the frame.
    CreatedShape created = createShape(child.name(), data, 0, 0, frameWidth, frameHeight);
    auto def = std::make_shared<B2FixtureDef>();
    def->setShape(created.shape);  // a wireframe's map is no shape: left empty
    def->density = static_cast<float>(Xml::floatAttr(child, "density"));
    def->friction = static_cast<float>(Xml::floatAttr(child, "fric"));
    def->restitution = static_cast<float>(Xml::floatAttr(child, "rest"));
    def->isSensor = sensor;
    def->groupID = gid;
    // Each child gets a definition, even when its kind yields no shape. A repeated id replaces the
    // earlier one.
    out[id] = def;
  }
  return out;
}

// `width` and `height` are the pixel area that circles and polygons are centred on; the default of
// -1 adds no padding to a polygon. The offsets affect "polyregion" only. An unknown kind returns
// an empty result, not an error.
CreatedShape SpriteReader::createShape(const std::string& shapeType, const std::vector<std::string>& params,
                                       double offsetX, double offsetY, double width, double height) {
  const double scale = Engine::physicsScale;
  CreatedShape result;
  if (shapeType == "circle") {
    double r = realAt(params, 0), x = realAt(params, 1), y = realAt(params, 2);
    auto circle = std::make_shared<b2CircleShape>();
    circle->m_radius = static_cast<float>(r / scale);
    // x and y are the circle's left and top edges, and the result is its centre measured from the
    // middle of the area. With width 32, radius 8 and x 8, (8 - 8) / scale puts it at 0; with x 0
    // it lies 8 pixels to the left.
    circle->m_p = vec((x - (width - 2 * r) / 2) / scale, (y - (height - 2 * r) / 2) / scale);
    result.shape = circle;
    return result;
  }
  if (shapeType == "poly" || shapeType == "polyregion") {
    const bool region = shapeType == "polyregion";
    // Never more points than the data holds: a bad count cannot make a huge outline.
    int n = std::max(0, intAt(params, 0));
    // The limit works out as half the number of pieces: 9 pieces allow 4 points. With 8 pieces the
    // fourth point still counts, and its absent y is read through realAt.
    n = std::min<int>(n, static_cast<int>(params.size() > 0 ? (params.size() - 1 + 1) / 2 : 0));
    std::vector<double> xs(n), ys(n);
    // A region is measured from its own points, while a "poly" also includes the origin: points
    // from x 10 to 30 are 20 wide as a region but 30 wide as a "poly".
    double maxX = 0, maxY = 0, minX = region ? 10000000 : 0, minY = region ? 10000000 : 0;
    for (int i = 0; i < n; ++i) {
      xs[i] = realAt(params, 2 * i + 1);
      ys[i] = realAt(params, 2 * i + 2);
      maxX = std::max(maxX, xs[i]);
      maxY = std::max(maxY, ys[i]);
      minX = std::min(minX, xs[i]);
      minY = std::min(minY, ys[i]);
    }
    const double w = maxX - minX, h = maxY - minY;
    // Half of the spare room in the area: width 40 around a shape 30 wide gives 5. A shape as wide
    // as the area or wider gets 0.
    const double padX = width > w ? (width - w) / 2 : 0;
    const double padY = height > h ? (height - h) / 2 : 0;
    std::vector<b2Vec2> vertices;
    vertices.reserve(n);
    for (int i = 0; i < n; ++i) {
      // A "poly" point at x 10, with w 30, minX 0 and padX 5, lands at 10 - 15 - 0 - 5 = -10
      // pixels, which is its distance from the middle of a 40 wide area. A region does not
      // subtract its minimum, and its offsets are taken off after the division, so they are in
      // physics units.
      if (region)
        vertices.push_back(vec((xs[i] - w / 2 - padX) / scale - offsetX, (ys[i] - h / 2 - padY) / scale - offsetY));
      else
        vertices.push_back(vec((xs[i] - w / 2 - minX - padX) / scale, (ys[i] - h / 2 - minY - padY) / scale));
    }
    // The order is corrected before the shape is built, because the shape is made from these
    // vertices.
    EnsureCorrectVertexDirection(vertices);
    result.shape = std::make_shared<B2PolygonShape>(vertices);
    return result;
  }
  if (shapeType == "wireframe") {
    const double count = realAt(params, 0);
    std::vector<b2Vec2> points;
    if (count > 0) {
      const size_t available = params.size() / 2;  // pairs after the count
      // The count is read as a real number and rounded up, so 2.5 asks for 3 points. Capping it
      // before the cast keeps a huge count within the range of size_t.
      const size_t wanted = static_cast<size_t>(std::ceil(std::min(count, double(available))));
      for (size_t i = 1; i <= wanted; ++i)
        points.push_back(vec(realAt(params, 2 * i - 1) / scale, realAt(params, 2 * i) / scale));
    }
    WireframeShape wire;
    wire.width = getWidth(points);
    wire.height = getHeight(points);
    const size_t n = points.size();
    // The test for n > 0 keeps an empty outline away from the modulo by zero. At i = n - 1 the
    // modulo joins the last point back to the first.
    for (size_t i = 0; n > 0 && i <= n; ++i) {
      auto edge = std::make_shared<b2EdgeShape>();
      // Two-sided, so terrain blocks from both sides; the ghost vertices are kept as the outline's neighbours.
      edge->SetTwoSided(points[i % n], points[(i + 1) % n]);
      // The neighbours wrap around as well: with 4 points, the edge from 0 to 1 has point 3 before
      // it and point 2 after it.
      edge->m_vertex0 = i >= 1 ? points[i - 1] : points[n - 1];
      edge->m_vertex3 = points[(i + 2) % n];
      wire.edges.push_back(edge);
    }
    result.wireframe = std::move(wire);
    return result;
  }
  return result;
}

// Uses the sign of the cross product of two successive edges. For (0,0), (1,0), (1,1) it is 1 * 1
// - 0 * 0 = 1, so the order is accepted. Points in a straight line give 0 and leave the decision
// to the next corner. Fewer than three points, or no turn at all, count as correct.
bool SpriteReader::CheckVertexDirection(const std::vector<b2Vec2>& vertices) {
  const size_t n = vertices.size();
  if (n < 3) return true;
  for (size_t i = 1; i + 1 < n; ++i) {
    const b2Vec2 &a = vertices[i - 1], &b = vertices[i], &c = vertices[i + 1];
    const double ux = double(b.x) - a.x, uy = double(b.y) - a.y;
    const double vx = double(c.x) - b.x, vy = double(c.y) - b.y;
    const double turn = ux * vy - uy * vx;
    if (turn > 0) return true;
    if (turn < 0) return false;
  }
  return true;
}

// A result of false means that the points have just been reversed, not that they are still in the
// wrong order.
bool SpriteReader::EnsureCorrectVertexDirection(std::vector<b2Vec2>& vertices) {
  if (vertices.size() <= 2) return true;
  const bool ok = CheckVertexDirection(vertices);
  if (!ok) ReverseVertices(vertices);
  return ok;
}

void SpriteReader::ReverseVertices(std::vector<b2Vec2>& vertices) {
  const size_t n = vertices.size();
  // The condition is written without subtraction, so an empty list cannot wrap the unsigned size.
  // Five points swap 0 with 4 and 1 with 3, and the middle one stays.
  for (size_t j = 0; j + 1 + j < n; ++j) std::swap(vertices[j], vertices[n - 1 - j]);
}

// The maximum starts at 0, so points wholly below 0 are measured up to 0: -5 to -2 gives 5, while
// 2 to 5 gives 3.
double SpriteReader::getWidth(const std::vector<b2Vec2>& vertices) {
  double maxX = 0, minX = 10000000;
  for (const b2Vec2& v : vertices) {
    maxX = std::max(maxX, double(v.x));
    minX = std::min(minX, double(v.x));
  }
  return maxX - minX;
}

// Follows the same rule as getWidth, on the y axis.
double SpriteReader::getHeight(const std::vector<b2Vec2>& vertices) {
  double maxY = 0, minY = 10000000;
  for (const b2Vec2& v : vertices) {
    maxY = std::max(maxY, double(v.y));
    minY = std::min(minY, double(v.y));
  }
  return maxY - minY;
}

}  // namespace orlinth
