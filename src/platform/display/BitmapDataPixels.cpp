// BitmapData's pixel operations: reading and writing pixels, copies, channels, thresholds, colour transforms,
// filters, and drawing display objects into a bitmap on the CPU.
#include "platform/display/BitmapData.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/display/BlendMath.h"
#include "platform/display/Bitmap.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Graphics.h"
#include "platform/filters/ColorMatrixFilter.h"
#include "platform/gl/Renderer.h"

namespace platform {

namespace {

// Converts script-style numbers to pixel units. NaN becomes 0 and fractions are cut toward zero,
// so -0.5 and 0.5 both give 0. The cap of a billion either way keeps a sum such as toInt(r.x) +
// toInt(r.width) at 2,000,000,000 or less, which still fits a 32-bit int.
int toInt(double v) {
  if (!(v == v)) return 0;
  if (v > 1e9) return 1000000000;
  if (v < -1e9) return -1000000000;
  return static_cast<int>(v);
}

// Lays one straight-alpha pixel over another. The two early returns keep an opaque source and an
// untouched destination bit for bit; other alphas take the float round trip through premultiplied
// colour, which rounds.
uint32_t overStraight(uint32_t src, uint32_t dst) {
  uint32_t sa = src >> 24;
  if (sa == 255) return src;
  if (sa == 0) return dst;
  return blend::unpremultiply(blend::composite(blend::premultiply(src), blend::premultiply(dst), BlendMode::NORMAL));
}

}  // namespace

// Inherits the bounds check of getPixel32, so a point outside the bitmap reads as 0, the same
// value as black.
uint32_t BitmapData::getPixel(int x, int y) const { return getPixel32(x, y) & 0xFFFFFF; }

uint32_t BitmapData::getPixel32(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  // Pixel storage is indexed only after ensurePixels, here and in the other methods. Widening y to
  // size_t first makes the row offset a size_t product instead of an int one.
  ensurePixels();
  return pixels_[static_cast<size_t>(y) * width_ + x];
}

void BitmapData::setPixel(int x, int y, uint32_t rgb) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  ensurePixels();
  uint32_t& p = pixels_[static_cast<size_t>(y) * width_ + x];
  // The stored alpha is kept and whatever the caller has in the top byte of rgb is dropped:
  // 0x80112233 set to 0xFF445566 goes to fix as 0x80445566.
  p = fix((p & 0xFF000000u) | (rgb & 0xFFFFFF));
  // Methods that change pixels raise the version once per call; the early returns for points
  // outside leave it alone.
  ++version_;
}

void BitmapData::setPixel32(int x, int y, uint32_t argb) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  ensurePixels();
  // Replaces alpha and colour together without blending, so a translucent value overwrites what
  // was there.
  pixels_[static_cast<size_t>(y) * width_ + x] = fix(argb);
  ++version_;
}

void BitmapData::fillRect(const Rectangle& r, uint32_t argb) {
  // Position and size are truncated separately before the edges are formed: x 1.7 with width 2.6
  // gives 1 and 2, so columns 1 and 2. A rectangle at x -2 with width 5 is cut to columns 0 to 2.
  int x0 = std::max(0, toInt(r.x)), y0 = std::max(0, toInt(r.y));
  int x1 = std::min(width_, toInt(r.x) + toInt(r.width)), y1 = std::min(height_, toInt(r.y) + toInt(r.height));
  if (x1 <= x0 || y1 <= y0) return;
  ensurePixels();
  uint32_t c = fix(argb);
  for (int y = y0; y < y1; ++y) std::fill_n(pixels_.begin() + static_cast<size_t>(y) * width_ + x0, x1 - x0, c);
  ++version_;
}

