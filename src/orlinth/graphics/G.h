#pragma once
// G: the drawing context handed to drawing listeners. It holds where they draw (the graphics and the canvas the
// engine aims it at before each group of listeners), the origin and scale, the pen (alpha, fill and stroke colour,
// stroke size, font), the polygon in progress and reused scratch buffers. Coordinates passed in are scene pixels
// from the origin; the context multiplies them by its scale. The default font is its own; the rest is borrowed.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "orlinth/models/Font.h"
#include "platform/display/BlendMode.h"
#include "platform/display/Graphics.h"
#include "platform/display/Sprite.h"
#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"
#include "runtime/Registry.h"

namespace orlinth {

class Actor;

class G : public rt::Registered<G> {
public:
  static constexpr const char* CLASS_NAME = "com.orlinth.graphics.G";

  // Scale Engine::SCALE, alpha 1, origin 0, no stroke or fill; the default font is current.
  G();

  // Pen: stroke 0, fill and stroke colour 0, alpha 1, the default font; origin and scale stay.
  void resetGraphicsSettings();
  // Null changes nothing.
  void setFont(const FontPtr& f) {
    if (f) font = f;
  }
  void resetFont() { font = defaultFont; }
  int32_t toARGB(uint32_t rgb, int a) const { return static_cast<int32_t>(static_cast<uint32_t>(a) * 0x1000000u + rgb); }

  // Origin.
  void translate(double dx, double dy) {
    x += dx * scaleX;
    y += dy * scaleY;
  }
  void translateToScreen();
  void translateToActor(Actor* a);
  void moveTo(double px, double py);
  // The actor origin of a: its top-left in target pixels (the smoothed position while smooth motion is on).
  platform::Point actorOrigin(const Actor& a) const;

  // Shapes; the origin is the same after each call.
  void startGraphics();
  void endGraphics();
  virtual void drawString(std::string_view text, double sx, double sy);
  virtual void drawLine(double x1, double y1, double x2, double y2);
  // A square of Engine::SCALE pixels, never outlined.
  void fillPixel(double px, double py);
  void drawRect(double rx, double ry, double w, double h);
  virtual void fillRect(double rx, double ry, double w, double h);
  // The corner size r is not scaled.
  void drawRoundRect(double rx, double ry, double w, double h, double r);
  virtual void fillRoundRect(double rx, double ry, double w, double h, double r);
  void drawCircle(double cx, double cy, double r);
  void fillCircle(double cx, double cy, double r);
  void beginFillPolygon();
  void endDrawingPolygon();
  void beginDrawPolygon();
  void addPointToPolygon(double px, double py);
  // Top-left at (ix, iy), turned by angle radians about that corner, into the canvas.
  void drawImage(const platform::BitmapDataPtr& image, double ix, double iy, double angle = 0);

  // Relative mode: drawing relative to an actor that is not on the HUD gets the camera offset.
  bool relative() const;

  platform::Graphics* graphics = nullptr;  // borrowed from the layer being drawn on
  std::shared_ptr<platform::Sprite> canvas;
  double x = 0, y = 0;  // origin, already multiplied by scaleX, scaleY
  double scaleX = 1, scaleY = 1;
  double alpha = 1;
  platform::BlendMode blendMode = platform::BlendMode::NORMAL;  // kept for scripts; not applied
  int strokeSize = 0;
  uint32_t fillColor = 0;
  uint32_t strokeColor = 0;
  FontPtr defaultFont;
  FontPtr font;
  platform::Rectangle rect;
  platform::Point point, point2;
  std::vector<double> data{0, 0, 0};
  bool drawPoly = false;
  int pointCounter = 0;
  double firstX = 0, firstY = 0;
  bool drawActor = false;
  Actor* actor = nullptr;  // the actor being drawn, during actor drawing only
  std::vector<double> drawData;

private:
  void penLineStyle();
  void emptyLineStyle() { graphics->lineStyle(); }
  // Around every shape: the camera offset on (relative mode) and the pen's line style.
  template <class F>
  void bracket(F&& draw, bool outline = true);
};

using GPtr = std::shared_ptr<G>;

}  // namespace orlinth
