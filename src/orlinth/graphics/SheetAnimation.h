#pragma once
// SheetAnimation: one named frame animation of an actor, cut from one sheet image: steps through its frames by
// per-frame durations (or follows the shared clock of its animation resource) and paints the current frame into its
// own display (a framework Sprite shown as the actor's child) or into a drawing context. Owns its tile sheet and
// its tile-data buffer; the sheet image and the durations are shared with the resource until made private.
#include <memory>
#include <string>
#include <vector>

#include "platform/display/BitmapData.h"
#include "platform/display/Sprite.h"
#include "platform/display/Tilesheet.h"

namespace orlinth {

class Animation;
class G;

class SheetAnimation : public platform::Sprite {
public:
  SheetAnimation(platform::TilesheetPtr tilesheet, std::shared_ptr<std::vector<int>> durations, int frameWidth,
                 int frameHeight, bool looping, Animation* model);

  virtual void update(double elapsed);
  int getCurrentFrame() const { return frameIndex; }
  int getNumFrames() const { return numFrames; }
  virtual void setFrame(int frame);
  bool isFinished() const { return finished; }
  bool needsBitmapUpdate() const { return needsUpdate; }
  virtual void reset();
  virtual void updateBitmap();
  virtual void draw(G& g, double x, double y, double angle, double alpha);
  const std::shared_ptr<std::vector<int>>& getFrameDurations() const { return durations; }
  void setFrameDurations(int duration);
  void setFrameDuration(int frame, int duration);
  platform::BitmapDataPtr getCurrentImage();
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
  int frameWidth;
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