// Turns a copy request into integer ranges that lie inside both bitmaps, shared by the copying
// methods below. The outputs are usable only when it returns true; on false the width or height is
// zero or negative.
bool BitmapData::clipCopy(const BitmapData& source, const Rectangle& sourceRect, const Point& destPoint, int& sx,
                          int& sy, int& dx, int& dy, int& w, int& h) const {
  sx = toInt(sourceRect.x);
  sy = toInt(sourceRect.y);
  w = toInt(sourceRect.width);
  h = toInt(sourceRect.height);
  dx = toInt(destPoint.x);
  dy = toInt(destPoint.y);
  // Clip to the source.
  if (sx < 0) { w += sx; dx -= sx; sx = 0; }
  // A cut at the source's near edge must move the destination by the same amount, or the image
  // would shift: sy -3, h 10, dy 0 become sy 0, h 7, dy 3.
  if (sy < 0) { h += sy; dy -= sy; sy = 0; }
  w = std::min(w, source.width_ - sx);
  h = std::min(h, source.height_ - sy);
  // Clip to the destination.
  if (dx < 0) { w += dx; sx -= dx; dx = 0; }
  // Runs after the source clip because that may have moved dy. Raising sy while lowering h by the
  // same amount leaves sy + h unchanged, so the limit against the source still holds.
  if (dy < 0) { h += dy; sy -= dy; dy = 0; }
  w = std::min(w, width_ - dx);
  h = std::min(h, height_ - dy);
  return w > 0 && h > 0;
}

void BitmapData::copyPixels(const BitmapData& source, const Rectangle& sourceRect, const Point& destPoint,
                            const BitmapData* alphaBitmap, std::optional<Point> alphaPoint, bool mergeAlpha) {
  int sx, sy, dx, dy, w, h;
  if (!clipCopy(source, sourceRect, destPoint, sx, sy, dx, dy, w, h)) return;
  // A copy onto itself with overlap: work from a snapshot of the source.
  ensurePixels();
  source.ensurePixels();
  PixelBuffer snapshot;
  const PixelBuffer* src = &source.pixels_;
  // Moving an image one row down in place would otherwise write row 0 into row 1 and then read
  // that changed row 1 for row 2, smearing the first row downwards.
  if (&source == this) { snapshot = pixels_; src = &snapshot; }
  Point ap = alphaPoint.value_or(Point());
  // Offset from a source column or row to the one in the alpha bitmap. With sourceRect.x 10 and
  // alphaPoint.x 3 it is -7, so source column 12 reads alpha column 5. Since it is added to the
  // clipped sx and sy, the two stay aligned after clipping.
  int aoX = toInt(ap.x) - toInt(sourceRect.x), aoY = toInt(ap.y) - toInt(sourceRect.y);
  for (int y = 0; y < h; ++y) {
    const uint32_t* s = src->data() + static_cast<size_t>(sy + y) * source.width_ + sx;
    uint32_t* d = pixels_.data() + static_cast<size_t>(dy + y) * width_ + dx;
    for (int x = 0; x < w; ++x) {
      uint32_t p = source.transparent_ ? s[x] : (s[x] | 0xFF000000u);
      if (alphaBitmap) {
        // A point outside the alpha bitmap reads as 0, which makes the copied pixel fully
        // transparent when that bitmap has transparency.
        uint32_t am = alphaBitmap->getPixel32(sx + x + aoX, sy + y + aoY) >> 24;
        // An alpha bitmap without transparency counts as fully opaque whatever its pixels store,
        // and a factor of 255 leaves the source alpha exactly as it was.
        if (!alphaBitmap->transparent_ && alphaBitmap->width_ > 0) am = 255;
        // Adding 127 before the division rounds to the nearest value: 200 times 200 is 40000,
        // which gives 157 here but would give 156 by plain truncation.
        uint32_t a = ((p >> 24) * am + 127) / 255;
        p = (p & 0xFFFFFF) | (a << 24);
      }
      // Without mergeAlpha the destination pixel is replaced, alpha included, so transparent
      // source pixels punch holes in a transparent bitmap.
      d[x] = fix(mergeAlpha ? overStraight(p, d[x]) : p);
    }
  }
  ++version_;
}

