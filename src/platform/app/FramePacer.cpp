/*
 * Turns a frame rate into due times, which startFrame() moves on and waitBefore() measures
 * against.
 */
#include "platform/app/FramePacer.h"

#include <cmath>

namespace platform {

FramePacer::FramePacer(double framesPerSecond) { setFrameRate(framesPerSecond); }

void FramePacer::setFrameRate(double framesPerSecond) {
  interval_ = (std::isfinite(framesPerSecond) && framesPerSecond > 0) ? 1000.0 / framesPerSecond : 0.0;
}

double FramePacer::waitBefore(double nowMs) const {
  if (!started_ || interval_ <= 0 || nowMs >= due_) return 0;
  return due_ - nowMs;
}

void FramePacer::startFrame(double nowMs) {
  if (!started_ || nowMs - due_ > interval_) {
    due_ = nowMs + interval_;
    started_ = true;
    return;
  }
  // Counts from the due time, not from now: at 10 ms and due 100, a start at 103 makes the next
  // due 110.
  due_ += interval_;
  if (due_ < nowMs) due_ = nowMs + interval_;
}

}  // namespace platform
