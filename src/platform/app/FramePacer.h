#pragma once
// FramePacer: keeps the frame loop at its frame rate on a steady clock where the display's vsync does not.
// It owns only the due time of the next frame; the caller reads the clock and sleeps.

namespace platform {

class FramePacer {
public:
  explicit FramePacer(double framesPerSecond = 60.0);

  // A rate of 0 or less (or not a number) leaves the loop unpaced.
  void setFrameRate(double framesPerSecond);
  double interval() const { return interval_; }  // ms per frame, 0 when unpaced

  // Milliseconds to wait, from nowMs, until the next frame is due; 0 when it is due already.
  double waitBefore(double nowMs) const;

  // A frame starts at nowMs. The next is due one interval after this one's due time, so that the rate holds
  // on average; a loop that fell more than one interval behind starts counting again from now instead of
  // running a burst of frames to catch up.
  void startFrame(double nowMs);

private:
  double interval_ = 0;
  double due_ = 0;
  bool started_ = false;
};

}  // namespace platform
