/*
 * Changes scenes through pictures redrawn on a screen-sized shape. The slide freezes one picture
 * at start, then captures the scene again on each draw and composes the two at moving offsets; the
 * pixelize effect samples the scene once per block while the block size changes. The tweens target
 * the transitions themselves through getTweenProperty and setTweenProperty, and draw turns the
 * current values into a picture. Both draws need the shape that start makes and return early
 * without it.
 */
#include "orlinth/graphics/transitions/MotionTransitions.h"

#include <cmath>

#include "runtime/Trace.h"

namespace orlinth {

// ---- slide ----

SlideTransition::SlideTransition(std::shared_ptr<platform::DisplayObjectContainer> sceneSpr,
                                 std::shared_ptr<platform::Shape> sceneCol, double duration,
                                 const std::string& direction)
    : Registered(duration), sceneSpr(std::move(sceneSpr)), sceneCol(std::move(sceneCol)) {
  const platform::Rectangle s = screenRect();
  if (direction == SLIDE_UP) {
    // The new picture starts one screen away and the old one ends one screen away on the opposite
    // side. With a height of 480, new runs from -480 to 0 while old runs from 0 to 480, so they
    // stay edge to edge throughout.
    newSceneMatrix.ty = -s.height;
    ty = s.height;
  } else if (direction == SLIDE_DOWN) {
    newSceneMatrix.ty = s.height;
    ty = -s.height;
  } else if (direction == SLIDE_LEFT) {
    newSceneMatrix.tx = -s.width;
    tx = s.width;
  } else if (direction == SLIDE_RIGHT) {
    newSceneMatrix.tx = s.width;
    tx = -s.width;
  } else {
    rt::trace("Invalid slide direction: " + direction);
    complete = true;
  }
}

// The tween's target is this object, so it has to stop before the matrices it writes are
// destroyed.
SlideTransition::~SlideTransition() { stopTweens(); }

void SlideTransition::snapshot(platform::BitmapData& into) const {
  // Drawn first so that the scene lies over it; either source may be null and is then skipped.
  if (sceneCol) into.draw(*sceneCol);
  if (sceneSpr) into.draw(*sceneSpr);
}

void SlideTransition::start() {
  active = true;
  stopTweens();
  removeFromLayer(rect);
  oldBitmap = screenBitmap();
  snapshot(*oldBitmap);
  newBitmap = screenBitmap();
  drawBitmap = screenBitmap();
  const platform::Rectangle s = screenRect();
  rect = platform::Shape::create();
  rect->graphics().beginBitmapFill(oldBitmap);
  rect->graphics().drawRect(s.x, s.y, s.width, s.height);
  rect->graphics().endFill();
  addToLayer(rect);
  tweenTo(this, {{"oldTx", tx}, {"oldTy", ty}, {"newTx", 0}, {"newTy", 0}});
}

void SlideTransition::draw(platform::Graphics*) {
  if (!rect) return;
  auto& g = rect->graphics();
  // Without this, the fills of earlier frames would pile up in the shape.
  g.clear();
  snapshot(*newBitmap);
  drawBitmap->draw(*newBitmap, newSceneMatrix);
  drawBitmap->draw(*oldBitmap, oldSceneMatrix);
  const platform::Rectangle s = screenRect();
  g.beginBitmapFill(drawBitmap);
  g.drawRect(s.x, s.y, s.width, s.height);
  g.endFill();
}

void SlideTransition::cleanup() {
  stopTweens();
  sceneSpr.reset();
  removeFromLayer(rect);
}

double SlideTransition::getTweenProperty(std::string_view name) {
  if (name == "oldTx") return oldSceneMatrix.tx;
  if (name == "oldTy") return oldSceneMatrix.ty;
  if (name == "newTx") return newSceneMatrix.tx;
  if (name == "newTy") return newSceneMatrix.ty;
  return 0;
}

void SlideTransition::setTweenProperty(std::string_view name, double value) {
  if (name == "oldTx") oldSceneMatrix.tx = value;
  else if (name == "oldTy") oldSceneMatrix.ty = value;
  else if (name == "newTx") newSceneMatrix.tx = value;
  else if (name == "newTy") newSceneMatrix.ty = value;
}

// ---- pixelize ----

PixelizeTransition::PixelizeTransition(double duration, int beginPixelSize, int endPixelSize)
    : Registered(duration), pixelSize(beginPixelSize), beginPixelSize(beginPixelSize), endPixelSize(endPixelSize) {}

PixelizeTransition::~PixelizeTransition() { stopTweens(); }

void PixelizeTransition::start() {
  active = true;
  stopTweens();
  removeFromLayer(rect);
  rect = platform::Shape::create();
  srcImg = screenBitmap();
  pixelRect = platform::Rectangle(0, 0, 0, 0);
  addToLayer(rect);
  tweenTo(this, {{"pixelSize", endPixelSize}});
}

void PixelizeTransition::draw(platform::Graphics*) {
  // Blocks below 2 pixels show the scene itself; the shape keeps what it showed last.
  if (!rect || pixelSize <= 1) return;
  auto& g = rect->graphics();
  g.clear();
  snapshotScene(*srcImg);
  const platform::Rectangle s = screenRect();
  // Rounding up makes the blocks cover the whole screen, and the excess is split between both
  // edges. With a width of 640 and blocks of 50, 13 columns span 650, the overflow is 10 and the
  // first block starts at -5.
  c = static_cast<int>(std::ceil(s.width / pixelSize));
  r = static_cast<int>(std::ceil(s.height / pixelSize));
  xOverflow = static_cast<int>(c * pixelSize - s.width);
  yOverflow = static_cast<int>(r * pixelSize - s.height);
  pixelRect = platform::Rectangle(-xOverflow * 0.5, -yOverflow * 0.5, pixelSize, pixelSize);
  halfSize = static_cast<int>(pixelSize * 0.5);
  for (int row = 0; row < r; ++row) {
    for (int col = 0; col < c; ++col) {
      // One pixel near the block's middle colours the whole block, with no averaging; in the same
      // example the first column reads x = -5 + 25 = 20.
      const uint32_t px = srcImg->getPixel32(static_cast<int>(pixelRect.x + halfSize),
                                             static_cast<int>(halfSize + pixelRect.y));
      g.beginFill(px & 0xFFFFFFu);
      g.drawRect(pixelRect.x, pixelRect.y, pixelRect.width, pixelRect.height);
      g.endFill();
      pixelRect.x += pixelSize;
    }
    pixelRect.y += pixelSize;
    pixelRect.x = -xOverflow * 0.5;
  }
}

void PixelizeTransition::cleanup() {
  stopTweens();
  removeFromLayer(rect);
}

double PixelizeTransition::getTweenProperty(std::string_view name) { return name == "pixelSize" ? pixelSize : 0; }

void PixelizeTransition::setTweenProperty(std::string_view name, double value) {
  // Fractions are cut off, so the grid changes in whole-pixel steps: a tweened 7.9 gives blocks of
  // 7.
  if (name == "pixelSize") pixelSize = static_cast<int>(value);
}

}  // namespace orlinth
