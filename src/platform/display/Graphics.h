#pragma once
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "platform/display/BlendMode.h"
#include "platform/geom/Matrix.h"
#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"

namespace platform {

class BitmapData;
class Tilesheet;

enum class GradientType { LINEAR, RADIAL };
enum class SpreadMethod { PAD, REFLECT, REPEAT };

// The vector drawing of a sprite or shape: fills, lines and tiles, kept as triangles in the owner's
// coordinates, ready for the renderer. Fills of one path use the even-odd rule (concave paths and holes work).
class Graphics {
public:
  // One vertex in the owner's coordinates: position, texture coordinates (0..1) and a colour multiplier
  // (red, green, blue, alpha, 0..255 each, straight alpha).
  struct Vertex {
    float x, y, u, v;
    uint8_t r, g, b, a;
  };
  // A run of triangles drawn with one texture and one blend.
  struct Item {
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;  // triangles, into `vertices`
    // The texture; null for solid colour.
    std::shared_ptr<BitmapData> texture;
    bool smooth = false;
    bool repeat = false;
    BlendMode blend = BlendMode::NORMAL;
    Rectangle bounds;
  };

  Graphics() = default;

  void clear();
  // No thickness (NaN): no line. Thickness 0 draws the thinnest line (one pixel).
  void lineStyle(double thickness = std::numeric_limits<double>::quiet_NaN(), uint32_t color = 0,
                 double alpha = 1.0);
  void beginFill(uint32_t color, double alpha = 1.0);
  // The bitmap is laid from the owner's origin (through the matrix), repeated or with its edges stretched.
  void beginBitmapFill(std::shared_ptr<BitmapData> bitmap, std::optional<Matrix> matrix = std::nullopt,
                       bool repeat = true, bool smooth = false);
  // Colour stops (0xRRGGBB), alphas (0..1) and ratios (0..255) along the gradient box given by the matrix
  // (Matrix::createGradientBox). Radial gradients are drawn as linear ones.
  void beginGradientFill(GradientType type, const std::vector<uint32_t>& colors, const std::vector<double>& alphas,
                         const std::vector<double>& ratios, std::optional<Matrix> matrix = std::nullopt,
                         SpreadMethod spread = SpreadMethod::PAD);
  void endFill();

  void moveTo(double x, double y);
  void lineTo(double x, double y);
  void curveTo(double controlX, double controlY, double anchorX, double anchorY);
  void drawRect(double x, double y, double width, double height);
  // ellipseWidth and ellipseHeight are the sizes of the corner ellipse (height defaults to the width).
  void drawRoundRect(double x, double y, double width, double height, double ellipseWidth,
                     double ellipseHeight = std::numeric_limits<double>::quiet_NaN());
  void drawCircle(double x, double y, double radius);
  void drawEllipse(double x, double y, double width, double height);

  // Appends already built tiles (used by Tilesheet::drawTiles).
  void addItem(Item item);

  const std::vector<Item>& items() const { return items_; }
  // Extent of everything drawn so far, in the owner's coordinates.
  Rectangle bounds() const;
  bool hitTest(const Point& local) const;
  // Grows on every change, so that caches can tell.
  uint64_t version() const { return version_; }

private:
  enum class FillKind { None, Solid, Bitmap, Gradient };
  struct Fill {
    FillKind kind = FillKind::None;
    uint32_t color = 0;
    double alpha = 1;
    std::shared_ptr<BitmapData> bitmap;
    Matrix matrix;  // fill space to owner space
    bool repeat = true;
    bool smooth = false;
  };
  struct Line {
    bool on = false;
    double thickness = 1;
    uint32_t color = 0;
    double alpha = 1;
  };

  void flushFill();
  void strokeSegment(Point a, Point b);
  void addCircleFan(Point c, double radius, const Line& line, std::vector<Item>& out);
  void addClosedPath(const std::vector<Point>& pts);
  void pushItem(Item&& item, std::vector<Item>& out);

  std::vector<Item> items_;
  std::vector<Item> pendingStrokes_;  // strokes drawn while a fill is open; they go over the fill
  std::vector<std::vector<Point>> subpaths_;
  Point pen_;
  bool penMoved_ = false;
  Fill fill_;
  Line line_;
  uint64_t version_ = 0;
};

}  // namespace platform
