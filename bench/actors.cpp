// One logic step of scenes of actors: 200 physics actors and 200 simple actors moving and colliding, and a busy
// combat board of about 60 actors.
#include <benchmark/benchmark.h>

#include "../tests/support/ActorWorld.h"
#include "runtime/Function.h"

using namespace orlinth;

namespace {

void populate(actortest::ActorWorld& w, int physicsCount, int simpleCount) {
  auto ship = w.addType(10, "Ship", 5, 0, 20, 20);
  auto drone = w.addType(11, "Drone", 5, 1, 16, 16);
  for (int i = 0; i < physicsCount; ++i) {
    ActorPtr a = w.engine->createActorOfType(ship, 20 + (i % 20) * 30, 20 + (i / 20) * 30, 0);
    a->setXVelocity((i % 7) - 3);
    a->setYVelocity((i % 5) - 2);
    a->collisionListeners->push(rt::Value(rt::fn([](rt::Args) {})));
    a->collisionListenerCount++;
    a->whenUpdatedListeners->push(rt::Value(rt::fn([](rt::Args) {})));
  }
  for (int i = 0; i < simpleCount; ++i) {
    ActorPtr a = w.engine->createActorOfType(drone, 30 + (i % 20) * 30, 40 + (i / 20) * 22, 0);
    a->xSpeed = (i % 9) - 4;
    a->ySpeed = (i % 3) - 1;
    a->collisionListeners->push(rt::Value(rt::fn([](rt::Args) {})));
    a->collisionListenerCount++;
  }
}

void BM_LogicStep(benchmark::State& state) {
  actortest::ActorWorld w;
  populate(w, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  for (int i = 0; i < 20; ++i) w.step();
  for (auto _ : state) w.step();
  state.SetLabel(std::to_string(state.range(0)) + " physics + " + std::to_string(state.range(1)) + " simple");
}

}  // namespace

BENCHMARK(BM_LogicStep)->Args({200, 200})->Args({30, 30})->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