void BitmapData::copyChannel(const BitmapData& source, const Rectangle& sourceRect, const Point& destPoint,
                             int sourceChannel, int destChannel) {
  // Maps a channel constant to its bit position in an ARGB word. Any other value, such as several
  // channels combined, gives -1 and makes the whole call do nothing.
  auto shiftOf = [](int ch) {
    switch (ch) {
      case BitmapDataChannel::RED: return 16;
      case BitmapDataChannel::GREEN: return 8;
      case BitmapDataChannel::BLUE: return 0;
      case BitmapDataChannel::ALPHA: return 24;
      default: return -1;
    }
  };
  int ss = shiftOf(sourceChannel), ds = shiftOf(destChannel);
  if (ss < 0 || ds < 0) return;
  // An opaque bitmap has no alpha to write, so the request ends before any pixel or the version
  // changes.
  if (ds == 24 && !transparent_) return;
  int sx, sy, dx, dy, w, h;
  if (!clipCopy(source, sourceRect, destPoint, sx, sy, dx, dy, w, h)) return;
  ensurePixels();
  source.ensurePixels();
  PixelBuffer snapshot;
  const PixelBuffer* src = &source.pixels_;
  if (&source == this) { snapshot = pixels_; src = &snapshot; }
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      uint32_t sp = (*src)[static_cast<size_t>(sy + y) * source.width_ + sx + x];
      uint32_t v = (sp >> ss) & 0xFF;
      uint32_t& d = pixels_[static_cast<size_t>(dy + y) * width_ + dx + x];
      // Clears just the target byte and puts the source byte there. Red to blue from 0xFF804020
      // into 0xFF000011 takes 0x80 and passes 0xFF000080 to fix.
      d = fix((d & ~(0xFFu << ds)) | (v << ds));
    }
  }
  ++version_;
}

int BitmapData::threshold(const BitmapData& source, const Rectangle& sourceRect, const Point& destPoint,
                          const std::string& op, uint32_t thresholdValue, uint32_t color, uint32_t mask,
                          bool copySource) {
  // The operator text is decoded once, before the loops, so each pixel costs only a switch.
  // Unknown text returns 0 with the destination unchanged.
  enum { LT, LE, GT, GE, EQ, NE } kind;
  if (op == "<") kind = LT;
  else if (op == "<=") kind = LE;
  else if (op == ">") kind = GT;
  else if (op == ">=") kind = GE;
  else if (op == "==") kind = EQ;
  else if (op == "!=") kind = NE;
  else return 0;
  int sx, sy, dx, dy, w, h;
  if (!clipCopy(source, sourceRect, destPoint, sx, sy, dx, dy, w, h)) return 0;
  ensurePixels();
  source.ensurePixels();
  PixelBuffer snapshot;
  const PixelBuffer* src = &source.pixels_;
  if (&source == this) { snapshot = pixels_; src = &snapshot; }
  // The mask applies to both sides, and the masked words are compared whole as unsigned numbers.
  // With mask 0x00FF0000, threshold 0x00800000 and ">", pixel 0xFF902010 becomes 0x00900000 and
  // passes. With several channels in the mask, the higher byte decides first.
  const uint32_t t = thresholdValue & mask;
  int count = 0;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      uint32_t sp = (*src)[static_cast<size_t>(sy + y) * source.width_ + sx + x];
      uint32_t v = sp & mask;
      bool pass = false;
      switch (kind) {
        case LT: pass = v < t; break;
        case LE: pass = v <= t; break;
        case GT: pass = v > t; break;
        case GE: pass = v >= t; break;
        case EQ: pass = v == t; break;
        case NE: pass = v != t; break;
      }
      uint32_t& d = pixels_[static_cast<size_t>(dy + y) * width_ + dx + x];
      // Passing pixels take the given colour and are counted. Failing ones keep the destination's
      // old value unless copySource asks for the source pixel, and they are not counted either
      // way.
      if (pass) {
        d = fix(color);
        ++count;
      } else if (copySource) {
        d = fix(sp);
      }
    }
  }
  ++version_;
  return count;
}

