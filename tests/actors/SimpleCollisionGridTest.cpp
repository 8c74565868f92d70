// The simple collisions' grid: a seeded crowd of simple actors of many sizes, recycled and made again as it moves,
// meets the same actors in the same order, from the same sides, with the grid as with the walk of the whole group,
// whether the crowd is in the grid's flat cells, partly outside them, or in cells small enough to make boxes wide.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "../support/ActorWorld.h"
#include "orlinth/models/collision/GroupGrid.h"
#include "runtime/Function.h"

using namespace orlinth;
using actortest::ActorWorld;

namespace {

// One contact seen by a collision listener: step, this actor, the other, its sides and kind; then where it ended.
using Contact = std::tuple<int, int, int, bool, bool, bool, bool, bool>;
struct CrowdRun {
  std::vector<Contact> contacts;
  std::vector<std::tuple<int, double, double>> ends;
};

// The grid's cells: their size, and the area (from the origin) given flat cells.
struct Layout {
  double cell, width, height;
};

CrowdRun runCrowd(bool grid, unsigned seed, Layout layout = {32, 640, 480}) {
  CrowdRun run;
  {
    ActorWorld w(true);
    GroupGrid::setEnabled(grid);  // after the world: making it resets the engine's statics
    if (grid) GroupGrid::of(*w.engine->getGroup(5), layout.cell, layout.width, layout.height);
    std::mt19937 rng(seed);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    // Small and large drones, and one slab wider than the grid's largest placed box.
    std::vector<std::shared_ptr<ActorType>> types = {w.addType(11, "Small", 5, 1, 6, 6), w.addType(12, "Mid", 5, 1, 16, 24),
                                                     w.addType(13, "Big", 5, 1, 70, 40),
                                                     w.addType(14, "Slab", 5, 1, 600, 30)};
    int step = 0;
    std::vector<ActorPtr> crowd;
    auto spawn = [&](int typeIndex) {
      ActorPtr a = w.engine->createActorOfType(types[size_t(typeIndex)], pick(0, 640), pick(0, 480), 0);
      a->xSpeed = pick(-6, 6);
      a->ySpeed = pick(-6, 6);
      Actor* raw = a.get();
      const double vx = a->xSpeed, vy = a->ySpeed;
      a->whenUpdatedListeners->push(rt::Value(rt::fn([raw, vx, vy](rt::Args) {
        // Turns back at the edges; a stopped actor sets off again.
        if (raw->xSpeed == 0) raw->xSpeed = raw->realX < 320 ? std::abs(vx) + 1 : -std::abs(vx) - 1;
        if (raw->ySpeed == 0) raw->ySpeed = raw->realY < 240 ? std::abs(vy) + 1 : -std::abs(vy) - 1;
        if ((raw->realX < 0 && raw->xSpeed < 0) || (raw->realX > 640 && raw->xSpeed > 0)) raw->xSpeed = -raw->xSpeed;
        if ((raw->realY < 0 && raw->ySpeed < 0) || (raw->realY > 480 && raw->ySpeed > 0)) raw->ySpeed = -raw->ySpeed;
      })));
      a->collisionListeners->push(rt::Value(rt::fn([&run, &step, raw](rt::Args v) {
        auto c = v[0].as<Collision>();
        run.contacts.emplace_back(step, raw->ID, c->otherActor ? c->otherActor->ID : -1, c->thisFromLeft,
                                  c->thisFromRight, c->thisFromTop, c->thisFromBottom, c->solidCollision);
      })));
      a->collisionListenerCount++;
      crowd.push_back(a);
    };
    for (int i = 0; i < 120; ++i) spawn(i % 10 == 0 ? 2 : i % 3 == 0 ? 1 : 0);
    spawn(3);
    for (step = 0; step < 300; ++step) {
      w.step();
      if (step % 7 == 0) {
        // One leaves (its slot keeps it, parked far away) and another comes, often the same actor again.
        const size_t k = size_t(pick(0, int(crowd.size()) - 1));
        if (!crowd[k]->recycled) w.engine->recycleActor(crowd[k]);
        spawn(pick(0, 2));
      }
    }
    for (const ActorPtr& a : crowd)
      if (!a->recycled) run.ends.emplace_back(a->ID, a->realX, a->realY);
  }
  return run;
}

TEST(SimpleCollisionGrid, ACrowdMeetsTheSameActorsInTheSameOrderAsTheWalkOfTheWholeGroup) {
  // The scene's size in flat cells; a quarter of it, the rest of the crowd in the hashed cells and many boxes
  // across the border; no flat area beyond the margins, in cells of 9.5 pixels over which the slab's box is wide
  // (more than 256 cells) at some places and not at others.
  const Layout layouts[] = {{32, 640, 480}, {32, 160, 120}, {9.5, 0, 0}};
  for (unsigned seed : {1u, 7u, 42u}) {
    const CrowdRun walk = runCrowd(false, seed);
    EXPECT_GT(walk.contacts.size(), 200u) << "seed " << seed;  // a crowd that really meets
    for (const Layout& layout : layouts) {
      const CrowdRun grid = runCrowd(true, seed, layout);
      const std::string where = "seed " + std::to_string(seed) + ", cells of " + std::to_string(layout.cell) +
                                " over " + std::to_string(layout.width) + " x " + std::to_string(layout.height);
      EXPECT_EQ(grid.contacts, walk.contacts) << where;
      EXPECT_EQ(grid.ends, walk.ends) << where;
    }
  }
}

}  // namespace
