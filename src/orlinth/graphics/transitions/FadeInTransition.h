#pragma once
// FadeInTransition: covers the screen with a colour and fades the cover out over the duration. Owns the cover
// shape while it runs (on Engine::transitionLayer) and its alpha tween.
#include <cstdint>
#include <memory>

#include "orlinth/graphics/transitions/Transition.h"
#include "platform/display/Shape.h"
#include "platform/tween/TweenHandle.h"

namespace orlinth {

class FadeInTransition : public Transition {
public:
  // colour: 0xAARRGGBB, opaque black by default.
  explicit FadeInTransition(double duration, uint32_t color = 0xFF000000u) : Transition(duration), color(color) {}
  ~FadeInTransition() override;

  void start() override;
  void cleanup() override;

  uint32_t color;
  std::shared_ptr<platform::Shape> rect;

private:
  platform::tween::TweenHandle tween_;  // stopped with the transition, so its callback never outlives it
};

}  // namespace orlinth