void BitmapData::colorTransform(const Rectangle& r, const ColorTransform& ct) {
  int x0 = std::max(0, toInt(r.x)), y0 = std::max(0, toInt(r.y));
  int x1 = std::min(width_, toInt(r.x) + toInt(r.width)), y1 = std::min(height_, toInt(r.y) + toInt(r.height));
  ensurePixels();
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      uint32_t& p = pixels_[static_cast<size_t>(y) * width_ + x];
      // Each pixel is transformed from its own current value, so calling this twice applies the
      // transform twice.
      p = fix(ct.apply(p));
    }
  ++version_;
}

void BitmapData::applyFilter(const BitmapData& source, const Rectangle& sourceRect, const Point& destPoint,
                             const BitmapFilter& filter) {
  // A filter of another type leaves cm null, and the loop then copies the source pixels unchanged.
  // The matrix works on one pixel at a time, so no margin around the rectangle has to be read.
  auto* cm = dynamic_cast<const ColorMatrixFilter*>(&filter);
  int sx, sy, dx, dy, w, h;
  if (!clipCopy(source, sourceRect, destPoint, sx, sy, dx, dy, w, h)) return;
  ensurePixels();
  source.ensurePixels();
  PixelBuffer snapshot;
  const PixelBuffer* src = &source.pixels_;
  if (&source == this) { snapshot = pixels_; src = &snapshot; }
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint32_t sp = (*src)[static_cast<size_t>(sy + y) * source.width_ + sx + x];
      pixels_[static_cast<size_t>(dy + y) * width_ + dx + x] = fix(cm ? cm->apply(sp) : sp);
    }
  ++version_;
}

// Writes the clipped rectangle row by row as four bytes per pixel, in the order alpha, red, green,
// blue: 0x80FF4020 becomes 80 FF 40 20. The result has the clipped size, so it can be shorter than
// the requested area and is empty when nothing overlaps.
std::vector<uint8_t> BitmapData::getPixels(const Rectangle& r) const {
  std::vector<uint8_t> out;
  int x0 = std::max(0, toInt(r.x)), y0 = std::max(0, toInt(r.y));
  int x1 = std::min(width_, toInt(r.x) + toInt(r.width)), y1 = std::min(height_, toInt(r.y) + toInt(r.height));
  if (x1 <= x0 || y1 <= y0) return out;
  ensurePixels();
  out.reserve(static_cast<size_t>(x1 - x0) * (y1 - y0) * 4);
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      uint32_t p = pixels_[static_cast<size_t>(y) * width_ + x];
      out.push_back(p >> 24);
      out.push_back((p >> 16) & 0xFF);
      out.push_back((p >> 8) & 0xFF);
      out.push_back(p & 0xFF);
    }
  return out;
}

// Reads the byte order that getPixels writes and returns the number of pixels stored, not bytes.
// Input is spread over the clipped rectangle: pixels cut away at an edge use up no bytes.
size_t BitmapData::setPixels(const Rectangle& r, const std::vector<uint8_t>& bytes) {
  int x0 = std::max(0, toInt(r.x)), y0 = std::max(0, toInt(r.y));
  int x1 = std::min(width_, toInt(r.x) + toInt(r.width)), y1 = std::min(height_, toInt(r.y) + toInt(r.height));
  size_t i = 0, written = 0;
  ensurePixels();
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      // Fewer than four bytes left ends both loops at once. Ten bytes fill two pixels, and the
      // last two bytes are ignored; pixels already written stay.
      if (i + 4 > bytes.size()) goto done;
      pixels_[static_cast<size_t>(y) * width_ + x] =
          fix((uint32_t(bytes[i]) << 24) | (uint32_t(bytes[i + 1]) << 16) | (uint32_t(bytes[i + 2]) << 8) |
              bytes[i + 3]);
      i += 4;
      ++written;
    }
