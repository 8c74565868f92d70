/*
 * Gives an actor a fixed life in milliseconds, with an optional scatter tween that lasts exactly
 * as long.
 */
#include "scripts/effects/ShortLivedEffect.h"

#include <cmath>

#include "scripts/ship/ShipCommon.h"

namespace scripts {

using orlinth::Script;
using namespace ship;

void ShortLivedEffect::init() {
  if (!actor) return;
  if (_Scatter) {
    const double angle = Script::randomFloatBetween(0, 2 * M_PI), speed = Script::randomFloatBetween(8, 32);
    // The speed is really a distance of 8 to 32 pixels covered over the whole life; tweens take
    // seconds, so a life of 500 gives 0.5.
    actor->moveBy(std::cos(angle) * speed, std::sin(angle) * speed, _Life / 1000, tw::Expo::easeOut);
    actor->growTo(0.25, 0.25, _Life / 1000, tw::Expo::easeOut);
  }
  if (_Life > 0) recycleAfter(this, actor, _Life);
}

RT_REGISTER {
  orlinth::ScriptClass<ShortLivedEffect>()
      .behavior(ShortLivedEffect::BEHAVIOR_ID, ShortLivedEffect::NAME)
      .attr("Life", &ShortLivedEffect::_Life, "number", 500.0)
      .attr("Scatter", &ShortLivedEffect::_Scatter, "boolean", false);
}

}  // namespace scripts
