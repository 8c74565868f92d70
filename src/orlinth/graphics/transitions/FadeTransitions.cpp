#include "orlinth/graphics/transitions/FadeTransitions.h"

namespace orlinth {

namespace {

// An opaque cover of the screen in the colour's red, green and blue.
std::shared_ptr<platform::Shape> coverShape(uint32_t color, platform::Rectangle r) {
  auto shape = platform::Shape::create();
  shape->graphics().beginFill(color & 0xFFFFFFu);
  shape->graphics().drawRect(r.x, r.y, r.width, r.height);
  shape->graphics().endFill();
  return shape;
}

}  // namespace

FadeOutTransition::FadeOutTransition(double duration, uint32_t color)
    : Registered(duration), color(color) {
  direction = IN;
}

FadeOutTransition::~FadeOutTransition() { stopTweens(); }

void FadeOutTransition::start() {
  active = true;
  stopTweens();
  removeFromLayer(rect);
  rect = coverShape(color, screenRect());
  rect->setAlpha(0);
  addToLayer(rect);
  tweenTo(rect.get(), {{"alpha", 1}});
}

void FadeOutTransition::cleanup() {
  stopTweens();
  removeFromLayer(rect);
}

FadeInTransition::FadeInTransition(double duration, uint32_t color) : Registered(duration), color(color) {
  direction = IN;
}

FadeInTransition::~FadeInTransition() { stopTweens(); }

void FadeInTransition::start() {
  active = true;
  stopTweens();
  removeFromLayer(rect);
  rect = coverShape(color, screenRect());
  addToLayer(rect);
  tweenTo(rect.get(), {{"alpha", 0}});
}

void FadeInTransition::cleanup() {
  stopTweens();
  removeFromLayer(rect);
}

CrossfadeTransition::CrossfadeTransition(std::shared_ptr<platform::DisplayObjectContainer> oldImg, double duration)
    : Registered(duration), oldImg(std::move(oldImg)) {}

CrossfadeTransition::~CrossfadeTransition() { stopTweens(); }

void CrossfadeTransition::start() {
  active = true;
  stopTweens();
  removeFromLayer(rect);
  bitmap = screenBitmap();
  if (oldImg) bitmap->draw(*oldImg);
  const platform::Rectangle r = screenRect();
  rect = platform::Shape::create();
  rect->graphics().beginBitmapFill(bitmap);
  rect->graphics().drawRect(r.x, r.y, r.width, r.height);
  rect->graphics().endFill();
  addToLayer(rect);
  tweenTo(rect.get(), {{"alpha", 0}});
}

void CrossfadeTransition::cleanup() {
  stopTweens();
  oldImg.reset();
  bitmap.reset();
  removeFromLayer(rect);
}

}  // namespace orlinth
