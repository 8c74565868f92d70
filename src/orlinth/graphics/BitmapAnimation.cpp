/*
 * Cuts one frame at a time out of a grid-shaped strip image and copies it into a small image that
 * is shown on screen. The constructor sizes that image, shifts it by half a frame and copies frame
 * 0. After that the inherited frame logic moves frameIndex and raises needsUpdate, and
 * updateBitmap copies the matching cell and clears the flag.
 */
#include "orlinth/graphics/BitmapAnimation.h"

#include <algorithm>
#include <cmath>

#include "orlinth/Engine.h"
#include "orlinth/graphics/G.h"
#include "orlinth/EngineSettings.h"

namespace orlinth {

namespace {
// Rounds down to whole pixels: a sheet 100 wide with 3 across gives 33. A null sheet gives 0.
int frameSize(const platform::BitmapDataPtr& sheet, bool wide, int parts) {
  if (!sheet || parts < 1) return 0;
  return static_cast<int>(std::trunc(static_cast<double>(wide ? sheet->width() : sheet->height()) / parts));
}
}  // namespace

BitmapAnimation::BitmapAnimation(platform::BitmapDataPtr sheet_, int numFrames_, int across_, int down_,
                                 std::shared_ptr<std::vector<int>> durations_, bool looping_, Animation* model_)
    : FrameAnimation(std::move(durations_), numFrames_, looping_, model_), sheet(std::move(sheet_)),
      across(std::max(across_, 1)), down(std::max(down_, 1)),
      frameWidth(frameSize(sheet, true, across)), frameHeight(frameSize(sheet, false, down)) {
  setBitmapData(platform::BitmapData::create(std::max(frameWidth, 0), std::max(frameHeight, 0), true, 0));
  const double sw = sheet ? sheet->width() : 0, sh = sheet ? sheet->height() : 0;
  // Half of the unrounded frame size, so 100 wide with 3 across at scale 1 gives about -16.67, not
  // -16.5.
  setX(-(sw / (2.0 * across)) * Engine::SCALE);
  setY(-(sh / (2.0 * down)) * Engine::SCALE);
  setSmoothing(EngineSettings::current.antialias);
  region = platform::Rectangle(0, 0, frameWidth * Engine::SCALE, frameHeight * Engine::SCALE);
  finished = numFrames <= 1;
  updateBitmap();
}

void BitmapAnimation::updateBitmap() {
  // Frames run left to right, then down: with 4 across, frame 5 is column 1, row 1.
  region.x = (frameIndex % across) * frameWidth;
  region.y = static_cast<double>(frameIndex / across) * frameHeight;
  const auto& image = bitmapData();
  if (image) {
    image->fillRect(image->rect(), 0);
    // The copy never writes more than the frame image holds, so a scaled region still yields one frame.
    if (sheet)
      image->copyPixels(*sheet,
                        platform::Rectangle(region.x, region.y, std::min<double>(region.width, image->width()),
                                            std::min<double>(region.height, image->height())),
                        pt);
  }
  needsUpdate = false;
}

void BitmapAnimation::draw(G& g, double x, double y, double angle, double) { g.drawImage(bitmapData(), x, y, angle); }

}  // namespace orlinth
