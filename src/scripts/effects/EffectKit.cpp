/*
 * Reads the other actor out of a collision event and maps a direction number to a tile step.
 */
#include "scripts/effects/EffectKit.h"

#include "orlinth/models/collision/Collision.h"

namespace scripts::fx {

orlinth::ActorPtr otherOf(rt::Args args) {
  auto c = args.empty() ? nullptr : args[0].as<orlinth::Collision>();
  return c ? c->otherActor : nullptr;
}

Step scatterStep(int v) {
  static constexpr Step kSteps[] = {{-32, -32}, {-32, 0}, {0, -32}, {32, -32}, {32, 0},
                                    {32, 32},   {0, 32},  {-32, 32}, {-32, 0}};
  // A number outside 0 to 8 gives no movement.
  return v >= 0 && v <= 8 ? kSteps[v] : Step{0, 0};
}

}  // namespace scripts::fx
