// An engine ended with a scene up gives its memory back: the actors, their behaviours and scripts, the scene's own
// behaviours and the game data's animations are all released once the engine and the loaded data are gone.
#include <memory>
#include <vector>

#include "../support/CombatBoot.h"

namespace {

struct Teardown : CombatBoot {};

TEST_F(Teardown, EndingTheEngineReleasesTheSceneItsActorsAndTheirScripts) {
  land({{"ship_type", "balista"}, {"Shaders on_off", false}});
  steps(160);  // the board's grid and the ship are made by then
  std::vector<std::weak_ptr<void>> held;
  for (const auto& a : engine->tables.allActors->values()) {
    if (!a) continue;
    held.emplace_back(a);
    if (a->behaviors)
      for (const auto& b : a->behaviors->behaviors())
        if (b) held.emplace_back(b->script);
  }
  ASSERT_GT(held.size(), 20u) << "the board was not built";
  held.emplace_back(engine->tables.behaviors->find(scripts::Design_67_67_SceneStuff::NAME)->script);
  held.emplace_back(engine->scene);

  engine.reset();
  support::resetEngineStatics();

  int alive = 0;
  for (const auto& w : held) alive += !w.expired();
  EXPECT_EQ(alive, 0) << "of " << held.size() << " objects, " << alive << " outlive their engine";
}

}  // namespace
