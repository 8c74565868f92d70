#pragma once
// The transitions that work by transparency: a colour cover fading in or out, and a frozen picture of the screen
// fading away.
#include <memory>

#include "orlinth/graphics/transitions/Transition.h"
#include "platform/display/DisplayObjectContainer.h"

namespace orlinth {

// Covers the screen with a colour whose cover fades from transparent to opaque. Owns the cover shape.
class FadeOutTransition : public rt::Registered<FadeOutTransition, Transition> {
public:
  static constexpr const char* CLASS_NAME = "com.orlinth.graphics.transitions.FadeOutTransition";
  // colour: 0xAARRGGBB; only its red, green and blue are used (the cover is opaque).
  explicit FadeOutTransition(double duration, uint32_t color = DEFAULT_COLOR);
  ~FadeOutTransition() override;
  void start() override;
  void cleanup() override;

  uint32_t color;
  std::shared_ptr<platform::Shape> rect;
};

// Covers the screen with an opaque colour that fades to nothing. Owns the cover shape.
class FadeInTransition : public rt::Registered<FadeInTransition, Transition> {
public:
  static constexpr const char* CLASS_NAME = "com.orlinth.graphics.transitions.FadeInTransition";
  explicit FadeInTransition(double duration, uint32_t color = DEFAULT_COLOR);
  ~FadeInTransition() override;
  void start() override;
  void cleanup() override;

  uint32_t color;
  std::shared_ptr<platform::Shape> rect;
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
