#include "orlinth/graphics/G.h"

#include "orlinth/Engine.h"

namespace orlinth {

G::G() : scaleX(Engine::SCALE), scaleY(Engine::SCALE) {
  defaultFont = std::make_shared<Font>(-1, 0, std::string(), true);
  font = defaultFont;
}

void G::resetStyle() {
  alpha = 1;
  strokeSize = 0;
  fillColor = 0;
  strokeColor = 0;
  font = defaultFont;
}

RT_REGISTER {
  rt::ClassBuilder<G>(G::CLASS_NAME)
      .field("x", &G::x)
      .field("y", &G::y)
      .field("scaleX", &G::scaleX)
      .field("scaleY", &G::scaleY)
      .field("alpha", &G::alpha)
      .field("strokeSize", &G::strokeSize)
      .field("drawActor", &G::drawActor)
      .field("font", &G::font)
      .field("defaultFont", &G::defaultFont);
}

}  // namespace orlinth