done:
  if (written) ++version_;
  return written;
}

std::shared_ptr<BitmapData> BitmapData::clone() const {
  // The buffer must be filled before it is copied below. Size and transparency come from create,
  // and the assignment then replaces its initial fill with this bitmap's pixels.
  ensurePixels();
  auto c = create(width_, height_, transparent_, 0);
  c->pixels_ = pixels_;
  return c;
}

void BitmapData::setAllPixels(PixelBuffer px) {
  ensurePixels();
  // A buffer of another size is ignored, because the methods here compute offsets from width_ and
  // height_ and would run past a shorter one. The caller supplies rows from top to bottom without
  // padding.
  if (px.size() != pixels_.size()) return;
  pixels_ = std::move(px);
  // The incoming words bypass fix, so the alpha byte of an opaque bitmap has to be forced to 255
  // here.
  if (!transparent_)
    for (auto& p : pixels_) p |= 0xFF000000u;
  ++version_;
}

void BitmapData::setAllPixels(const std::vector<uint32_t>& px) {
  ensurePixels();
  if (px.size() != pixels_.size()) return;
  // Copies into the existing storage, so the caller's vector stays as it was, unlike the overload
  // that takes over its buffer.
  std::copy(px.begin(), px.end(), pixels_.begin());
  if (!transparent_)
    for (auto& p : pixels_) p |= 0xFF000000u;
  ++version_;
}

namespace {

// Draws a bitmap through a matrix on the CPU: nearest sampling at pixel centres.
void cpuDrawBitmap(BitmapData& dst, const BitmapData& src, const Matrix& m, const ColorTransform& ct,
                   BlendMode mode, const std::optional<Rectangle>& clip) {
  if (src.width() <= 0 || src.height() <= 0 || dst.width() <= 0) return;
  // Only the bounding box of the transformed source that falls inside the destination is visited.
  // For a rotated source the box also holds corners the image does not cover; the range test in
  // the loop drops those.
  Rectangle area = m.transformRect(src.rect()).intersection(dst.rect());
  if (clip) area = area.intersection(*clip);
  if (area.isEmpty()) return;
  int x0 = std::max(0, static_cast<int>(std::floor(area.x))), y0 = std::max(0, static_cast<int>(std::floor(area.y)));
  int x1 = std::min(dst.width(), static_cast<int>(std::ceil(area.right())));
  int y1 = std::min(dst.height(), static_cast<int>(std::ceil(area.bottom())));
  // The loops walk destination pixels and look up their source, rather than the reverse, so
  // enlarging leaves no gaps.
  Matrix inv = m.inverted();
  const bool plain = ct.isIdentity();
  auto& px = dst.mutablePixels();
  const auto& sp = src.pixels();
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      // At double size, destination column 5 has its centre at 5.5, which maps back to 2.75 and so
      // reads source column 2.
      Point s = inv.transformPoint({x + 0.5, y + 0.5});
      int ix = static_cast<int>(std::floor(s.x)), iy = static_cast<int>(std::floor(s.y));
      if (ix < 0 || iy < 0 || ix >= src.width() || iy >= src.height()) continue;
      uint32_t c = sp[static_cast<size_t>(iy) * src.width() + ix];
      // Opacity is forced before the colour transform, so that an alpha multiplier can still fade
      // an opaque source.
      if (!src.transparent()) c |= 0xFF000000u;
      if (!plain) c = ct.apply(c);
      uint32_t& d = px[static_cast<size_t>(y) * dst.width() + x];
      uint32_t out = (mode == BlendMode::NORMAL || mode == BlendMode::LAYER) ? overStraight(c, d)
                     : blend::unpremultiply(blend::composite(blend::premultiply(c), blend::premultiply(d), mode));
      // Modes such as ERASE lower alpha, so an opaque destination gets its full alpha put back
      // after blending.
      d = dst.transparent() ? out : (out | 0xFF000000u);
    }
  }
  // Writing through the reference from mutablePixels bypasses the setters, so the change is
  // reported once here after the loops.
  dst.touch();
}

