#pragma once
// Transition: a scene transition effect of a given duration in seconds. The base draws nothing; the kinds derive
// from it, draw into a shape of their own on the engine's transition layer, and own that shape, their bitmaps
// and their tweens (stopped when the transition goes, so no tween calls into a dead transition).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/display/BitmapData.h"
#include "platform/display/Graphics.h"
#include "platform/display/Shape.h"
#include "platform/geom/Rectangle.h"
#include "platform/tween/Actuate.h"
#include "platform/tween/TweenHandle.h"
#include "platform/tween/TweenTarget.h"
#include "runtime/Registry.h"

namespace orlinth {

class Transition : public rt::Registered<Transition>, public platform::tween::TweenTarget {
public:
  static constexpr const char* CLASS_NAME = "com.orlinth.graphics.transitions.Transition";
  static constexpr const char* IN = "in";
  static constexpr const char* OUT = "out";
  static constexpr const char* THROUGH = "through";
  // Colour of a kind given none: opaque black.
  static constexpr uint32_t DEFAULT_COLOR = 0xFF000000u;

  // A transition of length 0 is complete from the start.
  explicit Transition(double duration) : duration(duration), complete(duration == 0) {}
  ~Transition() override;

  virtual void start() {}
  virtual void reset() { complete = false; }
  virtual void stop() { complete = true; }
  void deactivate() { active = false; }
  virtual void cleanup() {}
  virtual bool isActive() const { return active; }
  bool isComplete() const { return complete; }
  virtual void update(double elapsed) {}
  // The main loop passes null; every kind draws into its own shape.
  virtual void draw(platform::Graphics* graphics) {}
  double getDuration() const { return duration; }

  double getTweenProperty(std::string_view name) override { return 0; }
  void setTweenProperty(std::string_view name, double value) override {}

  double duration;  // seconds
  std::string direction;
  bool active = false;
  bool complete = false;

protected:
  // The screen rectangle, in pixels of the transition layer: the engine's screen size times its scale.
  static platform::Rectangle screenRect();
  // A new bitmap of the screen's size.
  static std::shared_ptr<platform::BitmapData> screenBitmap();
  // Draws the scene's background colour and then its layers and actors (no HUD) into the bitmap.
  static void snapshotScene(platform::BitmapData& into);
  // Puts the shape on top of the engine's transition layer.
  static void addToLayer(const std::shared_ptr<platform::Shape>& shape);
  // Takes the shape off its layer and drops it.
  static void removeFromLayer(std::shared_ptr<platform::Shape>& shape);
  // Tweens the target's properties to their end values at constant speed over the duration; stop() runs at
  // the end.
  void tweenTo(platform::tween::TweenTarget* target, const platform::tween::PropertyList& properties);
  void stopTweens();

private:
  std::vector<platform::tween::TweenHandle> tweens_;
};

using TransitionPtr = std::shared_ptr<Transition>;

}  // namespace orlinth
