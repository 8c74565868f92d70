#pragma once
// SheetAnimation: one named frame animation of an actor, cut from one sheet image: steps through its frames by
// per-frame durations (or follows the shared clock of its animation resource) and paints the current frame into its
// own display (a framework Sprite shown as the actor's child) or into a drawing context. Owns its tile sheet and
// its tile-data buffer; the sheet image and the durations are shared with the resource until made private.
#include <memory>
#include <string>
#include <vector>

#include "orlinth/graphics/AbstractAnimation.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Sprite.h"
#include "platform/display/Tilesheet.h"

namespace orlinth {

class Animation;
class G;

class SheetAnimation : public platform::Sprite, public AbstractAnimation {
public:
  SheetAnimation(platform::TilesheetPtr tilesheet, std::shared_ptr<std::vector<int>> durations, int frameWidth,
                 int frameHeight, bool looping, Animation* model);

  void update(double elapsed) override;
  int getCurrentFrame() const override { return frameIndex; }
  int getNumFrames() const override { return numFrames; }
  void setFrame(int frame) override;
  bool isFinished() const override { return finished; }
  bool needsBitmapUpdate() const override { return needsUpdate; }
  void reset() override;
  void updateBitmap() override;
  void draw(G& g, double x, double y, double angle, double alpha) override;
  const std::shared_ptr<std::vector<int>>& getFrameDurations() const override { return durations; }
  void setFrameDurations(int duration) override;
  void setFrameDuration(int frame, int duration) override;
  platform::BitmapDataPtr getCurrentImage() override;
  platform::BitmapDataPtr getBitmap() const { return tilesheet ? tilesheet->image() : nullptr; }

  bool tint = false;
  double redValue = 0, greenValue = 0, blueValue = 0;
  std::string blendName = "NORMAL";
  int frameIndex = 0;
  bool looping;
  double timer = 0;
  bool finished = false;
  bool needsUpdate = false;
  int framesAcross = 0;
  int frameWidth;  // screen pixels, as cut from the image
  int frameHeight;
  platform::TilesheetPtr tilesheet;
  std::shared_ptr<std::vector<int>> durations;
  bool individualDurations = false;
  int numFrames;
  std::vector<double> data{0, 0, 0};
  Animation* model;  // the resource, owned by its sprite for the whole run
};

using SheetAnimationPtr = std::shared_ptr<SheetAnimation>;

}  // namespace orlinth