// Fills triangles on the CPU: pixel centres inside (top-left rule), texture sampled nearest.
void cpuDrawItem(BitmapData& dst, const Graphics::Item& item, const Matrix& m, const ColorTransform& ct,
                 BlendMode mode, const Rectangle& area) {
  const BitmapData* tex = item.texture.get();
  if (tex && (tex->width() <= 0 || tex->height() <= 0)) return;
  // A mode set on the item itself wins over the one handed down from the object; NORMAL on the
  // item means it has no say.
  if (item.blend != BlendMode::NORMAL) mode = item.blend;
  int ax0 = std::max(0, static_cast<int>(std::floor(area.x))), ay0 = std::max(0, static_cast<int>(std::floor(area.y)));
  int ax1 = std::min(dst.width(), static_cast<int>(std::ceil(area.right())));
  int ay1 = std::min(dst.height(), static_cast<int>(std::ceil(area.bottom())));
  if (ax1 <= ax0 || ay1 <= ay0) return;
  auto& px = dst.mutablePixels();
  struct P { double x, y; };
  // Three indices make one triangle, and one or two left over at the end are ignored. Adding to t,
  // rather than subtracting from the size, keeps the test right for an empty list.
  for (size_t t = 0; t + 2 < item.indices.size(); t += 3) {
    const Graphics::Vertex* v[3] = {&item.vertices[item.indices[t]], &item.vertices[item.indices[t + 1]],
                                    &item.vertices[item.indices[t + 2]]};
    P p[3];
    for (int i = 0; i < 3; ++i) {
      Point q = m.transformPoint({v[i]->x, v[i]->y});
      p[i] = {q.x, q.y};
    }
    double area2 = (p[1].x - p[0].x) * (p[2].y - p[0].y) - (p[1].y - p[0].y) * (p[2].x - p[0].x);
    // Triangles with almost no area cover no pixels worth drawing, and the weights below divide by
    // this value.
    if (std::fabs(area2) < 1e-12) continue;
    // Gives every triangle the same turning direction, so that inside means positive for all three
    // edges. The vertices swap along with the points, or texture coordinates would be taken from
    // the wrong corner.
    if (area2 < 0) { std::swap(p[1], p[2]); std::swap(v[1], v[2]); area2 = -area2; }
    int x0 = std::max(ax0, static_cast<int>(std::floor(std::min({p[0].x, p[1].x, p[2].x}))));
    int x1 = std::min(ax1, static_cast<int>(std::ceil(std::max({p[0].x, p[1].x, p[2].x}))));
    int y0 = std::max(ay0, static_cast<int>(std::floor(std::min({p[0].y, p[1].y, p[2].y}))));
    int y1 = std::min(ay1, static_cast<int>(std::ceil(std::max({p[0].y, p[1].y, p[2].y}))));
    // Edge i runs from p[i] to p[(i + 1) % 3]; "top-left" edges own the pixels on them.
    auto edge = [&](int i, double x, double y) {
      const P& a = p[i];
      const P& b = p[(i + 1) % 3];
      return (b.x - a.x) * (y - a.y) - (b.y - a.y) * (x - a.x);
    };
    bool owns[3];
    for (int i = 0; i < 3; ++i) {
      const P& a = p[i];
      const P& b = p[(i + 1) % 3];
      // Two triangles side by side walk their shared edge in opposite directions, and this test
      // gives opposite answers for those. A centre lying on the edge then belongs to one of them,
      // which avoids a seam or a translucent fill blended twice.
      owns[i] = (a.y == b.y && b.x < a.x) || b.y < a.y;
    }
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) {
        double cx = x + 0.5, cy = y + 0.5;
        double w[3];
        bool inside = true;
        for (int i = 0; i < 3 && inside; ++i) {
          w[i] = edge(i, cx, cy);
          inside = w[i] > 0 || (w[i] == 0 && owns[i]);
        }
        if (!inside) continue;
        // Barycentric weights: edge i is opposite vertex (i + 2) % 3.
        double b0 = w[1] / area2, b1 = w[2] / area2, b2 = w[0] / area2;
        // The edge values add up to area2, so the three weights add up to 1 and the result stays
        // between the corner values, apart from rounding.
        auto lerp = [&](float a0, float a1, float a2) { return a0 * b0 + a1 * b1 + a2 * b2; };
        uint32_t c;
        if (tex) {
          double u = lerp(v[0]->u, v[1]->u, v[2]->u), vv = lerp(v[0]->v, v[1]->v, v[2]->v);
          // Keeping only the fraction tiles the texture: 2.25 becomes 0.25 and -0.25 becomes 0.75.
          if (item.repeat) { u -= std::floor(u); vv -= std::floor(vv); }
          // A coordinate of exactly 1 would index one past the end: with width 64 it gives 64,
          // held to 63. Without repeat, coordinates beyond the texture extend its border pixels.
          int ix = std::clamp(static_cast<int>(std::floor(u * tex->width())), 0, tex->width() - 1);
          int iy = std::clamp(static_cast<int>(std::floor(vv * tex->height())), 0, tex->height() - 1);
          c = tex->pixels()[static_cast<size_t>(iy) * tex->width() + ix];
          if (!tex->transparent()) c |= 0xFF000000u;
        } else {
          // Opaque white is neutral for the multiplication below, so an untextured fill ends up as
          // the vertex colour itself.
          c = 0xFFFFFFFFu;
        }
        // The vertex colour multiplies (one colour per run of vertices in practice: take the first).
        const Graphics::Vertex& vc = *v[0];
        if (vc.r != 255 || vc.g != 255 || vc.b != 255 || vc.a != 255) {
          uint32_t a = ((c >> 24) * vc.a + 127) / 255, r = (((c >> 16) & 0xFF) * vc.r + 127) / 255;
          uint32_t g = (((c >> 8) & 0xFF) * vc.g + 127) / 255, b = ((c & 0xFF) * vc.b + 127) / 255;
          c = (a << 24) | (r << 16) | (g << 8) | b;
        }
        if (!ct.isIdentity()) c = ct.apply(c);
        uint32_t& d = px[static_cast<size_t>(y) * dst.width() + x];
        uint32_t out = (mode == BlendMode::NORMAL || mode == BlendMode::LAYER)
                           ? overStraight(c, d)
                           : blend::unpremultiply(blend::composite(blend::premultiply(c), blend::premultiply(d), mode));
        d = dst.transparent() ? out : (out | 0xFF000000u);
      }
    }
  }
  dst.touch();
}

