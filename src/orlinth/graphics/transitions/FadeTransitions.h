#pragma once
// The transitions that work by transparency: a colour cover fading in or out, and a frozen picture of the screen
// fading away.
#include <memory>

#include "orlinth/graphics/transitions/Transition.h"
#include "platform/display/DisplayObjectContainer.h"

namespace orlinth {

// A screen cover in one colour whose alpha moves from one value to another over the duration. Owns the cover
// shape. The base of the two fades.
class ColorFade : public Transition {
public:
  // colour: 0xAARRGGBB; only its red, green and blue are used (the cover is opaque, its alpha animates).
  ColorFade(double duration, uint32_t color, double fromAlpha, double toAlpha);
  ~ColorFade() override;
  void start() override;
  void cleanup() override;

  uint32_t color;
  std::shared_ptr<platform::Shape> rect;

private:
  double fromAlpha_, toAlpha_;
};

// Covers the screen with a colour whose cover fades from transparent to opaque.
class FadeOutTransition : public rt::Registered<FadeOutTransition, ColorFade> {
public:
  static constexpr const char* CLASS_NAME = "com.orlinth.graphics.transitions.FadeOutTransition";
  explicit FadeOutTransition(double duration, uint32_t color = DEFAULT_COLOR) : Registered(duration, color, 0, 1) {}
};

// Covers the screen with an opaque colour that fades to nothing.
class FadeInTransition : public rt::Registered<FadeInTransition, ColorFade> {
public:
  static constexpr const char* CLASS_NAME = "com.orlinth.graphics.transitions.FadeInTransition";
  explicit FadeInTransition(double duration, uint32_t color = DEFAULT_COLOR) : Registered(duration, color, 1, 0) {}
};

// Captures a display container (the whole screen, as the script API passes the root) once at start and fades the
// frozen picture away over what lies below. Owns the picture and its shape; holds the container by reference.
class CrossfadeTransition : public rt::Registered<CrossfadeTransition, Transition> {
public:
  static constexpr const char* CLASS_NAME = "com.orlinth.graphics.transitions.CrossfadeTransition";
  CrossfadeTransition(std::shared_ptr<platform::DisplayObjectContainer> oldImg, double duration);
  ~CrossfadeTransition() override;
  void start() override;
  void cleanup() override;

  std::shared_ptr<platform::DisplayObjectContainer> oldImg;
  std::shared_ptr<platform::BitmapData> bitmap;
  std::shared_ptr<platform::Shape> rect;
};

}  // namespace orlinth
