/*
 * Decides which frame is current and flags when the picture must follow. A looping animation with
 * a model copies the model's shared clock; any other runs its own timer against the frame
 * durations. Durations are shared until a setter replaces them with a private vector.
 */
#include "orlinth/graphics/FrameAnimation.h"

#include "orlinth/models/actor/Animation.h"

namespace orlinth {

FrameAnimation::FrameAnimation(std::shared_ptr<std::vector<int>> durations_, int numFrames_, bool looping_,
                               Animation* model_)
    : model(model_), looping(looping_), durations(std::move(durations_)), numFrames(numFrames_) {}

void FrameAnimation::update(double elapsed) {
  if (model && looping) {
    timer = model->sharedTimer;
    if (frameIndex != model->sharedFrameIndex) {
      frameIndex = model->sharedFrameIndex;
      needsUpdate = true;
    }
    return;
  }
  timer += elapsed;
  if (numFrames <= 0) return;
  const int before = frameIndex;
  // A frame without a duration counts as 0, so any positive timer passes it.
  const double d = durations && frameIndex >= 0 && frameIndex < static_cast<int>(durations->size())
                       ? (*durations)[static_cast<size_t>(frameIndex)]
                       : 0;
  // One frame at most per call, with the rest carried over: at 100 ms a frame, a step of 250 shows
  // the next frame and leaves 150.
  if (timer > d) {
    timer -= d;
    if (frameIndex + 1 >= numFrames) {
      // A non-looping animation stays on its last frame; the duration stays taken off.
      if (!looping) {
        finished = true;
        return;
      }
      frameIndex = 0;
    } else {
      ++frameIndex;
    }
  }
  if (frameIndex != before) needsUpdate = true;
}

void FrameAnimation::setFrame(int frame) {
  if (frame < 0 || frame >= numFrames) frame = 0;
  if (frame != frameIndex) {
    frameIndex = frame;
    needsUpdate = true;
  }
  timer = 0;
  finished = false;
  // Without this, a looping animation would jump back to the shared frame at its next update.
  if (model) model->sharedFrameIndex = frame;
}

void FrameAnimation::reset() {
  timer = 0;
  frameIndex = 0;
  finished = false;
  needsUpdate = true;
}

void FrameAnimation::setFrameDurations(int duration) {
  if (!durations) return;
  durations = std::make_shared<std::vector<int>>(durations->size(), duration);
  individualDurations = true;
}

void FrameAnimation::setFrameDuration(int frame, int duration) {
  // Copies only once, so other holders of the shared vector keep their durations.
  if (!individualDurations) {
    durations = std::make_shared<std::vector<int>>(durations ? *durations : std::vector<int>{});
    individualDurations = true;
  }
  if (frame >= 0 && frame < static_cast<int>(durations->size())) (*durations)[static_cast<size_t>(frame)] = duration;
}

}  // namespace orlinth
