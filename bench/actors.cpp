// One logic step of scenes of actors: 200 physics actors and 200 simple actors moving and colliding, and crowds of
// 50 to 1,600 simple actors at one density, with the collisions' grid and with the walk of the whole group. Every
// actor turns back at the screen's edges and when it is stopped, so the crowd stays on screen and in motion.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "../tests/support/ActorWorld.h"
#include "orlinth/models/collision/GroupGrid.h"
#include "runtime/Function.h"

using namespace orlinth;

namespace {

constexpr double kSpacing = 40;  // pixels between two actors at the start: one actor in 1,600 square pixels

// A simple actor's wished speed: kept while it can move, turned back at an edge or when a solid contact stops it.
struct Walker {
  double vx, vy;
};

void keepOnScreen(const ActorPtr& a, Walker& walker, double width, double height) {
  Actor* raw = a.get();
  a->whenUpdatedListeners->push(rt::Value(rt::fn([raw, &walker, width, height](rt::Args) {
    if (raw->xSpeed == 0 && walker.vx != 0) walker.vx = -walker.vx;
    if (raw->ySpeed == 0 && walker.vy != 0) walker.vy = -walker.vy;
    if ((raw->realX < 20 && walker.vx < 0) || (raw->realX > width - 20 && walker.vx > 0)) walker.vx = -walker.vx;
    if ((raw->realY < 20 && walker.vy < 0) || (raw->realY > height - 20 && walker.vy > 0)) walker.vy = -walker.vy;
    raw->xSpeed = walker.vx;
    raw->ySpeed = walker.vy;
  })));
}

void keepPhysicsOnScreen(const ActorPtr& a, double width, double height) {
  Actor* raw = a.get();
  a->whenUpdatedListeners->push(rt::Value(rt::fn([raw, width, height](rt::Args) {
    const double x = raw->getX(), y = raw->getY(), vx = raw->getXVelocity(), vy = raw->getYVelocity();
    if ((x < 20 && vx < 0) || (x > width - 20 && vx > 0)) raw->setXVelocity(-vx);
    if ((y < 20 && vy < 0) || (y > height - 20 && vy > 0)) raw->setYVelocity(-vy);
  })));
}

void countCollisions(const ActorPtr& a) {
  a->collisionListeners->push(rt::Value(rt::fn([](rt::Args) {})));
  a->collisionListenerCount++;
}

struct Crowd {
  actortest::ActorWorld world;
  std::vector<Walker> walkers;

  // physicsCount ships on the first rows, then simpleCount drones, on a screen sized to hold them all.
  Crowd(int physicsCount, int simpleCount, double width = 0, double height = 0) {
    const int all = physicsCount + simpleCount;
    const int columns = width > 0 ? int(width / kSpacing) : int(std::ceil(std::sqrt(all * 4.0 / 3.0)));
    const int rows = (all + columns - 1) / columns;
    if (width <= 0) {
      width = columns * kSpacing;
      height = rows * kSpacing;
    }
    Engine::screenWidth = Engine::sceneWidth = int(width);
    Engine::screenHeight = Engine::sceneHeight = int(height);
    world.engine->worldScreenBounds.lowerBound.Set(-1000, -1000);
    world.engine->worldScreenBounds.upperBound.Set(float(width / 10 + 1000), float(height / 10 + 1000));
    auto ship = world.addType(10, "Ship", 5, 0, 20, 20);
    auto drone = world.addType(11, "Drone", 5, 1, 16, 16);
    walkers.reserve(size_t(simpleCount));
    for (int i = 0; i < all; ++i) {
      const double x = kSpacing / 2 + (i % columns) * kSpacing, y = kSpacing / 2 + (i / columns) * kSpacing;
      if (i < physicsCount) {
        ActorPtr a = world.engine->createActorOfType(ship, x, y, 0);
        a->setXVelocity((i % 7) - 3);
        a->setYVelocity((i % 5) - 2);
        countCollisions(a);
        keepPhysicsOnScreen(a, width, height);
        continue;
      }
      ActorPtr a = world.engine->createActorOfType(drone, x, y, 0);
      walkers.push_back(Walker{double((i % 9) - 4), double((i % 3) - 1)});
      countCollisions(a);
      keepOnScreen(a, walkers.back(), width, height);
    }
    for (int i = 0; i < 20; ++i) world.step();
  }
};

void BM_LogicStep(benchmark::State& state) {
  Crowd crowd(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), 640, 480);
  for (auto _ : state) crowd.world.step();
  state.SetLabel(std::to_string(state.range(0)) + " physics + " + std::to_string(state.range(1)) + " simple");
}

// The per-actor counter is the one that must stay flat: a step's cost linear in its actors.
void BM_SimpleCrowd(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  GroupGrid::setEnabled(state.range(1) != 0);
  {
    Crowd crowd(0, n);
    for (auto _ : state) crowd.world.step();
  }
  GroupGrid::setEnabled(true);
  state.counters["perActor"] =
      benchmark::Counter(double(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.SetLabel(std::to_string(n) + (state.range(1) ? " simple, grid" : " simple, whole group"));
}

}  // namespace

BENCHMARK(BM_LogicStep)->Args({200, 200})->Args({30, 30})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SimpleCrowd)
    ->ArgsProduct({{50, 200, 800, 1600}, {1, 0}})
    ->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
  GroupGrid::setChecked(false);  // time the grid, not the test builds' check of it
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
