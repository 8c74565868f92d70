#pragma once
// BitmapAnimation: a frame animation whose frames are cut from a strip image laid out as a grid and copied, one at
// a time, into a frame image of its own, which it shows as a Bitmap. Follows the shared timer of its animation
// resource while it loops with one. Owns the frame image; shares the strip and, until made private, the durations.
#include <memory>
#include <vector>

#include "orlinth/graphics/FrameAnimation.h"
#include "platform/display/Bitmap.h"
#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"

namespace orlinth {

class BitmapAnimation : public platform::Bitmap, public FrameAnimation {
public:
  static constexpr const char* CLASS_NAME = "com.orlinth.graphics.BitmapAnimation";

  BitmapAnimation(platform::BitmapDataPtr sheet, int numFrames, int across, int down,
                  std::shared_ptr<std::vector<int>> durations, bool looping, Animation* model);

  void updateBitmap() override;
  // As G::drawImage draws the frame image with its top-left at (x, y) scene pixels; the context's alpha applies.
  void draw(G& g, double x, double y, double angle, double alpha) override;
  // The frame image itself, the same object for the animation's life.
  platform::BitmapDataPtr getCurrentImage() override { return bitmapData(); }

  platform::BitmapDataPtr sheet;
  int across, down;
  int frameWidth, frameHeight;
  platform::Rectangle region;
  platform::Point pt;
};

}  // namespace orlinth
