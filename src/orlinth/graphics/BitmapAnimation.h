#pragma once
// BitmapAnimation: a frame animation whose frames are cut from a strip image laid out as a grid and copied, one at
// a time, into a frame image of its own, which it shows as a Bitmap. Follows the shared timer of its animation
// resource while it loops with one. Owns the frame image; shares the strip and, until made private, the durations.
#include <memory>
#include <vector>

#include "orlinth/graphics/AbstractAnimation.h"
#include "platform/display/Bitmap.h"
#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"

namespace orlinth {

class Animation;

class BitmapAnimation : public platform::Bitmap, public AbstractAnimation {
public:
  static constexpr const char* CLASS_NAME = "com.orlinth.graphics.BitmapAnimation";

  BitmapAnimation(platform::BitmapDataPtr sheet, int numFrames, int across, int down,
                  std::shared_ptr<std::vector<int>> durations, bool looping, Animation* model);

  void update(double elapsed) override;
  int getCurrentFrame() const override { return frameIndex; }
  int getNumFrames() const override { return numFrames; }
  void setFrame(int frame) override;
  bool isFinished() const override { return finished; }
  bool needsBitmapUpdate() const override { return needsUpdate; }
  void reset() override;
  void updateBitmap() override;
  // As G::drawImage draws the frame image with its top-left at (x, y) scene pixels; the context's alpha applies.
  void draw(G& g, double x, double y, double angle, double alpha) override;
  const std::shared_ptr<std::vector<int>>& getFrameDurations() const override { return durations; }
  void setFrameDurations(int duration) override;
  void setFrameDuration(int frame, int duration) override;
  // The frame image itself, the same object for the animation's life.
  platform::BitmapDataPtr getCurrentImage() override { return bitmapData(); }

  Animation* model;  // the resource, owned by its sprite for the whole run
  int frameIndex = 0;
  bool looping;
  double timer = 0;
  platform::BitmapDataPtr sheet;
  std::shared_ptr<std::vector<int>> durations;
  bool individualDurations = false;
  int numFrames;
  int across, down;
  int frameWidth, frameHeight;
  platform::Rectangle region;
  platform::Point pt;
  bool finished = false;
  bool needsUpdate = false;
};

}  // namespace orlinth
