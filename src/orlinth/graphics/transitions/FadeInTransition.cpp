/*
 * Lays a coloured shape over the engine's transition layer and tweens its alpha from 1 to 0,
 * uncovering what lies beneath.
 */
#include "orlinth/graphics/transitions/FadeInTransition.h"

#include "orlinth/Engine.h"
#include "platform/tween/Actuate.h"

namespace orlinth {

using platform::tween::Actuate;

FadeInTransition::~FadeInTransition() { tween_.stop(); }

void FadeInTransition::start() {
  active_ = true;
  complete_ = false;
  rect = platform::Shape::create();
  // The colour's top byte becomes the fill's own alpha, which the tweened shape alpha then scales:
  // 0x80FF0000 fills red at 128/255, about 0.5.
  rect->graphics().beginFill(color & 0xFFFFFFu, ((color >> 24) & 0xFF) / 255.0);
  rect->graphics().drawRect(0, 0, Engine::screenWidth * Engine::SCALE, Engine::screenHeight * Engine::SCALE);
  rect->graphics().endFill();
  if (Engine::engine && Engine::engine->transitionLayer) Engine::engine->transitionLayer->addChild(rect);
  // Held weakly, so the tween's callback does not keep the shape alive after cleanup lets it go.
  std::weak_ptr<platform::Shape> shape = rect;
  tween_ = Actuate::tweenValue(1.0, 0.0, duration, [shape](double a) {
             if (auto s = shape.lock()) s->setAlpha(a);
           })
               .ease(platform::tween::Linear::easeNone)
               .onComplete([this] { complete_ = true; });
}

void FadeInTransition::cleanup() {
  tween_.stop();
  if (rect && rect->parent()) rect->parent()->removeChild(rect.get());
  rect.reset();
}

}  // namespace orlinth
