// The enemy phase of a full combat board: every lane tile holds an enemy ship and shots are in flight; one phase is
// the combat controller's walk that says the turn tick and the phase update to every live actor, with the actions,
// shots and tweens they start. What a phase creates is removed between iterations, out of the timing.
#include <benchmark/benchmark.h>

#include <set>
#include <utility>
#include <vector>

#include "app/DefaultAssetLibrary.h"
#include "orlinth/Data.h"
#include "orlinth/Engine.h"
#include "orlinth/Input.h"
#include "orlinth/behavior/Script.h"
#include "orlinth/models/Actor.h"
#include "orlinth/models/Scene.h"
#include "platform/Assets.h"
#include "platform/Lib.h"
#include "platform/tween/Actuate.h"
#include "scripts/MyAssets.h"
#include "../tests/support/TestPaths.h"

namespace {

using orlinth::ActorPtr;
using orlinth::Engine;
using orlinth::Script;

struct Board {
  Board() {
    scripts::MyAssets::resetSettings();
    Engine::SCALE = 2;
    Engine::IMG_BASE = "2x";
    platform::Lib::createHeadless(1088, 672, 65.0);
    Engine::stage = platform::Lib::stage().get();
    platform::Assets::initialize(
        std::make_shared<app::DefaultAssetLibrary>(app::DefaultAssetLibrary::Options{FD_BUILD_DIR, {}}));
    orlinth::Data::reset();
    root = platform::Sprite::create();
    platform::Lib::current()->addChild(root);
    engine = std::make_unique<Engine>(root, orlinth::EngineOptions{true, false});
    Script::seedRandom(7);
    Script::setGameAttribute("BossAmbient", "null");
    Script::setGameAttribute("Ambient_Type", "normal");
    engine->enter = nullptr;
    engine->switchScene(0);
    for (int i = 0; i < 200; ++i) {
      platform::Lib::advance(16);
      if (engine->scene && engine->scene->ID == 0 && !engine->leave) break;
    }
    // Every lane tile of the board gets a ship; a row of shots flies across the board.
    const int roster[] = {12, 14, 223, 225, 290, 306, 320, 346, 356, 368};
    int k = 0;
    for (int row = 2; row <= 7; ++row)
      for (int col = 2; col <= 13; ++col)
        Script::createRecycledActorOnLayer(Script::getActorType(roster[k++ % 10]), 32.0 * col, 32.0 * row, 1, "front");
    for (int col = 0; col < 16; ++col)
      for (int type : {44, 22, 16}) {
        ActorPtr s = Script::createRecycledActorOnLayer(Script::getActorType(type), 32.0 * col, 256, 1, "middle");
        if (s) s->setAngle(180, false);
      }
    for (int i = 0; i < 5; ++i) platform::Lib::advance(10);
    for (const auto& a : engine->tables.allActors->values())
      if (a && a->isAlive()) keep.emplace_back(a, std::make_pair(a->getX(), a->getY()));
  }
  ~Board() {
    engine.reset();
    orlinth::Data::reset();
    platform::Assets::reset();
    platform::tween::Actuate::reset();
    platform::Lib::shutdown();
    orlinth::Input::reset();
    Engine::stage = nullptr;
    Engine::SCALE = 1;
  }
  // What the controller's phase does: the tick and the update, actor by actor, over a snapshot.
  void phase() {
    for (const ActorPtr& a : engine->tables.allActors->values()) {
      if (!a || a->isDead() || a->recycled || !a->isOnScreenCache) continue;
      a->shout(rt::Name("_customEvent_ActionPass"), {});
      if (!a->isDead() && !a->recycled) a->shout(rt::Name("_customEvent_UPDATE"), {});
    }
  }
  // Back to the board as it was: new actors removed, the old ones back in place.
  void reset() {
    std::set<const orlinth::Actor*> old;
    for (auto& [a, at] : keep) old.insert(a.get());
    std::vector<ActorPtr> made;
    for (const auto& a : engine->tables.allActors->values())
      if (a && a->isAlive() && !old.count(a.get())) made.push_back(a);
    for (const auto& a : made) Script::recycleActor(a);
    for (auto& [a, at] : keep)
      if (a->isAlive()) {
        a->cancelTweens();
        a->setLocation(at.first, at.second);
      }
  }
  std::shared_ptr<platform::Sprite> root;
  std::unique_ptr<Engine> engine;
  std::vector<std::pair<ActorPtr, std::pair<double, double>>> keep;
};

void BM_EnemyPhaseOfAFullBoard(benchmark::State& state) {
  Board board;
  int ships = 0;
  for (const auto& a : board.engine->tables.allActors->values())
    if (a && a->isAlive() && a->getGroupID() == 5) ++ships;
  for (auto _ : state) {
    board.phase();
    state.PauseTiming();
    board.reset();
    state.ResumeTiming();
  }
  state.counters["enemy ships"] = ships;
  state.counters["actors"] = static_cast<double>(board.keep.size());
}
BENCHMARK(BM_EnemyPhaseOfAFullBoard)->Unit(benchmark::kMillisecond)->Iterations(200);

}  // namespace

BENCHMARK_MAIN();
