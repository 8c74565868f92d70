// Cost of one headless frame of the platform loop (timers, enter-frame to every listener) and of the
// SDL-free input path.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/Lib.h"
#include "platform/Timer.h"
#include "platform/display/Sprite.h"
#include "platform/events/MouseEvent.h"

namespace {

void BM_HeadlessFrame(benchmark::State& state) {
  const int listeners = static_cast<int>(state.range(0));
  platform::Lib::createHeadless(1088, 672, 65);
  std::vector<std::shared_ptr<platform::Sprite>> sprites;
  long calls = 0;
  for (int i = 0; i < listeners; ++i) {
    auto s = platform::Sprite::create();
    s->addEventListener(platform::Event::ENTER_FRAME, [&calls](platform::Event&) { ++calls; });
    platform::Lib::current()->addChild(s);
    sprites.push_back(s);
  }
  platform::Timer timer(2000);
  timer.start();
  for (auto _ : state) platform::Lib::stepFrame();
  benchmark::DoNotOptimize(calls);
  state.SetItemsProcessed(state.iterations() * listeners);
  sprites.clear();
  platform::Lib::shutdown();
}
BENCHMARK(BM_HeadlessFrame)->Arg(1)->Arg(100)->Arg(1000);

void BM_InjectedMouseMove(benchmark::State& state) {
  platform::Lib::createHeadless(1088, 672, 65);
  for (int i = 0; i < 200; ++i) {
    auto s = platform::Sprite::create();
    s->graphics().beginFill(0xFFFFFF, 1);
    s->graphics().drawRect((i % 20) * 50, (i / 20) * 50, 40, 40);
    s->graphics().endFill();
    platform::Lib::current()->addChild(s);
  }
  double x = 0;
  for (auto _ : state) {
    x = x > 1000 ? 0 : x + 7;
    platform::Lib::injectMouseMove(x, 300);
  }
  platform::Lib::shutdown();
}
BENCHMARK(BM_InjectedMouseMove);

}  // namespace

BENCHMARK_MAIN();
