// Messages by name to a scene's behaviours, and attribute reads by name.
#include <benchmark/benchmark.h>

#include "orlinth/behavior/BehaviorManager.h"
#include "orlinth/behavior/ScriptClass.h"

namespace {

class Counter : public orlinth::SceneScriptOf<Counter> {
public:
  static constexpr const char* CLASS_NAME = "bench.Counter";
  double _maxlife = 0;
  int _hits = 0;
  void _customEvent_UPDATE() { ++_hits; }
  int _customBlock_add(int a, int b) { return a + b; }
};

RT_REGISTER {
  orlinth::ScriptClass<Counter>()
      .behavior(1, "counter")
      .attr("max life", &Counter::_maxlife, "number", 100.0)
      .attr("hits", &Counter::_hits, "int", 0)
      .event("UPDATE", &Counter::_customEvent_UPDATE)
      .block("add", &Counter::_customBlock_add);
}

// A scene manager with `n` started behaviours of the counter class.
std::shared_ptr<orlinth::BehaviorManager> scene(int n) {
  auto m = std::make_shared<orlinth::BehaviorManager>();
  for (int i = 0; i < n; ++i) {
    auto b = std::make_shared<orlinth::Behavior>(rt::Value(), nullptr, 1, "counter " + std::to_string(i),
                                                 Counter::CLASS_NAME, true, false, orlinth::AttributeMap{}, "scene",
                                                 false);
    b->cls = rt::Registry::instance().find(Counter::CLASS_NAME);
    m->add(b);
  }
  m->initScripts();
  return m;
}

// One broadcast reaches every behaviour: the time per message is the time per iteration over the behaviour count.
void BM_ShoutByName(benchmark::State& state) {
  auto m = scene(static_cast<int>(state.range(0)));
  for (auto _ : state)
    for (int i = 0; i < 100000; ++i) benchmark::DoNotOptimize(m->call("_customEvent_UPDATE"));
  state.SetItemsProcessed(state.iterations() * 100000 * state.range(0));
}
BENCHMARK(BM_ShoutByName)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

// The same with the name interned once, as a caller that keeps its message names would do.
void BM_ShoutByInternedName(benchmark::State& state) {
  auto m = scene(10);
  rt::Name msg("_customEvent_UPDATE");
  for (auto _ : state)
    for (int i = 0; i < 100000; ++i) benchmark::DoNotOptimize(m->call(msg));
  state.SetItemsProcessed(state.iterations() * 100000 * 10);
}
BENCHMARK(BM_ShoutByInternedName)->Unit(benchmark::kMillisecond);

void BM_SayWithArguments(benchmark::State& state) {
  auto m = scene(10);
  rt::Value args[] = {2, 3};
  for (auto _ : state)
    for (int i = 0; i < 100000; ++i) benchmark::DoNotOptimize(m->call2("counter 5", "_customBlock_add", args));
  state.SetItemsProcessed(state.iterations() * 100000);
}
BENCHMARK(BM_SayWithArguments)->Unit(benchmark::kMillisecond);

void BM_AttributeByName(benchmark::State& state) {
  auto m = scene(10);
  for (auto _ : state)
    for (int i = 0; i < 100000; ++i) benchmark::DoNotOptimize(m->getAttribute("counter 5", "max life"));
  state.SetItemsProcessed(state.iterations() * 100000);
}
BENCHMARK(BM_AttributeByName)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
