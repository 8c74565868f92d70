/*
 * Turns drawing commands into lists of coloured or textured triangles, kept in paint order. While
 * a fill is open, its outlines collect as subpaths and are cut into triangles only by endFill.
 * Strokes become triangles at once, but wait in a separate list during a fill so that they land on
 * top of it. Bounds and hit tests read the finished triangles and the waiting strokes, so the area
 * of an open fill does not count yet. The version counter rises with changes to the drawing.
 */
#include "platform/display/Graphics.h"

#include <algorithm>
#include <cmath>

#include "platform/display/BitmapData.h"

namespace platform {

namespace {

constexpr double kPi = 3.14159265358979323846;

uint8_t to8(double v) {
  // The negated test also sends NaN to 0. In range the value is rounded, so 0.5 gives 127.5 and
  // then 128.
  if (!(v > 0)) return 0;
  if (v >= 1) return 255;
  return static_cast<uint8_t>(std::lround(v * 255));
}

Rectangle boundsOf(const std::vector<Graphics::Vertex>& v, size_t from = 0) {
  if (v.size() <= from) return {};
  float l = v[from].x, t = v[from].y, r = l, b = t;
  for (size_t i = from; i < v.size(); ++i) {
    l = std::min(l, v[i].x); r = std::max(r, v[i].x);
    t = std::min(t, v[i].y); b = std::max(b, v[i].y);
  }
  return {l, t, double(r) - l, double(b) - t};
}

// Twice the signed area of the triangle o, a, b. With y pointing down, a positive value is a
// clockwise turn on screen: (0,0), (1,0), (1,1) gives 1.
double cross(const Point& o, const Point& a, const Point& b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Drops repeated points and a closing point equal to the first.
std::vector<Point> cleaned(const std::vector<Point>& in) {
  // The comparison is exact, so points that are merely close stay. Removing repeats matters to
  // isConvex, where an edge of zero length has no direction to measure.
  std::vector<Point> out;
  for (auto& p : in)
    if (out.empty() || p.x != out.back().x || p.y != out.back().y) out.push_back(p);
  while (out.size() > 1 && out.front() == out.back()) out.pop_back();
  return out;
}

// A simple convex polygon: turns one way only and winds once.
bool isConvex(const std::vector<Point>& p) {
  size_t n = p.size();
  if (n < 3) return false;
  int sign = 0;
  double turning = 0;
  for (size_t i = 0; i < n; ++i) {
    const Point& a = p[i];
    const Point& b = p[(i + 1) % n];
    const Point& c = p[(i + 2) % n];
    double cr = cross(a, b, c);
    // Points on a straight line give 0 and are allowed, since they do not change the turning
    // direction.
    if (cr != 0) {
      int s = cr > 0 ? 1 : -1;
      if (sign == 0) sign = s;
      else if (s != sign) return false;
    }
    double a1 = std::atan2(b.y - a.y, b.x - a.x), a2 = std::atan2(c.y - b.y, c.x - b.x);
    // The change of direction is wrapped into -pi to pi before it is summed. A square adds four
    // quarter turns, 2 pi in total; a five-pointed star also turns one way only, but sums to 4 pi
    // and is rejected below.
    double d = a2 - a1;
    while (d > kPi) d -= 2 * kPi;
    while (d < -kPi) d += 2 * kPi;
    turning += d;
  }
  return std::fabs(std::fabs(turning) - 2 * kPi) < 0.01;
}

// Since y0 lies strictly below y1 in value, xAt cannot divide by zero. Horizontal edges must be
// left out before one of these is built.
struct Edge {
  double x0, y0, x1, y1;  // y0 < y1
  double xAt(double y) const { return x0 + (x1 - x0) * (y - y0) / (y1 - y0); }
};

// Even-odd fill of any set of closed paths, cut into horizontal trapezoids.
void trapezoids(const std::vector<std::vector<Point>>& paths, std::vector<Point>& tris) {
  // The area is split into bands at the y of each vertex and of each crossing found, so edges keep
  // their left to right order inside a band. A square from 0 to 10 with a square hole from 3 to 7
  // gives bands at 0, 3, 7 and 10; the middle band is cut at x = 0, 3, 7 and 10 and filled from 0
  // to 3 and from 7 to 10.
  std::vector<Edge> edges;
  std::vector<double> ys;
  for (auto& p : paths) {
    size_t n = p.size();
    if (n < 3) continue;
    for (size_t i = 0; i < n; ++i) {
      const Point& a = p[i];
      const Point& b = p[(i + 1) % n];
      // Recorded before horizontal edges are skipped: they bound no band sideways, but their
      // height still limits one.
      ys.push_back(a.y);
      if (a.y == b.y) continue;
      if (a.y < b.y) edges.push_back({a.x, a.y, b.x, b.y});
      else edges.push_back({b.x, b.y, a.x, a.y});
    }
  }
  // Comparing each pair grows with the square of the count, 179,700 pairs at 600 edges. Above
  // that, bands are cut at vertices only.
  if (edges.size() <= 600) {
    for (size_t i = 0; i < edges.size(); ++i) {
      for (size_t j = i + 1; j < edges.size(); ++j) {
        const Edge& e = edges[i];
        const Edge& f = edges[j];
        double lo = std::max(e.y0, f.y0), hi = std::min(e.y1, f.y1);
        if (hi <= lo) continue;
        double d0 = e.xAt(lo) - f.xAt(lo), d1 = e.xAt(hi) - f.xAt(hi);
        // Opposite signs of the horizontal distance at both ends mean a crossing in between. From
        // y = 0 to 10 with distances -2 and 3 it lies at 10 * -2 / -5 = 4. A touch at an end needs
        // no entry, as that height is already a vertex.
        if ((d0 < 0 && d1 > 0) || (d0 > 0 && d1 < 0)) ys.push_back(lo + (hi - lo) * d0 / (d0 - d1));
      }
    }
  }
  std::sort(ys.begin(), ys.end());
  ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
  // The order by upper end allows the early break in the band loop.
  std::sort(edges.begin(), edges.end(), [](const Edge& a, const Edge& b) { return a.y0 < b.y0; });
  struct Cut { double xm, xa, xb; };
  std::vector<Cut> cuts;
  for (size_t k = 0; k + 1 < ys.size(); ++k) {
    double y0 = ys[k], y1 = ys[k + 1];
    // Skips slivers left when rounding puts nearly the same height in the list twice.
    if (y1 - y0 < 1e-9) continue;
    // Edges are chosen and sorted at the middle of the band, because those that share a corner
    // have equal x at its top or bottom.
    double ym = 0.5 * (y0 + y1);
    cuts.clear();
    for (size_t i = 0; i < edges.size(); ++i) {
      const Edge& e = edges[i];
      if (e.y0 > ym) break;
      if (e.y1 < ym) continue;
      cuts.push_back({e.xAt(ym), e.xAt(y0), e.xAt(y1)});
    }
    std::sort(cuts.begin(), cuts.end(), [](const Cut& a, const Cut& b) { return a.xm < b.xm; });
    // Even-odd rule: the space between cuts 0 and 1 is inside, between 1 and 2 outside, between 2
    // and 3 inside again.
    for (size_t i = 0; i + 1 < cuts.size(); i += 2) {
      const Cut& l = cuts[i];
      const Cut& r = cuts[i + 1];
      Point p00{l.xa, y0}, p10{r.xa, y0}, p11{r.xb, y1}, p01{l.xb, y1};
      tris.insert(tris.end(), {p00, p10, p11, p00, p11, p01});
    }
  }
}

}  // namespace

// Resets the line style and the pen as well as the shapes, so a stroke needs a new lineStyle
// afterwards.
void Graphics::clear() {
  items_.clear();
  pendingStrokes_.clear();
  subpaths_.clear();
  fill_ = Fill();
  line_ = Line();
  pen_ = {};
  penMoved_ = false;
  ++version_;
}

void Graphics::lineStyle(double thickness, uint32_t color, double alpha) {
  // NaN switches strokes off. Segments already drawn keep their look, because colour and alpha are
  // stored in their vertices.
  if (std::isnan(thickness)) {
    line_.on = false;
    return;
  }
  line_.on = true;
  line_.thickness = thickness;
  line_.color = color;
  line_.alpha = alpha;
}

void Graphics::beginFill(uint32_t color, double alpha) {
  // Closes an open fill first, so that its outlines are painted with the old style and not with
  // the new one.
  if (fill_.kind != FillKind::None) endFill();
  fill_ = Fill();
  fill_.kind = FillKind::Solid;
  fill_.color = color;
  fill_.alpha = alpha;
}

void Graphics::beginBitmapFill(std::shared_ptr<BitmapData> bitmap, std::optional<Matrix> matrix, bool repeat,
                               bool smooth) {
  if (fill_.kind != FillKind::None) endFill();
  fill_ = Fill();
  // Without a bitmap no fill is open, and the paths that follow are only stroked.
  if (!bitmap) return;
  fill_.kind = FillKind::Bitmap;
  fill_.bitmap = std::move(bitmap);
  fill_.matrix = matrix.value_or(Matrix());
  fill_.repeat = repeat;
  fill_.smooth = smooth;
}

void Graphics::beginGradientFill(GradientType, const std::vector<uint32_t>& colors,
                                 const std::vector<double>& alphas, const std::vector<double>& ratios,
                                 std::optional<Matrix> matrix, SpreadMethod) {
  if (fill_.kind != FillKind::None) endFill();
  fill_ = Fill();
  if (colors.empty()) return;
  // The ramp: 256 texels along the gradient.
  auto ramp = BitmapData::create(256, 1, true, 0);
  size_t n = colors.size();
  // Missing ratios are spread evenly, so three colours without ratios sit at 0, 127.5 and 255.
  // Missing alphas count as opaque.
  auto ratioAt = [&](size_t i) { return i < ratios.size() ? ratios[i] : (n == 1 ? 0.0 : 255.0 * i / (n - 1)); };
  auto alphaAt = [&](size_t i) { return i < alphas.size() ? alphas[i] : 1.0; };
  for (int t = 0; t < 256; ++t) {
    // Finds the two stops around texel t. Between black at 0 and white at 255, t = 51 gives f =
    // 0.2 and a channel value of 51. Before the first stop and after the last, both indices meet
    // and the colour stays constant.
    size_t hi = 0;
    while (hi < n && ratioAt(hi) < t) ++hi;
    size_t lo = hi == 0 ? 0 : hi - 1;
    if (hi >= n) hi = n - 1;
    double r0 = ratioAt(lo), r1 = ratioAt(hi);
    // Stops with equal ratios would divide by zero, so the lower one is used unmixed.
    double f = (r1 > r0) ? (t - r0) / (r1 - r0) : 0;
    f = std::clamp(f, 0.0, 1.0);
    auto ch = [&](int shift) {
      double a = (colors[lo] >> shift) & 0xFF, b = (colors[hi] >> shift) & 0xFF;
      return static_cast<uint32_t>(std::lround(a + (b - a) * f));
    };
    double al = alphaAt(lo) + (alphaAt(hi) - alphaAt(lo)) * f;
    uint32_t a8 = to8(al);
    ramp->setPixel32(t, 0, (a8 << 24) | (ch(16) << 16) | (ch(8) << 8) | ch(0));
  }
  fill_.kind = FillKind::Gradient;
  fill_.bitmap = ramp;
  fill_.matrix = matrix.value_or(Matrix());
  fill_.repeat = false;
  fill_.smooth = true;
}

void Graphics::moveTo(double x, double y) {
  pen_ = {x, y};
  penMoved_ = true;
  // Starts a new outline for the fill. If nothing is drawn from it, the lone point is dropped by
  // flushFill.
  if (fill_.kind != FillKind::None) subpaths_.push_back({pen_});
}

void Graphics::lineTo(double x, double y) {
  Point p{x, y};
  if (fill_.kind != FillKind::None) {
    // Without a moveTo since the fill began, the outline starts where the pen already is.
    if (subpaths_.empty()) subpaths_.push_back({pen_});
    subpaths_.back().push_back(p);
  }
  // Must run before the pen moves, as the segment starts at the old position.
  if (line_.on) strokeSegment(pen_, p);
  pen_ = p;
}

void Graphics::curveTo(double cx, double cy, double ax, double ay) {
  // A copy, because each lineTo below moves the pen while the curve still needs its start.
  Point a = pen_;
  double len = std::hypot(cx - a.x, cy - a.y) + std::hypot(ax - cx, ay - cy);
  // About one step for every 4 units along the control lines, between 2 and 32: a length of 100
  // gives 25 steps.
  int n = std::clamp(static_cast<int>(len / 4), 2, 32);
  for (int i = 1; i <= n; ++i) {
    double t = double(i) / n, u = 1 - t;
    lineTo(u * u * a.x + 2 * u * t * cx + t * t * ax, u * u * a.y + 2 * u * t * cy + t * t * ay);
  }
}

void Graphics::addClosedPath(const std::vector<Point>& pts) {
  if (pts.size() < 2) return;
  if (fill_.kind != FillKind::None) subpaths_.push_back(pts);
  if (line_.on) {
    // The index wraps around, so the last point is joined to the first without repeating it in the
    // list.
    for (size_t i = 0; i < pts.size(); ++i) strokeSegment(pts[i], pts[(i + 1) % pts.size()]);
  }
  pen_ = pts.front();
  // The next lineTo starts a new outline at the pen.
  if (fill_.kind != FillKind::None) subpaths_.push_back({pen_});
}

void Graphics::drawRect(double x, double y, double w, double h) {
  // A negative size is turned into the same area with a positive one: x = 10 and w = -4 become x =
  // 6 and w = 4.
  if (w < 0) { x += w; w = -w; }
  if (h < 0) { y += h; h = -h; }
  addClosedPath({{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}});
}

void Graphics::drawRoundRect(double x, double y, double w, double h, double ew, double eh) {
  if (std::isnan(eh)) eh = ew;
  if (w < 0) { x += w; w = -w; }
  if (h < 0) { y += h; h = -h; }
  // The corner sizes are full ellipse diameters, hence the halving. The limit keeps corners from
  // overlapping: a width of 20 with ew = 30 gives a radius of 10, not 15.
  double rx = std::min(ew / 2, w / 2), ry = std::min(eh / 2, h / 2);
  if (!(rx > 0) || !(ry > 0)) {
    drawRect(x, y, w, h);
    return;
  }
  int seg = std::clamp(static_cast<int>(std::max(rx, ry) / 2) + 3, 3, 16);
  std::vector<Point> pts;
  // Each call adds a quarter arc, clockwise from the upper right, and the straight sides arise
  // between the arcs. Where a side has no length, neighbouring arcs can end on the same point,
  // which cleaned removes.
  auto corner = [&](double cx, double cy, double startDeg) {
    for (int i = 0; i <= seg; ++i) {
      double a = (startDeg + 90.0 * i / seg) * kPi / 180;
      pts.push_back({cx + rx * std::cos(a), cy + ry * std::sin(a)});
    }
  };
  corner(x + w - rx, y + ry, -90);
  corner(x + w - rx, y + h - ry, 0);
  corner(x + rx, y + h - ry, 90);
  corner(x + rx, y + ry, 180);
  addClosedPath(cleaned(pts));
}

void Graphics::drawEllipse(double x, double y, double w, double h) {
  double rx = w / 2, ry = h / 2;
  if (rx == 0 || ry == 0) return;
  double cx = x + rx, cy = y + ry;
  // Larger ellipses get more corners, up to 96: a radius of 40 gives 30 + 8 = 38. The absolute
  // values allow negative sizes, which trace the same ellipse.
  int n = std::clamp(static_cast<int>(std::max(std::fabs(rx), std::fabs(ry)) * 0.75) + 8, 8, 96);
  std::vector<Point> pts;
  for (int i = 0; i < n; ++i) {
    double a = 2 * kPi * i / n;
    pts.push_back({cx + rx * std::cos(a), cy + ry * std::sin(a)});
  }
  addClosedPath(pts);
}

void Graphics::drawCircle(double x, double y, double r) { drawEllipse(x - r, y - r, 2 * r, 2 * r); }

void Graphics::pushItem(Item&& item, std::vector<Item>& out) {
  if (item.indices.empty()) return;
  item.bounds = boundsOf(item.vertices);
  if (!out.empty()) {
    // Merges only with the last item, as joining an earlier one would change the paint order.
    // Colours may differ because each vertex has its own.
    Item& last = out.back();
    if (!last.texture && !item.texture && last.blend == item.blend &&
        last.vertices.size() + item.vertices.size() < 60000) {
      uint32_t base = static_cast<uint32_t>(last.vertices.size());
      last.vertices.insert(last.vertices.end(), item.vertices.begin(), item.vertices.end());
      // Indices move behind the vertices already there: after 4 vertices, 0, 1, 2 become 4, 5, 6.
      for (uint32_t i : item.indices) last.indices.push_back(base + i);
      last.bounds = last.bounds.unionWith(item.bounds);
      return;
    }
  }
  out.push_back(std::move(item));
}

// Unlike pushItem this never merges, so the item stays separate. One without indices is dropped
// and leaves the version as it was.
void Graphics::addItem(Item item) {
  item.bounds = boundsOf(item.vertices);
  if (item.indices.empty()) return;
  items_.push_back(std::move(item));
  ++version_;
}

void Graphics::strokeSegment(Point a, Point b) {
  // Thinner lines, including a thickness of 0, are drawn 1 unit wide.
  double t = line_.thickness > 1 ? line_.thickness : 1;
  double dx = b.x - a.x, dy = b.y - a.y;
  double len = std::hypot(dx, dy);
  std::vector<Item>& out = fill_.kind != FillKind::None ? pendingStrokes_ : items_;
  // From 3 units on, round caps at both ends also close the gaps at corners. Thinner lines are
  // lengthened by half their thickness instead.
  bool round = t >= 3;
  if (len > 0) {
    double ux = dx / len, uy = dy / len;
    double h = t / 2;
    double ex = round ? 0 : ux * h, ey = round ? 0 : uy * h;  // square ends for thin lines
    double nx = -uy * h, ny = ux * h;
    // For a line from (0,0) to (10,0) with thickness 2, h is 1 and the corners are (-1,1), (11,1),
    // (11,-1) and (-1,-1).
    Point p0{a.x - ex + nx, a.y - ey + ny}, p1{b.x + ex + nx, b.y + ey + ny};
    Point p2{b.x + ex - nx, b.y + ey - ny}, p3{a.x - ex - nx, a.y - ey - ny};
    Item it;
    uint8_t r = (line_.color >> 16) & 0xFF, g = (line_.color >> 8) & 0xFF, bl = line_.color & 0xFF;
    uint8_t al = to8(line_.alpha);
    for (auto& p : {p0, p1, p2, p3}) it.vertices.push_back({float(p.x), float(p.y), 0, 0, r, g, bl, al});
    it.indices = {0, 1, 2, 0, 2, 3};
    pushItem(std::move(it), out);
  }
  // Outside the length test, so a thick segment of zero length still leaves a dot, while a thin
  // one draws nothing.
  if (round) {
    addCircleFan(a, t / 2, line_, out);
    addCircleFan(b, t / 2, line_, out);
  }
  ++version_;
}

void Graphics::addCircleFan(Point c, double radius, const Line& line, std::vector<Item>& out) {
  int n = std::clamp(static_cast<int>(radius) + 6, 8, 32);
  Item it;
  uint8_t r = (line.color >> 16) & 0xFF, g = (line.color >> 8) & 0xFF, b = line.color & 0xFF;
  uint8_t a = to8(line.alpha);
  it.vertices.push_back({float(c.x), float(c.y), 0, 0, r, g, b, a});
  for (int i = 0; i < n; ++i) {
    double ang = 2 * kPi * i / n;
    it.vertices.push_back(
        {float(c.x + radius * std::cos(ang)), float(c.y + radius * std::sin(ang)), 0, 0, r, g, b, a});
  }
  for (int i = 0; i < n; ++i) {
    it.indices.push_back(0);
    it.indices.push_back(1 + i);
    // The rim starts at index 1 and wraps at the end: with 8 points the last triangle is 0, 8, 1.
    it.indices.push_back(1 + (i + 1) % n);
  }
  pushItem(std::move(it), out);
}

void Graphics::flushFill() {
  std::vector<std::vector<Point>> paths;
  for (auto& sp : subpaths_) {
    auto c = cleaned(sp);
    if (c.size() >= 3) paths.push_back(std::move(c));
  }
  // Emptied before the early return, so that no outline is filled a second time.
  subpaths_.clear();
  if (paths.empty()) return;

  // Convex outlines whose boxes do not overlap are fanned; anything else goes through the even-odd cutter.
  bool simple = paths.size() <= 64;
  std::vector<Rectangle> boxes;
  if (simple) {
    for (auto& p : paths) {
      if (!isConvex(p)) { simple = false; break; }
      double l = p[0].x, t = p[0].y, r = l, b = t;
      for (auto& q : p) { l = std::min(l, q.x); r = std::max(r, q.x); t = std::min(t, q.y); b = std::max(b, q.y); }
      boxes.push_back({l, t, r - l, b - t});
    }
    // Overlapping outlines need the even-odd cutter, since fans would paint the shared area twice
    // instead of leaving it open.
    for (size_t i = 0; simple && i < boxes.size(); ++i)
      for (size_t j = i + 1; simple && j < boxes.size(); ++j)
        if (boxes[i].intersects(boxes[j])) simple = false;
  }

  Item it;
  uint8_t r = 255, g = 255, b = 255, a = 255;
  Matrix inv;
  double bw = 1, bh = 1;
  if (fill_.kind == FillKind::Solid) {
    r = (fill_.color >> 16) & 0xFF; g = (fill_.color >> 8) & 0xFF; b = fill_.color & 0xFF;
    a = to8(fill_.alpha);
  } else {
    it.texture = fill_.bitmap;
    it.smooth = fill_.smooth;
    it.repeat = fill_.repeat;
    // The fill matrix leads from texture space to the shape, so its inverse finds the texture
    // position of a vertex.
    inv = fill_.matrix.inverted();
    bw = std::max(1, fill_.bitmap->width());
    bh = std::max(1, fill_.bitmap->height());
  }
  auto vertex = [&](const Point& p) {
    float u = 0, v = 0;
    if (fill_.kind == FillKind::Bitmap) {
      Point q = inv.transformPoint(p);
      // Texture coordinates are fractions of the bitmap: without a matrix, x = 50 on a bitmap 100
      // wide gives 0.5, and points beyond the edge go above 1.
      u = float(q.x / bw);
      v = float(q.y / bh);
    } else if (fill_.kind == FillKind::Gradient) {
      Point q = inv.transformPoint(p);
      double f = (q.x + 819.2) / 1638.4;
      // Aims at texel centres of the 256 wide ramp: f = 0 gives 0.5 / 256 and f = 1 gives 255.5 /
      // 256. A q.x of 0 has f = 0.5 and lands at exactly 0.5.
      u = float((f * 255.0 + 0.5) / 256.0);
      v = 0.5f;
    }
    return Vertex{float(p.x), float(p.y), u, v, r, g, b, a};
  };
  if (simple) {
    for (auto& p : paths) {
      uint32_t base = static_cast<uint32_t>(it.vertices.size());
      for (auto& q : p) it.vertices.push_back(vertex(q));
      // A fan from the first point covers the outline exactly only because it is convex. Four
      // points starting at base 4 give 4, 5, 6 and 4, 6, 7.
      for (uint32_t i = 1; i + 1 < p.size(); ++i) {
        it.indices.push_back(base);
        it.indices.push_back(base + i);
        it.indices.push_back(base + i + 1);
      }
    }
  } else {
    std::vector<Point> tris;
    trapezoids(paths, tris);
    for (auto& q : tris) {
      // The cutter returns three separate points per triangle, so each gets its own vertex and the
      // indices simply count up.
      it.indices.push_back(static_cast<uint32_t>(it.vertices.size()));
      it.vertices.push_back(vertex(q));
    }
  }
  pushItem(std::move(it), items_);
}

void Graphics::endFill() {
  // The fill must reach the item list before the waiting strokes, or it would cover them. Both
  // steps need the old fill state, which is reset afterwards, while line style and pen stay.
  if (fill_.kind != FillKind::None) flushFill();
  for (auto& s : pendingStrokes_) pushItem(std::move(s), items_);
  pendingStrokes_.clear();
  subpaths_.clear();
  fill_ = Fill();
  ++version_;
}

Rectangle Graphics::bounds() const {
  Rectangle r;
  for (auto& it : items_) r = r.unionWith(it.bounds);
  for (auto& it : pendingStrokes_) r = r.unionWith(it.bounds);
  return r;
}

bool Graphics::hitTest(const Point& p) const {
  auto test = [&](const std::vector<Item>& items) {
    for (auto& it : items) {
      const Rectangle& bb = it.bounds;
      // A cheap rejection by the box of the whole item before its triangles are tested.
      if (p.x < bb.x || p.y < bb.y || p.x > bb.right() || p.y > bb.bottom()) continue;
      for (size_t i = 0; i + 2 < it.indices.size(); i += 3) {
        const Vertex& a = it.vertices[it.indices[i]];
        const Vertex& b = it.vertices[it.indices[i + 1]];
        const Vertex& c = it.vertices[it.indices[i + 2]];
        double d1 = (p.x - b.x) * (a.y - b.y) - (a.x - b.x) * (p.y - b.y);
        double d2 = (p.x - c.x) * (b.y - c.y) - (b.x - c.x) * (p.y - c.y);
        double d3 = (p.x - a.x) * (c.y - a.y) - (c.x - a.x) * (p.y - a.y);
        // Each value tells on which side of one edge the point lies. For (2,2) in the triangle
        // (0,0), (10,0), (0,10) they are 20, 60 and 20, all of one sign, so it is a hit. Either
        // winding works, a zero on an edge counts as inside, and alpha plays no part.
        bool neg = d1 < 0 || d2 < 0 || d3 < 0, pos = d1 > 0 || d2 > 0 || d3 > 0;
        if (!(neg && pos)) return true;
      }
    }
    return false;
  };
  return test(items_) || test(pendingStrokes_);
}

}  // namespace platform
