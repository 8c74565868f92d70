/*
 * Paints one animation frame as a single tile, into the sprite's own graphics through updateBitmap
 * or into a caller's context through draw, while getCurrentImage copies the frame's pixels into a
 * new image. Both painting methods share the buffer data but lay out its entries differently, so
 * each writes all the entries it passes on.
 */
#include "orlinth/graphics/SheetAnimation.h"

#include <cmath>

#include "orlinth/Engine.h"
#include "orlinth/graphics/G.h"
#include "orlinth/EngineSettings.h"

namespace orlinth {

SheetAnimation::SheetAnimation(platform::TilesheetPtr sheet, std::shared_ptr<std::vector<int>> durations_,
                               int frameWidth_, int frameHeight_, bool looping_, Animation* model_)
    : FrameAnimation(durations_, durations_ ? static_cast<int>(durations_->size()) : 0, looping_, model_),
      frameWidth(frameWidth_), frameHeight(frameHeight_), tilesheet(std::move(sheet)) {
  // The parent's origin falls on the frame's centre: a 32 by 48 frame sits at -16, -24.
  setX(-frameWidth * 0.5);
  setY(-frameHeight * 0.5);
  updateBitmap();
}

void SheetAnimation::updateBitmap() {
  if (data.size() < 6) data.resize(6);
  data[0] = 0;
  data[1] = 0;
  data[2] = frameIndex;
  int flags = platform::Tilesheet::TILE_RGB;
  if (tint) {
    data[3] = redValue;
    data[4] = greenValue;
    data[5] = blueValue;
  } else {
    // A blend flag is added only without a tint; 1 in each channel leaves the picture's colours as
    // they are.
    data[3] = data[4] = data[5] = 1;
    if (blendName == "ADD") flags |= platform::Tilesheet::TILE_BLEND_ADD;
    else if (blendName == "MULTIPLY") flags |= platform::Tilesheet::TILE_BLEND_MULTIPLY;
    else if (blendName == "SCREEN") flags |= platform::Tilesheet::TILE_BLEND_SCREEN;
  }
  graphics().clear();
  if (tilesheet) tilesheet->drawTiles(graphics(), data.data(), 6, EngineSettings::current.antialias, flags, 1);
  needsUpdate = false;
}

void SheetAnimation::draw(G& g, double x, double y, double angle, double alpha) {
  if (!g.graphics || !tilesheet) return;
  if (data.size() < 5) data.resize(5);
  data[0] = x;
  data[1] = y;
  data[2] = frameIndex;
  data[3] = angle;
  data[4] = alpha;
  tilesheet->drawTiles(*g.graphics, data.data(), 5, EngineSettings::current.antialias,
                       platform::Tilesheet::TILE_ROTATION | platform::Tilesheet::TILE_ALPHA, 1);
}

platform::BitmapDataPtr SheetAnimation::getCurrentImage() {
  const double dw = width(), dh = height();
  const int w = static_cast<int>(dw), h = static_cast<int>(dh);
  auto out = platform::BitmapData::create(w, h, true, 0x00FFFFFF);
  // The last test also keeps the divisions below from dividing by zero. With 4 frames across,
  // frame 6 is column 2, row 1.
  if (!tilesheet || !tilesheet->image() || framesAcross < 1) return out;
  const int column = frameIndex % framesAcross;
  const int row = frameIndex / framesAcross;
  out->copyPixels(*tilesheet->image(), platform::Rectangle(column * dw, row * dh, w, h), platform::Point(0, 0));
  return out;
}

}  // namespace orlinth
