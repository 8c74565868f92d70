// Cost of one headless frame of the platform loop (timers, enter-frame to every listener), of the SDL-free input
// path, and of the combat board's whole frame (logic and drawing) on the GL driver at hand, with and without the
// combat scene's passes, with the GL calls the frame makes.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "../tests/support/EngineStatics.h"
#include "app/DefaultAssetLibrary.h"
#include "orlinth/Engine.h"
#include "orlinth/behavior/Script.h"
#include "orlinth/graphics/shaders/PostProcess.h"
#include "orlinth/models/Scene.h"
#include "platform/Assets.h"
#include "platform/Lib.h"
#include "platform/Timer.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/events/MouseEvent.h"
#include "platform/gl/GL.h"
#include "platform/gl/GLContext.h"
#include "platform/gl/GLCount.h"
#include "platform/gl/Renderer.h"
#include "../tests/support/TestPaths.h"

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

// The GL calls of one frame, as counters of the benchmark: what the frames made, divided by their number.
void reportGLCounts(benchmark::State& state, const platform::GLCounts& before, int64_t frames) {
  const platform::GLCounts& now = platform::glCounts();
  auto per = [&](int64_t platform::GLCounts::*field) { return double(now.*field - before.*field) / double(frames); };
  state.counters["glCalls"] = per(&platform::GLCounts::calls);
  state.counters["draws"] = per(&platform::GLCounts::draws);
  state.counters["clears"] = per(&platform::GLCounts::clears);
  state.counters["fbBinds"] = per(&platform::GLCounts::framebufferBinds);
  state.counters["programBinds"] = per(&platform::GLCounts::programBinds);
  state.counters["texBinds"] = per(&platform::GLCounts::textureBinds);
  state.counters["texUploads"] = per(&platform::GLCounts::textureUploads);
  state.counters["uploadedPx"] = per(&platform::GLCounts::uploadedPixels);
  state.counters["stateCalls"] = per(&platform::GLCounts::state);
}

// The combat board at 1088 x 672 (game scale 2), landed and at rest, one frame a step: the logic of a frame, the
// stage drawn into the window, and a one-pixel read that waits for the driver. Argument: the shader switch.
void BM_CombatFrame(benchmark::State& state) {
  const bool shaders = state.range(0) != 0;
  auto context = platform::GLContext::createHidden(1088, 672);
  if (!context->available()) {
    state.SkipWithError(("no GL: " + context->error()).c_str());
    return;
  }
  auto renderer = std::make_unique<platform::Renderer>();
  auto root = support::startHeadless(1088, 672, 2, "2x");
  // FD_BENCH_SEPARATE_PASSES=1 draws each pass alone, to compare with the passes drawn together.
  const char* separate = std::getenv("FD_BENCH_SEPARATE_PASSES");
  orlinth::PostProcess::fuseAdjacentPasses = !(separate && std::string(separate) == "1");
  platform::Assets::initialize(
      std::make_shared<app::DefaultAssetLibrary>(app::DefaultAssetLibrary::Options{FD_BUILD_DIR, {}}));
  {
    auto engine = std::make_unique<orlinth::Engine>(root, orlinth::EngineOptions{true, false});
    orlinth::Script::seedRandom(1234);
    for (const auto& [name, value] : std::vector<std::pair<std::string, rt::Value>>{
             {"ship_type", rt::Value("balista")}, {"Advanced Jump Landing", rt::Value(false)},
             {"Shaders on_off", rt::Value(shaders)}, {"Ambient_Type", rt::Value("normal")},
             {"BossAmbient", rt::Value("null")}, {"Ship_Engines", rt::Value(1)}, {"Scanner", rt::Value(false)}})
      orlinth::Script::setGameAttribute(name, value);
    engine->enter = nullptr;
    engine->switchScene(0);
    for (int i = 0; i < 200 && !(engine->scene && engine->scene->ID == 0 && !engine->leave); ++i)
      platform::Lib::advance(16);
    if (!engine->scene || engine->scene->ID != 0) {
      state.SkipWithError("the combat scene did not load");
      return;
    }
    if (engine->transitionLayer) engine->transitionLayer->removeChildren();
    for (int i = 0; i < 160; ++i) platform::Lib::advance(10);  // the landing
    int width = 0, height = 0;
    context->drawableSize(width, height);
    uint8_t pixel[4];
    auto frame = [&] {
      platform::Lib::advance(1000.0 / 65);
      renderer->renderStage(*platform::Lib::stage(), width, height);
      platform::GL::readPixels(0, 0, 1, 1, platform::GL::RGBA, platform::GL::UNSIGNED_BYTE, pixel);  // waits
    };
    for (int i = 0; i < 5; ++i) frame();
    const platform::GLCounts before = platform::glCounts();
    for (auto _ : state) frame();
    reportGLCounts(state, before, state.iterations());
    state.counters["passes"] = double(engine->shaders.size());
    engine->clearShaders();
  }
  platform::Assets::reset();
  support::resetEngineStatics();
  renderer.reset();
  context.reset();
}
// Wall time per frame, and the CPU time of the whole process (the software rasteriser's threads included).
BENCHMARK(BM_CombatFrame)
    ->ArgName("shaders")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
