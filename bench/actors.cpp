// One logic step of scenes of actors: 200 physics actors and 200 simple actors moving and colliding, and crowds of
// 50 to 1,600 simple actors at one density, with the collisions' grid and with the walk of the whole group. Every
// simple actor paces its own patch of the screen (turning back at its edges and when it is stopped), so the crowd
// stays on screen and in motion and each actor meets only its neighbours: an actor keeps a record of every actor it
// has met, and a crowd that mixes freely would make a step's cost depend on how long it had run. And a scene of
// thousands of actors that own timed tasks, a tenth of them recycled each step.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "../tests/support/ActorWorld.h"
#include "orlinth/behavior/TimedTask.h"
#include "orlinth/models/collision/GroupGrid.h"
#include "runtime/Function.h"

using namespace orlinth;

namespace {

constexpr double kSpacing = 40;  // pixels between two actors at the start: one actor in 1,600 square pixels

constexpr double kPatch = 30;    // how far a simple actor strays from where it started

// A simple actor's wished speed: kept while it can move, turned back at its patch's edge or when a solid contact
// stops it.
struct Walker {
  double vx, vy, homeX, homeY;
};

void keepToPatch(const ActorPtr& a, Walker& walker) {
  Actor* raw = a.get();
  a->whenUpdatedListeners->push(rt::Value(rt::fn([raw, &walker](rt::Args) {
    if (raw->xSpeed == 0 && walker.vx != 0) walker.vx = -walker.vx;
    if (raw->ySpeed == 0 && walker.vy != 0) walker.vy = -walker.vy;
    const double dx = raw->realX - walker.homeX, dy = raw->realY - walker.homeY;
    if ((dx < -kPatch && walker.vx < 0) || (dx > kPatch && walker.vx > 0)) walker.vx = -walker.vx;
    if ((dy < -kPatch && walker.vy < 0) || (dy > kPatch && walker.vy > 0)) walker.vy = -walker.vy;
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

long long contactsSeen = 0;  // by every collision listener

void countCollisions(const ActorPtr& a) {
  a->collisionListeners->push(rt::Value(rt::fn([](rt::Args) { ++contactsSeen; })));
  a->collisionListenerCount++;
}

struct Crowd {
  actortest::ActorWorld world;
  std::vector<Walker> walkers;

  // physicsCount ships on the first rows, then simpleCount drones, on a screen of 4:3 sized to hold them all;
  // their collisions found with the grid or by the walk of the whole group.
  Crowd(int physicsCount, int simpleCount, bool grid = true) {
    // After the world: making it resets the engine's statics. The grid goes unchecked even in test builds.
    GroupGrid::setEnabled(grid);
    GroupGrid::setChecked(false);
    const int all = physicsCount + simpleCount;
    const int columns = int(std::ceil(std::sqrt(all * 4.0 / 3.0)));
    const int rows = (all + columns - 1) / columns;
    const double width = columns * kSpacing, height = rows * kSpacing;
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
      walkers.push_back(Walker{double((i % 9) - 4), double((i % 3) - 1), x, y});
      countCollisions(a);
      keepToPatch(a, walkers.back());
    }
    for (int i = 0; i < 20; ++i) world.step();
  }
};

void BM_LogicStep(benchmark::State& state) {
  Crowd crowd(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  for (auto _ : state) crowd.world.step();
  state.SetLabel(std::to_string(state.range(0)) + " physics + " + std::to_string(state.range(1)) + " simple");
}

// The per-actor counter is the one that must stay flat: a step's cost linear in its actors.
void BM_SimpleCrowd(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  long long contacts = 0;
  {
    Crowd crowd(0, n, state.range(1) != 0);
    contactsSeen = 0;
    for (auto _ : state) crowd.world.step();
    contacts = contactsSeen;
  }
  state.counters["perActor"] =
      benchmark::Counter(double(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  // Contacts handed to listeners per actor and step, to compare the sizes (the smallest crowd, more of it on the
  // edges, meets less).
  state.counters["contacts"] = double(contacts) / double(n) / double(std::max<int64_t>(1, state.iterations()));
  state.SetLabel(std::to_string(n) + (state.range(1) ? " simple, grid" : " simple, whole group"));
}

// A scene of many actors that each own a timed task, a tenth of them recycled and taken back from the pool (with a
// new task) every step: ending an actor's tasks must not cost a walk over every task of the scene.
void BM_RecycleActorsWithTasks(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  actortest::ActorWorld world;
  auto shot = world.addType(12, "Shot", 4, 1, 8, 8);
  std::vector<ActorPtr> actors;
  actors.reserve(size_t(n));
  auto own = [&](const ActorPtr& a) {
    world.engine->addTask(std::make_shared<TimedTask>(rt::Value(rt::fn([](rt::Args) {})), 500, true, a));
  };
  for (int i = 0; i < n; ++i) {
    actors.push_back(world.engine->createActorOfType(shot, double(i % 500), double(i / 500), 0));
    own(actors.back());
  }
  size_t next = 0;
  for (auto _ : state) {
    for (int k = 0; k < n / 10; ++k, next = (next + 1) % actors.size()) {
      world.engine->recycleActor(actors[next]);
      actors[next] = world.engine->getRecycledActorOfTypeOnLayer(shot, double(k % 500), 0, 0);
      own(actors[next]);
    }
    world.step();
  }
  state.counters["perActor"] =
      benchmark::Counter(double(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.SetLabel(std::to_string(n) + " actors with a task, a tenth recycled a step");
}

}  // namespace

BENCHMARK(BM_RecycleActorsWithTasks)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LogicStep)->Args({200, 200})->Args({30, 30})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SimpleCrowd)
    ->ArgsProduct({{50, 200, 800, 1600}, {1, 0}})
    ->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
