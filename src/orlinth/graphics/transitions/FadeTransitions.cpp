/*
 * Fades a full-screen shape by tweening its alpha: a plain colour between two given values, or a
 * picture of a container taken at start. Both kinds stop their tweens and take the previous shape
 * off the layer before building a new one, so a restart does not stack covers.
 */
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

ColorFade::ColorFade(double duration, uint32_t color, double fromAlpha, double toAlpha)
    : Transition(duration), color(color), fromAlpha_(fromAlpha), toAlpha_(toAlpha) {
  direction = IN;
}

ColorFade::~ColorFade() { stopTweens(); }

void ColorFade::start() {
  active = true;
  stopTweens();
  removeFromLayer(rect);
  rect = coverShape(color, screenRect());
  // The tween below is given only its end value, so the starting alpha has to be on the shape
  // first.
  rect->setAlpha(fromAlpha_);
  addToLayer(rect);
  tweenTo(rect.get(), {{"alpha", toAlpha_}});
}

void ColorFade::cleanup() {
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
  // Lets go of the captured container as well, so a later start would have nothing to draw into
  // its picture.
  oldImg.reset();
  bitmap.reset();
  removeFromLayer(rect);
}

}  // namespace orlinth