// Declared early because the two functions call each other: contents draws the children through
// the tree function, which works out each child's own state and returns to contents.
void cpuDrawTree(BitmapData& dst, const DisplayObject& obj, const Matrix& m, const ColorTransform& ct,
                 BlendMode inherited, std::optional<Rectangle> clip);

// Headless drawing of a display object's own content and children: bitmaps and vector drawing (fills,
// lines and tiles, sampled nearest); filters are not applied.
void cpuDrawContents(BitmapData& dst, const DisplayObject& obj, const Matrix& m, const ColorTransform& ct,
                     BlendMode mode, std::optional<Rectangle> clip) {
  if (obj.scrollRect()) {
    Rectangle r = m.transformRect(*obj.scrollRect());
    clip = clip ? clip->intersection(r) : r;
  }
  // The area limits this object's own drawing, while children receive the clip and are limited to
  // the bitmap again in their own call.
  Rectangle area = clip ? clip->intersection(dst.rect()) : dst.rect();
  if (area.isEmpty()) return;
  if (auto* b = dynamic_cast<const Bitmap*>(&obj)) {
    if (b->bitmapData()) cpuDrawBitmap(dst, *b->bitmapData(), m, ct, mode, area);
  }
  if (auto* g = obj.ownGraphics()) {
    for (auto& item : g->items()) {
      // Items wholly outside the area are skipped, but one with empty bounds is still drawn, since
      // such bounds cannot show where it lies.
      if (m.transformRect(item.bounds).intersects(area) || item.bounds.isEmpty())
        cpuDrawItem(dst, item, m, ct, mode, area);
    }
  }
  if (auto* cont = obj.asContainer()) {
    // Children come after the object's own bitmap and graphics, in list order, so later ones cover
    // earlier ones.
    auto kids = cont->children();
    for (auto& k : kids) cpuDrawTree(dst, *k, k->matrixToParent().then(m), ct, mode, clip);
  }
}

