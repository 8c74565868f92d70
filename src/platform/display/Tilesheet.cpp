/*
 * Builds textured quads from a flat array of numbers and hands them to a Graphics as one item.
 * Tiles are registered first with addTileRect, and each record in the array names one by its
 * index. The flags decide which optional values a record holds, and so its length; they must match
 * the way the array was filled.
 */
#include "platform/display/Tilesheet.h"

#include <cmath>

#include "platform/display/BitmapData.h"
#include "platform/display/Graphics.h"
#include "platform/geom/WholeScale.h"

namespace platform {

namespace {
uint8_t unit8(double v) {
  // Written as a negation so that NaN also gives 0. In range it rounds: 0.5 becomes 128.
  if (!(v > 0)) return 0;
  if (v >= 1) return 255;
  return static_cast<uint8_t>(v * 255 + 0.5);
}
}  // namespace

Tilesheet::Tilesheet(std::shared_ptr<BitmapData> image) : image_(std::move(image)) {}

int Tilesheet::addTileRect(const Rectangle& rect, std::optional<Point> centerPoint) {
  tiles_.push_back({rect, centerPoint.value_or(Point())});
  return static_cast<int>(tiles_.size()) - 1;
}

void Tilesheet::drawTiles(Graphics& graphics, const std::vector<double>& data, bool smooth, int flags,
                          int count) const {
  drawTiles(graphics, data.data(), data.size(), smooth, flags, count);
}

void Tilesheet::drawTiles(Graphics& graphics, const double* data, size_t length, bool smooth, int flags,
                          int count) const {
  if (!image_ || image_->width() <= 0 || image_->height() <= 0 || tiles_.empty()) return;
  // A full 2x2 matrix replaces scale and rotation; with it set, records have no slots for those
  // two.
  const bool trans2x2 = flags & TILE_TRANS_2x2;
  const bool hasScale = !trans2x2 && (flags & TILE_SCALE);
  const bool hasRot = !trans2x2 && (flags & TILE_ROTATION);
  const bool hasRgb = flags & TILE_RGB;
  const bool hasAlpha = flags & TILE_ALPHA;
  // Position and tile index take 3 values. Scale with RGB makes 7, so 20 values hold 2 tiles and
  // the last 6 are ignored.
  const size_t stride = 3 + (hasScale ? 1 : 0) + (hasRot ? 1 : 0) + (trans2x2 ? 4 : 0) + (hasRgb ? 3 : 0) +
                        (hasAlpha ? 1 : 0);
  size_t n = length / stride;
  // A negative count means all records; one too large is cut to what the data holds.
  if (count >= 0 && static_cast<size_t>(count) < n) n = static_cast<size_t>(count);
  if (n == 0) return;

  // One item serves the whole call, so a single tile that needs filtering turns smoothing on for
  // all of them.
  Graphics::Item item;
  item.texture = image_;
  item.smooth = smooth;
  if (flags & TILE_BLEND_ADD) item.blend = BlendMode::ADD;
  else if (flags & TILE_BLEND_MULTIPLY) item.blend = BlendMode::MULTIPLY;
  else if (flags & TILE_BLEND_SCREEN) item.blend = BlendMode::SCREEN;
  item.vertices.reserve(n * 4);
  item.indices.reserve(n * 6);
  const double iw = 1.0 / image_->width(), ih = 1.0 / image_->height();
  const int tileCount = static_cast<int>(tiles_.size());

  for (size_t t = 0; t < n; ++t) {
    const double* r = data + t * stride;
    double x = r[0], y = r[1];
    double idd = r[2];
    // Skips NaN and unknown indices before the cast.
    if (!(idd >= 0) || idd >= tileCount) continue;
    const Tile& tile = tiles_[static_cast<int>(idd)];
    // `k` steps through the optional values in fixed order: scale, rotation, matrix, RGB, alpha.
    size_t k = 3;
    double a = 1, b = 0, c = 0, d = 1;
    if (hasScale) { a = d = r[k++]; }
    if (hasRot) {
      double th = r[k++];
      // Text tiles carry a rotation of 0: skip the trigonometry for them.
      double cs = th == 0 ? 1 : std::cos(th), sn = th == 0 ? 0 : std::sin(th);
      double s = a;
      // Scale 2 with a quarter turn gives about a = 0, b = 2, c = -2, d = 0.
      a = cs * s; b = sn * s; c = -sn * s; d = cs * s;
    }
    if (trans2x2) { a = r[k]; b = r[k + 1]; c = r[k + 2]; d = r[k + 3]; k += 4; }
    // A tile drawn at a scale that is not whole is filtered, like a picture (see WholeScale.h).
    if (!item.smooth && (hasScale || hasRot || trans2x2) && !isWholeScale(a, b, c, d)) item.smooth = true;
    uint8_t cr = 255, cg = 255, cb = 255, ca = 255;
    if (hasRgb) { cr = unit8(r[k]); cg = unit8(r[k + 1]); cb = unit8(r[k + 2]); k += 3; }
    if (hasAlpha) ca = unit8(r[k]);

    const Rectangle& rc = tile.rect;
    // Puts the tile's centre at the origin, so it turns about that point and the point lands on x,
    // y. Width 32 with centre 16 spans -16 to 16.
    double x0 = -tile.center.x, y0 = -tile.center.y, x1 = x0 + rc.width, y1 = y0 + rc.height;
    float u0 = float(rc.x * iw), v0 = float(rc.y * ih), u1 = float((rc.x + rc.width) * iw),
          v1 = float((rc.y + rc.height) * ih);
    // Taken from the vertex count, not from `t`, since skipped records add no vertices.
    uint32_t base = static_cast<uint32_t>(item.vertices.size());
    auto put = [&](double px, double py, float u, float v) {
      item.vertices.push_back(
          {float(x + a * px + c * py), float(y + b * px + d * py), u, v, cr, cg, cb, ca});
    };
    put(x0, y0, u0, v0);
    put(x1, y0, u1, v0);
    put(x1, y1, u1, v1);
    put(x0, y1, u0, v1);
    item.indices.insert(item.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }
  graphics.addItem(std::move(item));
}

}  // namespace platform
