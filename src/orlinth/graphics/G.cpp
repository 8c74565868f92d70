/*
 * Turns drawing calls in scene units into calls on the borrowed graphics and canvas. Arguments are
 * multiplied by the scale and added to the origin, which the translate methods and moveTo set.
 * Most shapes run inside bracket, which adds the camera offset in relative mode, sets the line
 * style and undoes both. A polygon spreads the same steps over a begin call, its points and an end
 * call, while text and images add the camera to local or scratch values. The registration at the
 * end exposes the context by name.
 */
#include "orlinth/graphics/G.h"

#include <cmath>

#include "orlinth/Engine.h"
#include "orlinth/models/Actor.h"
#include "platform/display/Tilesheet.h"
#include "orlinth/EngineSettings.h"

namespace orlinth {

G::G() : scaleX(Engine::SCALE), scaleY(Engine::SCALE) {
  defaultFont = std::make_shared<Font>(-1, 0, std::string(), true);
  font = defaultFont;
}

void G::resetGraphicsSettings() {
  strokeSize = 0;
  fillColor = 0;
  alpha = 1;
  strokeColor = 0;
  font = defaultFont;
}

void G::translateToScreen() {
  drawActor = false;
  actor = nullptr;
  x = y = 0;
}

// With smooth motion the origin is the drawn position less half the cached size, rounded down (33
// gives 16), and less the current offset. Otherwise it is colX and colY, scaled.
platform::Point G::actorOrigin(const Actor& a) const {
  if (a.smoothMove)
    return {(a.drawX - static_cast<int>(std::floor(0.5 * a.cacheWidth)) - a.currOffsetX) * scaleX,
            (a.drawY - static_cast<int>(std::floor(0.5 * a.cacheHeight)) - a.currOffsetY) * scaleY};
  return {a.colX * scaleX, a.colY * scaleY};
}

// A null actor still turns actor drawing on but leaves the origin where it was; moveTo and
// relative treat that as a case of its own.
void G::translateToActor(Actor* a) {
  drawActor = true;
  actor = a;
  if (a) {
    const platform::Point o = actorOrigin(*a);
    x = o.x;
    y = o.y;
  }
}

// With an actor the base is computed afresh, so repeated calls do not add up. In actor drawing
// with a null actor the current origin is the base, so they do: at scale 2 from x 10, moveTo(5, 0)
// gives 20, then 30. In screen drawing the base is 0.
void G::moveTo(double px, double py) {
  double bx = 0, by = 0;
  if (drawActor && !actor) {
    bx = x;
    by = y;
  } else if (drawActor) {
    const platform::Point o = actorOrigin(*actor);
    bx = o.x;
    by = o.y;
  }
  x = px * scaleX + bx;
  y = py * scaleY + by;
}

// A null actor counts as not on the HUD, so it gets the camera offset too.
bool G::relative() const { return drawActor && (!actor || !actor->isHUD); }

void G::penLineStyle() {
  if (strokeSize != 0)
    graphics->lineStyle(strokeSize, strokeColor, alpha);
  else
    graphics->lineStyle();
}

// Leaves the camera offset in the origin until endGraphics takes it off. That call tests
// relative() again and reads the camera again, so neither the actor state nor the camera may
// change in between.
void G::startGraphics() {
  if (relative()) {
    x += Engine::cameraX;
    y += Engine::cameraY;
  }
  if (graphics) penLineStyle();
}

void G::endGraphics() {
  if (relative()) {
    x -= Engine::cameraX;
    y -= Engine::cameraY;
  }
  if (graphics) emptyLineStyle();
}

template <class F>
void G::bracket(F&& draw, bool outline) {
  if (!graphics) return;
  // Remembered so that the offset is taken off exactly when it was added, whatever the draw step
  // does to the actor state.
  const bool rel = relative();
  if (rel) {
    x += Engine::cameraX;
    y += Engine::cameraY;
  }
  if (outline)
    penLineStyle();
  else
    emptyLineStyle();
  // The callbacks read x and y when they run, so they see the origin with the camera offset
  // already in it.
  draw();
  if (rel) {
    x -= Engine::cameraX;
    y -= Engine::cameraY;
  }
  emptyLineStyle();
}

void G::drawLine(double x1, double y1, double x2, double y2) {
  x1 *= scaleX, x2 *= scaleX, y1 *= scaleY, y2 *= scaleY;
  bracket([&] {
    graphics->moveTo(x + x1, y + y1);
    graphics->lineTo(x + x2, y + y2);
  });
}

void G::fillPixel(double px, double py) {
  // Uses Engine::SCALE rather than the context's own scale, and cuts to whole pixels: at scale 2,
  // 1.3 becomes 2 and the side is 2.
  const int ix = static_cast<int>(px * Engine::SCALE), iy = static_cast<int>(py * Engine::SCALE);
  const int s = static_cast<int>(Engine::SCALE);
  bracket(
      [&] {
        graphics->beginFill(fillColor, alpha);
        graphics->drawRect(x + ix, y + iy, s, s);
        graphics->endFill();
      },
      false);
}

void G::drawRect(double rx, double ry, double w, double h) {
  rx *= scaleX, w *= scaleX, ry *= scaleY, h *= scaleY;
  bracket([&] { graphics->drawRect(x + rx, y + ry, w, h); });
}

void G::fillRect(double rx, double ry, double w, double h) {
  rx *= scaleX, w *= scaleX, ry *= scaleY, h *= scaleY;
  // The outline argument is left at true, so a nonzero stroke size also draws a border around the
  // fill.
  bracket([&] {
    graphics->beginFill(fillColor, alpha);
    graphics->drawRect(x + rx, y + ry, w, h);
    graphics->endFill();
  });
}

void G::drawRoundRect(double rx, double ry, double w, double h, double r) {
  rx *= scaleX, w *= scaleX, ry *= scaleY, h *= scaleY;
  bracket([&] { graphics->drawRoundRect(x + rx, y + ry, w, h, r, r); });
}

void G::fillRoundRect(double rx, double ry, double w, double h, double r) {
  rx *= scaleX, w *= scaleX, ry *= scaleY, h *= scaleY;
  bracket([&] {
    graphics->beginFill(fillColor, alpha);
    graphics->drawRoundRect(x + rx, y + ry, w, h, r, r);
    graphics->endFill();
  });
}

void G::drawCircle(double cx, double cy, double r) {
  // The radius follows scaleX alone, so the shape stays a circle even if the two scales differ.
  cx *= scaleX, r *= scaleX, cy *= scaleY;
  bracket([&] { graphics->drawCircle(x + cx, y + cy, r); });
}

void G::fillCircle(double cx, double cy, double r) {
  cx *= scaleX, r *= scaleX, cy *= scaleY;
  bracket([&] {
    graphics->beginFill(fillColor, alpha);
    graphics->drawCircle(x + cx, y + cy, r);
    graphics->endFill();
  });
}

void G::beginFillPolygon() {
  beginDrawPolygon();
  // Must follow beginDrawPolygon, which sets the flag to true. The fill itself begins at the first
  // point.
  drawPoly = false;
}

// The camera offset stays in the origin until endDrawingPolygon, so each begin needs its end, with
// no change of actor state or camera between them.
void G::beginDrawPolygon() {
  drawPoly = true;
  if (relative()) {
    x += Engine::cameraX;
    y += Engine::cameraY;
  }
  if (graphics) {
    penLineStyle();
    graphics->moveTo(x, y);
  }
  pointCounter = 0;
}

void G::addPointToPolygon(double px, double py) {
  const double sx = px * scaleX, sy = py * scaleY;
  if (!graphics) return;
  // The first point is kept, scaled but without the origin, so that the end call can close the
  // shape. The fill takes the colour and alpha current at this moment.
  if (pointCounter == 0) {
    firstX = sx;
    firstY = sy;
    graphics->moveTo(x + sx, y + sy);
    if (!drawPoly) graphics->beginFill(fillColor, alpha);
  }
  ++pointCounter;
  graphics->lineTo(x + sx, y + sy);
}

void G::endDrawingPolygon() {
  if (graphics && pointCounter >= 2) {
    graphics->lineTo(x + firstX, y + firstY);
    if (!drawPoly) graphics->endFill();
  }
  // Done even without graphics, because beginDrawPolygon adds the offset in that case too.
  if (relative()) {
    x -= Engine::cameraX;
    y -= Engine::cameraY;
  }
  if (graphics) emptyLineStyle();
}

void G::drawString(std::string_view text, double sx, double sy) {
  if (!font) font = defaultFont;
  if (!font || !font->font || !graphics) return;
  // The camera goes into local values, so the origin is untouched. The text position is then cut
  // to whole pixels.
  double px = sx * scaleX + x, py = sy * scaleY + y;
  if (relative()) {
    px += Engine::cameraX;
    py += Engine::cameraY;
  }
  drawData.clear();
  font->font->render(drawData, text, 0, alpha, static_cast<int>(px), static_cast<int>(py), font->letterSpacing,
                     font->fontScale, false);
  font->font->drawText(*graphics, drawData);
}

void G::drawImage(const platform::BitmapDataPtr& image, double ix, double iy, double angle) {
  if (!image || !canvas) return;
  const double dx = ix * scaleX, dy = iy * scaleY;
  rect = platform::Rectangle(0, 0, image->width(), image->height());
  point.setTo(dx + x, dy + y);
  if (relative()) point.offset(Engine::cameraX, Engine::cameraY);
  platform::Tilesheet sheet(image);
  sheet.addTileRect(rect, point2);
  // The buffer is reused between calls and holds x, y, tile number 0, then the angle if there is
  // one, then alpha. The flags and the length must match that layout, since the buffer may be
  // longer than the part in use.
  if (data.size() < 5) data.resize(5);
  data[0] = point.x;
  data[1] = point.y;
  data[2] = 0;
  int flags;
  size_t length;
  if (angle != 0) {  // NaN counts as turned
    data[3] = angle;
    data[4] = alpha;
    flags = platform::Tilesheet::TILE_ROTATION | platform::Tilesheet::TILE_ALPHA;
    length = 5;
  } else {
    data[3] = alpha;
    flags = platform::Tilesheet::TILE_ALPHA;
    length = 4;
  }
  sheet.drawTiles(canvas->graphics(), data.data(), length, EngineSettings::current.antialias, flags, 1);
}

RT_REGISTER {
  rt::ClassBuilder<G>(G::CLASS_NAME)
      .field("x", &G::x)
      .field("y", &G::y)
      .field("scaleX", &G::scaleX)
      .field("scaleY", &G::scaleY)
      .field("alpha", &G::alpha)
      .field("strokeSize", &G::strokeSize)
      .field("drawPoly", &G::drawPoly)
      .field("pointCounter", &G::pointCounter)
      .field("firstX", &G::firstX)
      .field("firstY", &G::firstY)
      .field("drawActor", &G::drawActor)
      .field("font", &G::font)
      .field("defaultFont", &G::defaultFont)
      .method("resetGraphicsSettings", &G::resetGraphicsSettings)
      .method("resetFont", &G::resetFont)
      .method("translate", &G::translate)
      .method("translateToScreen", &G::translateToScreen)
      .method("moveTo", &G::moveTo)
      .method("startGraphics", &G::startGraphics)
      .method("endGraphics", &G::endGraphics)
      .method("drawLine", &G::drawLine)
      .method("fillPixel", &G::fillPixel)
      .method("drawRect", &G::drawRect)
      .method("fillRect", &G::fillRect)
      .method("drawRoundRect", &G::drawRoundRect)
      .method("fillRoundRect", &G::fillRoundRect)
      .method("drawCircle", &G::drawCircle)
      .method("fillCircle", &G::fillCircle)
      .method("beginFillPolygon", &G::beginFillPolygon)
      .method("endDrawingPolygon", &G::endDrawingPolygon)
      .method("beginDrawPolygon", &G::beginDrawPolygon)
      .method("addPointToPolygon", &G::addPointToPolygon)
      .rawMethod("setFont", [](G& g, rt::Args a) {
        if (!a.empty()) g.setFont(a[0].as<Font>());
        return rt::Value();
      })
      .rawMethod("drawString", [](G& g, rt::Args a) {
        // Missing arguments become an empty text and position 0.
        g.drawString(a.size() > 0 ? a[0].toString() : std::string(), a.size() > 1 ? a[1].toFloat() : 0,
                     a.size() > 2 ? a[2].toFloat() : 0);
        return rt::Value();
      })
      .rawMethod("drawImage", [](G& g, rt::Args a) {
        auto image = a.empty() ? nullptr : rt::Conv<platform::BitmapDataPtr>::from(a[0]);
        g.drawImage(image, a.size() > 1 ? a[1].toFloat() : 0, a.size() > 2 ? a[2].toFloat() : 0,
                    a.size() > 3 && !a[3].isNull() ? a[3].toFloat() : 0);
        return rt::Value();
      })
      .rawMethod("translateToActor", [](G& g, rt::Args a) {
        // Unlike the C++ method, a null or missing actor changes nothing here. The context keeps a
        // plain pointer and does not keep the actor alive.
        if (!a.empty())
          if (auto actor = a[0].as<Actor>()) g.translateToActor(actor.get());
        return rt::Value();
      })
      .rawMethod("toARGB", [](G& g, rt::Args a) {
        // Alpha goes into the top byte: 0xFF0000 with 255 gives 0xFFFF0000, which is -65536 as a
        // signed value.
        return rt::Value(g.toARGB(static_cast<uint32_t>(a.size() > 0 ? a[0].toInt() : 0), a.size() > 1 ? a[1].toInt() : 0));
      });
}

}  // namespace orlinth
