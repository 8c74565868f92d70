/*
 * Each start runs openShape, sets the kind's value to its begin value and ends with showShape,
 * which tweens the transition object itself. From then on the tween writes the value through
 * setTweenProperty, and draw rebuilds the shape from whatever the value is at that moment. The
 * names in each property list must match the strings in that kind's getTweenProperty and
 * setTweenProperty, because unknown names read as 0 and are ignored on writing. The rectangle and
 * circle keep whole pixels, while bubbles and blinds keep fractions.
 */
#include "orlinth/graphics/transitions/ShapeTransitions.h"

#include <cmath>

#include "orlinth/Engine.h"
#include "runtime/Random.h"
#include "runtime/Trace.h"

namespace orlinth {

namespace {

void fillScreen(platform::Graphics& g, uint32_t color, double w, double h) {
  // Only the low 24 bits reach the fill, so DEFAULT_COLOR 0xFF000000 is passed as 0x000000.
  g.beginFill(color & 0xFFFFFFu);
  g.drawRect(0, 0, w, h);
  g.endFill();
}

// Traced at the caller's position (the kind's constructor).
bool validDirection(const std::string& direction, std::source_location where = std::source_location::current()) {
  // The match is exact, so "through" is refused here as well.
  if (direction == Transition::IN || direction == Transition::OUT) return true;
  rt::trace("Invalid transition direction: " + direction, where);
  return false;
}

}  // namespace

// ---- the frame the four share ----

void ShapeTransition::cleanup() {
  // The shape is null afterwards, so a later draw returns at once until the next start makes a new
  // one.
  stopTweens();
  removeFromLayer(shape());
}

void ShapeTransition::openShape(double width, double height) {
  active = true;
  // A tween left from an earlier start would keep writing the same value and would call stop()
  // before the new run is over.
  stopTweens();
  // This is a reference to the kind's own member, so the assignment below replaces the field that
  // draw reads.
  std::shared_ptr<platform::Shape>& sh = shape();
  removeFromLayer(sh);
  sh = platform::Shape::create();
  // For "out" the new shape stays empty, which leaves the scene visible until the first draw.
  if (direction == IN) fillScreen(sh->graphics(), color, width, height);
}

void ShapeTransition::showShape(const platform::tween::PropertyList& to) {
  addToLayer(shape());
  tweenTo(this, to);
}

void ShapeTransition::drawSceneInside(const std::shared_ptr<platform::BitmapData>& scene,
                                      const std::function<void(platform::Graphics&)>& window) {
  if (!shape()) return;
  auto& g = shape()->graphics();
  const platform::Rectangle r = screenRect();
  // The order matters: the colour covers the whole screen first, then the window is painted over
  // it with the scene. The snapshot is taken again on each draw, so the scene keeps moving inside
  // the window.
  g.clear();
  fillScreen(g, color, r.width, r.height);
  snapshotScene(*scene);
  g.beginBitmapFill(scene);
  window(g);
  g.endFill();
}

// ---- rectangle ----

RectangleTransition::RectangleTransition(const std::string& direction, double duration, uint32_t color)
    : Registered(duration, color) {
  this->direction = direction;
  if (!validDirection(direction)) {
    // Begin and end sizes all stay 0, and the transition counts as complete without being started.
    complete = true;
    return;
  }
  const platform::Rectangle r = screenRect();
  const int w = static_cast<int>(r.width), h = static_cast<int>(r.height);
  // On a 640x480 screen "in" goes from 0x0 to 640x480 and "out" from 640x480 to 0x0. The sizes are
  // fixed here, and start reuses them.
  if (direction == IN) {
    endWidth = w;
    endHeight = h;
  } else {
    beginWidth = w;
    beginHeight = h;
  }
}

void RectangleTransition::start() {
  const platform::Rectangle r = screenRect();
  openShape(r.width, r.height);
  width = beginWidth;
  height = beginHeight;
  rectangleImg = screenBitmap();
  showShape({{"width", endWidth}, {"height", endHeight}});
}

void RectangleTransition::draw(platform::Graphics*) {
  const platform::Rectangle r = screenRect();
  drawSceneInside(rectangleImg, [this, &r](platform::Graphics& g) {
    // Half the remaining space goes on each side: a width of 320 on a 640 screen starts at x =
    // 160. Capturing r by reference works because drawSceneInside calls the window before it
    // returns.
    g.drawRect((r.width - width) * 0.5, (r.height - height) * 0.5, width, height);
  });
}

double RectangleTransition::getTweenProperty(std::string_view name) {
  if (name == "width") return width;
  if (name == "height") return height;
  return 0;
}

void RectangleTransition::setTweenProperty(std::string_view name, double value) {
  // The cast drops the fraction, so 99.9 is stored as 99.
  if (name == "width") width = static_cast<int>(value);
  else if (name == "height") height = static_cast<int>(value);
}

// ---- circle ----

CircleTransition::CircleTransition(const std::string& direction, double duration, uint32_t color)
    : Registered(duration, color) {
  this->direction = direction;
  const double hx = Engine::screenWidthHalf * Engine::SCALE, hy = Engine::screenHeightHalf * Engine::SCALE;
  // Half the screen's diagonal, rounded up, is the smallest whole radius that reaches the corners:
  // half sizes of 320 and 240 give 400.
  const int full = static_cast<int>(std::ceil(std::sqrt(hx * hx + hy * hy)));
  if (direction == IN) endRadius = full;
  else if (direction == OUT) beginRadius = full;
}

void CircleTransition::start() {
  const platform::Rectangle r = screenRect();
  openShape(r.width, r.height);
  circleImg = screenBitmap();
  radius = beginRadius;
  showShape({{"radius", endRadius}});
}

void CircleTransition::draw(platform::Graphics*) {
  drawSceneInside(circleImg, [this](platform::Graphics& g) {
    g.drawCircle(Engine::screenWidthHalf * Engine::SCALE, Engine::screenHeightHalf * Engine::SCALE, radius);
  });
}

double CircleTransition::getTweenProperty(std::string_view name) { return name == "radius" ? radius : 0; }

void CircleTransition::setTweenProperty(std::string_view name, double value) {
  if (name == "radius") radius = static_cast<int>(value);
}

// ---- bubbles ----

BubblesTransition::BubblesTransition(const std::string& direction, double duration, int numBubbles, uint32_t color)
    : Registered(duration, color), numBubbles(numBubbles) {
  this->direction = direction;
}

void BubblesTransition::start() {
  const platform::Rectangle r = screenRect();
  screenWidth = static_cast<int>(r.width);
  screenHeight = static_cast<int>(r.height);
  openShape(screenWidth, screenHeight);
  drawBitmap = platform::BitmapData::create(std::max(1, screenWidth), std::max(1, screenHeight));

  bubblePositions.clear();
  beginRadius = 0;
  endRadius = 0;
  const double aspect = screenHeight > 0 ? double(screenWidth) / screenHeight : 0;
  // Picks nearly square cells for about numBubbles bubbles. With 800x480 and 50, the aspect is
  // 1.667, sqrt(50 / 1.667) = 5.48 gives 5 rows and 1.667 * 5 = 8.33 gives 8 columns, so 40
  // bubbles are placed.
  const int rows = aspect > 0 && numBubbles > 0 ? static_cast<int>(std::sqrt(numBubbles / aspect)) : 0;
  const int columns = static_cast<int>(aspect * rows);
  // A grid with no rows or columns places no bubble (its cell size would not be a number).
  if (rows > 0 && columns > 0) {
    const double cell = double(screenHeight) / rows;
    // The cell height fills the screen exactly, but the columns may fall short. In the 800x480
    // example cells of 96 span 768, the overflow is -32, and x0 = 16 centres the grid.
    const int xOverflow = static_cast<int>(columns * cell - screenWidth);
    const int yOverflow = static_cast<int>(rows * cell - screenHeight);
    const double x0 = -xOverflow * 0.5, y0 = -yOverflow * 0.5;
    double y = y0;
    for (int row = 0; row < rows; ++row) {
      double x = x0;
      for (int col = 0; col < columns; ++col) {
        // Each axis is shifted separately by whole pixels, to the right and down from the cell's
        // corner: a random 0.5 with a cell of 96 gives floor(48.5) = 48.
        const double jx = std::floor(rt::randomFloat() * (cell + 1));
        const double jy = std::floor(rt::randomFloat() * (cell + 1));
        bubblePositions.push_back({x + jx, y + jy});
        x += cell;
      }
      y += cell;
    }
    // The cell's diagonal, rounded up (136 for a cell of 96), lets a bubble cover its own cell
    // wherever in it the jitter put the centre.
    endRadius = std::ceil(std::sqrt(2 * cell * cell));
  }
  radius = beginRadius;
  showShape({{"radius", endRadius}});
}

void BubblesTransition::draw(platform::Graphics*) {
  if (!rect) return;
  auto& g = rect->graphics();
  g.clear();
  if (direction == IN) {
    snapshotScene(*drawBitmap);
    fillScreen(g, color, screenWidth, screenHeight);
    for (const auto& p : bubblePositions) {
      // Each bubble has a fill of its own, so overlapping circles are not joined into one path.
      g.beginBitmapFill(drawBitmap);
      g.drawCircle(p.x, p.y, radius);
      g.endFill();
    }
  } else if (direction == OUT) {
    for (const auto& p : bubblePositions) {
      g.beginFill(color & 0xFFFFFFu);
      g.drawCircle(p.x, p.y, radius);
      g.endFill();
    }
  }
}

double BubblesTransition::getTweenProperty(std::string_view name) { return name == "radius" ? radius : 0; }

void BubblesTransition::setTweenProperty(std::string_view name, double value) {
  if (name == "radius") radius = value;
}

// ---- blinds ----

BlindsTransition::BlindsTransition(const std::string& direction, double duration, int numBlinds, uint32_t color)
    : Registered(duration, color), numBlinds(numBlinds) {
  this->direction = direction;
  if (!validDirection(direction)) {
    complete = true;
    return;
  }
  // The guard avoids dividing by zero. A 640 screen with 10 blinds has strips of 64, so "in"
  // shrinks from 64 to 0 and "out" grows from 0 to 64.
  const double strip = numBlinds != 0 ? screenRect().width / numBlinds : 0;
  if (direction == IN) beginBlindWidth = strip;
  else endBlindWidth = strip;
}

void BlindsTransition::start() {
  const platform::Rectangle r = screenRect();
  openShape(r.width, r.height);
  blindRect = platform::Rectangle(0, 0, beginBlindWidth, r.height);
  blindWidth = beginBlindWidth;
  showShape({{"blindWidth", endBlindWidth}});
}

void BlindsTransition::draw(platform::Graphics*) {
  if (!rect) return;
  auto& g = rect->graphics();
  const platform::Rectangle r = screenRect();
  const double strip = numBlinds > 0 ? r.width / numBlinds : 0;
  g.clear();
  g.beginFill(color & 0xFFFFFFu);
  // For "in" the right edge stays on the strip's end: a strip of 64 with a blind of 16 starts at
  // 48.
  blindRect.x = direction == IN ? strip - blindWidth : 0;
  blindRect.width = blindWidth;
  for (int i = 0; i < numBlinds; ++i) {
    g.drawRect(blindRect.x, blindRect.y, blindRect.width, blindRect.height);
    // The step is the full strip, not the blind's current width, which keeps the blinds evenly
    // spaced.
    blindRect.x += strip;
  }
  g.endFill();
}

double BlindsTransition::getTweenProperty(std::string_view name) { return name == "blindWidth" ? blindWidth : 0; }

void BlindsTransition::setTweenProperty(std::string_view name, double value) {
  if (name == "blindWidth") blindWidth = value;
}

}  // namespace orlinth
