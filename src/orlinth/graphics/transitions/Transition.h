#pragma once
// Transition: a scene transition effect of a given duration in seconds. The base draws nothing; the kinds derive
// from it and own what they add to the display (removed again by cleanup).
#include <memory>

#include "platform/display/Graphics.h"

namespace orlinth {

class Transition {
public:
  explicit Transition(double duration) : duration(duration) {}
  virtual ~Transition() = default;

  virtual void start() {}
  virtual void reset() {
    active_ = false;
    complete_ = false;
  }
  virtual void update(double elapsed) {}
  // The main loop passes null.
  virtual void draw(platform::Graphics* graphics) {}
  virtual void cleanup() {}

  bool isActive() const { return active_; }
  bool isComplete() const { return complete_; }
  void deactivate() { active_ = false; }

  double duration;  // seconds

protected:
  bool active_ = false;
  bool complete_ = false;
};

using TransitionPtr = std::shared_ptr<Transition>;

}  // namespace orlinth
