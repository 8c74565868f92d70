#pragma once
// FrameAnimation: the frame logic both frame animations share (SheetAnimation, BitmapAnimation): per-frame
// durations in milliseconds, at most one frame a step, the shared clock of the animation resource while it loops
// with one, and the private copy of the durations made at the first change. The kinds add how a frame is shown.
#include <memory>
#include <vector>

#include "orlinth/graphics/AbstractAnimation.h"

namespace orlinth {

class Animation;

class FrameAnimation : public AbstractAnimation {
public:
  FrameAnimation(std::shared_ptr<std::vector<int>> durations, int numFrames, bool looping, Animation* model);

  void update(double elapsed) override;
  int getCurrentFrame() const override { return frameIndex; }
  int getNumFrames() const override { return numFrames; }
  void setFrame(int frame) override;
  bool isFinished() const override { return finished; }
  bool needsBitmapUpdate() const override { return needsUpdate; }
  void reset() override;
  const std::shared_ptr<std::vector<int>>& getFrameDurations() const override { return durations; }
  void setFrameDurations(int duration) override;
  void setFrameDuration(int frame, int duration) override;

  Animation* model;  // the resource, owned by its sprite for the whole run
  int frameIndex = 0;
  bool looping;
  double timer = 0;
  std::shared_ptr<std::vector<int>> durations;
  bool individualDurations = false;
  int numFrames;
  bool finished = false;
  bool needsUpdate = false;
};

}  // namespace orlinth
