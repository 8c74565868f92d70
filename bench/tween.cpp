// Cost of the tweening kit's per-step update and of starting tweens with overwrite.
#include <benchmark/benchmark.h>

#include <string_view>
#include <vector>

#include "platform/tween/Actuate.h"

namespace tw = platform::tween;
using tw::Actuate;

namespace {

struct Sprite : tw::TweenTarget {
  double x = 0, y = 0, alpha = 1;
  // Names other than x and y fall through to alpha, here and in the setter.
  double getTweenProperty(std::string_view n) override { return n == "x" ? x : n == "y" ? y : alpha; }
  void setTweenProperty(std::string_view n, double v) override {
    if (n == "x")
      x = v;
    else if (n == "y")
      y = v;
    else
      alpha = v;
  }
};

void BM_UpdateRunningTweens(benchmark::State& state) {
  double clock = 0;
  Actuate::setClock([&] { return clock; });
  // Sized once, because the tweens are given the addresses of its elements and growing it would
  // move them.
  std::vector<Sprite> sprites(static_cast<std::size_t>(state.range(0)));
  // Long tweens so that none ends during the run.
  for (auto& s : sprites) Actuate::tween(&s, 1e6, {{"x", 100.0}, {"y", 50.0}}).ease(tw::Quad::easeInOut);
  for (auto _ : state) {
    clock += 10;
    Actuate::update();
  }
  // One item is one sprite's tween of two properties, so the rate does not count x and y
  // separately.
  state.SetItemsProcessed(state.iterations() * state.range(0));
  // The tweens and the clock refer to locals of this function, so both are dropped before it
  // returns.
  Actuate::reset();
  Actuate::setClock(nullptr);
}
BENCHMARK(BM_UpdateRunningTweens)->Arg(100)->Arg(1000);

void BM_StartTweenOverwriting(benchmark::State& state) {
  double clock = 0;
  Actuate::setClock([&] { return clock; });
  std::vector<Sprite> sprites(256);
  std::size_t i = 0;
  for (auto _ : state) {
    auto& s = sprites[i++ % sprites.size()];
    benchmark::DoNotOptimize(Actuate::tween(&s, 1.0, {{"alpha", 0.0}}));
    // i has already been advanced, so this runs after each full pass over the 256 sprites. The
    // clock stays at 0, so no tween finishes by itself.
    if (i % 256 == 0) Actuate::update();  // sweeps the overwritten ones
  }
  Actuate::reset();
  Actuate::setClock(nullptr);
}
BENCHMARK(BM_StartTweenOverwriting);

}  // namespace

BENCHMARK_MAIN();