void cpuDrawTree(BitmapData& dst, const DisplayObject& obj, const Matrix& m, const ColorTransform& ct,
                 BlendMode inherited, std::optional<Rectangle> clip) {
  // Hiding an object hides its whole subtree, because its children are reached only through the
  // call at the end.
  if (!obj.visible()) return;
  ColorTransform c = obj.colorTransform();
  // The object's alpha joins its own transform before that is combined with the one from above, so
  // fading reaches all descendants.
  c.alphaMultiplier *= obj.alpha();
  c.concat(ct);
  // A child without a mode of its own takes its parent's. Each bitmap or fill is blended straight
  // into the destination, so overlapping children of a MULTIPLY container also multiply with each
  // other.
  BlendMode mode = obj.blendMode() == BlendMode::NORMAL || obj.blendMode() == BlendMode::LAYER ? inherited
                                                                                                 : obj.blendMode();
  cpuDrawContents(dst, obj, m, c, mode, clip);
}

}  // namespace

void BitmapData::draw(const DisplayObject& source, const std::optional<Matrix>& matrix,
                      const std::optional<ColorTransform>& ct, BlendMode blendMode,
                      const std::optional<Rectangle>& clipRect, bool smoothing) {
  if (width_ <= 0 || height_ <= 0) return;
  // With a current renderer the whole job goes to it; the CPU path below serves the case without
  // one and does not use smoothing.
  if (Renderer* r = Renderer::current()) {
    r->renderToBitmap(*this, &source, nullptr, matrix.value_or(Matrix()), ct.value_or(ColorTransform()), blendMode,
                      clipRect, smoothing);
    return;
  }
  // The source's own place, colour transform and blend mode do not count: only its content, through the matrix.
  Matrix m = matrix.value_or(Matrix());
  // Moves the corner of the scrolled window to the origin before the matrix applies: with a
  // scrollRect at (20, 10), content at that point lands at (0, 0).
  if (source.scrollRect()) m = Matrix(1, 0, 0, 1, -source.scrollRect()->x, -source.scrollRect()->y).then(m);
  cpuDrawContents(*this, source, m, ct.value_or(ColorTransform()), blendMode, clipRect);
}

void BitmapData::draw(const BitmapData& source, const std::optional<Matrix>& matrix,
                      const std::optional<ColorTransform>& ct, BlendMode blendMode,
                      const std::optional<Rectangle>& clipRect, bool smoothing) {
  if (width_ <= 0 || height_ <= 0) return;
  // Nearest sampling is done on the CPU (exact and the same headless); smoothing needs the GPU.
  Renderer* r = Renderer::current();
  // Both conditions are needed for the renderer; a smoothing request without one falls through to
  // nearest sampling.
  if (r && smoothing) {
    r->renderToBitmap(*this, nullptr, &source, matrix.value_or(Matrix()), ct.value_or(ColorTransform()), blendMode,
                      clipRect, smoothing);
    return;
  }
  cpuDrawBitmap(*this, source, matrix.value_or(Matrix()), ct.value_or(ColorTransform()), blendMode, clipRect);
}

}  // namespace platform
