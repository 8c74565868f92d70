#pragma once
// AbstractAnimation: the interface through which an actor steps, queries, redraws and draws any animation.
#include <memory>
#include <vector>

#include "platform/display/BitmapData.h"

namespace orlinth {

class G;

class AbstractAnimation {
public:
  virtual ~AbstractAnimation() = default;
  // elapsed in milliseconds; at most one frame passes per call.
  virtual void update(double elapsed) = 0;
  virtual int getCurrentFrame() const = 0;
  virtual int getNumFrames() const = 0;
  // Out of range becomes frame 0.
  virtual void setFrame(int frame) = 0;
  virtual bool isFinished() const = 0;
  virtual void reset() = 0;
  virtual bool needsBitmapUpdate() const = 0;
  virtual void updateBitmap() = 0;
  // x, y in the context's target pixels (or scene pixels, by kind), angle in radians.
  virtual void draw(G& g, double x, double y, double angle, double alpha) = 0;
  virtual const std::shared_ptr<std::vector<int>>& getFrameDurations() const = 0;
  virtual void setFrameDurations(int duration) = 0;
  virtual void setFrameDuration(int frame, int duration) = 0;
  virtual platform::BitmapDataPtr getCurrentImage() = 0;
};

}  // namespace orlinth
