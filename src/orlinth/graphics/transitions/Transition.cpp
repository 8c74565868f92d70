/*
 * Connects the transitions to the global Engine and to the tween library. Everything that touches
 * the engine's layers checks for null first, so without an engine the snapshot and layer calls do
 * nothing.
 */
#include "orlinth/graphics/transitions/Transition.h"

#include "orlinth/Engine.h"

namespace orlinth {

using platform::tween::Actuate;

Transition::~Transition() { stopTweens(); }

platform::Rectangle Transition::screenRect() {
  return platform::Rectangle(0, 0, Engine::screenWidth * Engine::SCALE, Engine::screenHeight * Engine::SCALE);
}

std::shared_ptr<platform::BitmapData> Transition::screenBitmap() {
  const platform::Rectangle r = screenRect();
  // A screen side below one pixel still gives a bitmap of at least 1x1.
  return platform::BitmapData::create(std::max(1, static_cast<int>(r.width)), std::max(1, static_cast<int>(r.height)));
}

void Transition::snapshotScene(platform::BitmapData& into) {
  Engine* e = Engine::engine;
  if (!e) return;
  if (e->colorLayer) into.draw(*e->colorLayer);
  if (e->master) into.draw(*e->master);
}

void Transition::addToLayer(const std::shared_ptr<platform::Shape>& shape) {
  if (Engine::engine && Engine::engine->transitionLayer) Engine::engine->transitionLayer->addChild(shape);
}

void Transition::removeFromLayer(std::shared_ptr<platform::Shape>& shape) {
  // The parent is asked first, while the caller's pointer still keeps the shape alive; the pointer
  // is then cleared even if the shape was on no layer.
  if (shape && shape->parent()) shape->parent()->removeChild(shape.get());
  shape.reset();
}

void Transition::tweenTo(platform::tween::TweenTarget* target, const platform::tween::PropertyList& properties) {
  // The callback holds a plain this, so the handle must be kept for stopTweens to end it in time.
  tweens_.push_back(Actuate::tween(target, duration, properties)
                        .ease(platform::tween::Linear::easeNone)
                        .onComplete([this] { stop(); }));
}

void Transition::stopTweens() {
  for (auto& t : tweens_) t.stop();
  tweens_.clear();
}

}  // namespace orlinth
