// One frame drawn through the combat scene's passes (blur, lens, sharpen, bloom) at 1088 x 672 on the GL
// driver at hand, against the same frame with no pass. Counts the GL objects a frame makes (it should make none).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/DefaultAssetLibrary.h"
#include "orlinth/Data.h"
#include "orlinth/Engine.h"
#include "platform/Assets.h"
#include "platform/Lib.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/gl/GL.h"
#include "platform/gl/GLContext.h"
#include "platform/gl/Renderer.h"
#include "scripts/CombatShaders.h"
#include "scripts/MyAssets.h"
#include "../tests/support/TestPaths.h"

namespace {

using namespace orlinth;

void BM_FrameThroughPasses(benchmark::State& state) {
  // 0: no pass; 1: the combat chain at rest (its blur at radius 0, which draws nothing); 2 to 5: one pass alone
  // (blur of 2, lens, sharpen, bloom); 6: the combat chain while its blur pulses (radius 3); 7: one pass that
  // copies its picture (the least a pass costs); 8: a tint feeding a sharpen (two passes drawn as one).
  const int which = static_cast<int>(state.range(0));
  auto context = platform::GLContext::createHidden(1088, 672);
  if (!context->available()) {
    state.SkipWithError(("no GL: " + context->error()).c_str());
    return;
  }
  auto renderer = std::make_unique<platform::Renderer>();
  scripts::MyAssets::resetSettings();
  // FD_BENCH_SEPARATE_PASSES=1 draws each pass alone, to compare with the passes drawn together.
  const char* separate = std::getenv("FD_BENCH_SEPARATE_PASSES");
  PostProcess::fuseAdjacentPasses = !(separate && std::string(separate) == "1");
  Engine::SCALE = 2;
  Engine::IMG_BASE = "2x";  // the data's pictures of scale 2, as the game picks at that scale
  platform::Lib::createHeadless(1088, 672, 65.0);
  Engine::stage = platform::Lib::stage().get();
  platform::Assets::initialize(
      std::make_shared<app::DefaultAssetLibrary>(app::DefaultAssetLibrary::Options{FD_BUILD_DIR, {}}));
  Data::reset();
  auto root = platform::Sprite::create();
  platform::Lib::current()->addChild(root);
  {
    auto engine = std::make_unique<Engine>(root, EngineOptions{true, false});
    engine->enter = nullptr;
    engine->transitionLayer->removeChildren();
    // A full-screen picture of changing colour and a few shapes over it.
    auto picture = platform::BitmapData::create(1088, 672, false, 0xFF000000);
    for (int y = 0; y < 672; ++y)
      for (int x = 0; x < 1088; ++x)
        picture->setPixel32(x, y, 0xFF000000u | ((x * 255 / 1087) << 16) | ((y * 255 / 671) << 8) | ((x ^ y) & 0xFF));
    auto bitmap = std::make_shared<platform::Bitmap>(picture);
    bitmap->setScaleX(1 / root->scaleX());
    bitmap->setScaleY(1 / root->scaleY());
    engine->master->addChild(bitmap);
    for (int i = 0; i < 50; ++i) {
      auto s = platform::Sprite::create();
      s->graphics().beginFill(0xFFFFFF, 0.5);
      s->graphics().drawCircle((i % 10) * 50 + 25, (i / 10) * 60 + 30, 20);
      s->graphics().endFill();
      engine->master->addChild(s);
    }
    std::shared_ptr<BasicShader> single;
    if (which == 1) scripts::CombatShaders::apply();
    if (which == 6) scripts::CombatShaders::apply().blur->setRadius(3);
    if (which == 2) single = std::make_shared<BlurShader>(2.0);
    if (which == 3) single = std::make_shared<InlineShader>(scripts::CombatShaders::lensProgram);
    if (which == 4) single = std::make_shared<SharpenShader>(0.3);
    if (which == 5) single = std::make_shared<BloomShader>(0.25, 0.004, 5, 4, 0.8, 0.7, 0.002, 0.007, 0.008);
    if (which == 7)
      single = std::make_shared<InlineShader>(
          "uniform sampler2D uImage0; varying vec2 vTexCoord;"
          "void main() { gl_FragColor = vec4(texture2D(uImage0, vTexCoord).rgb, 1.0); }");
    if (which == 8) std::make_shared<TintShader>(0xFF8000, 0.3)->combine(std::make_shared<SharpenShader>(0.3))->enable();
    if (single) single->enable();
    Engine::elapsedTime = 16;
    int width = 0, height = 0;
    context->drawableSize(width, height);
    uint8_t pixel[4];
    auto frame = [&] {
      if (!engine->shaders.empty()) engine->shaders.front()->capture();
      renderer->renderStage(*platform::Lib::stage(), width, height);
      platform::GL::readPixels(0, 0, 1, 1, platform::GL::RGBA, platform::GL::UNSIGNED_BYTE, pixel);  // waits
    };
    frame();
    // FD_BENCH_DUMP=prefix saves the first frame of each case as prefix-<case>.png, to look at the passes' pictures.
    if (const char* dump = std::getenv("FD_BENCH_DUMP")) {
      std::vector<uint8_t> all(size_t(width) * height * 4);
      platform::GL::readPixels(0, 0, width, height, platform::GL::RGBA, platform::GL::UNSIGNED_BYTE, all.data());
      auto shot = platform::BitmapData::create(width, height, false, 0xFF000000);
      for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
          const uint8_t* p = &all[(size_t(height - 1 - y) * width + x) * 4];
          shot->setPixel32(x, y, 0xFF000000u | (p[0] << 16) | (p[1] << 8) | p[2]);
        }
      shot->savePNG(std::string(dump) + "-" + std::to_string(which) + ".png");
    }
    const int live = platform::GL::liveObjects();
    for (auto _ : state) frame();
    state.counters["glObjectsMadePerFrame"] =
        benchmark::Counter(double(platform::GL::liveObjects() - live) / double(state.iterations()));
    engine->clearShaders();
  }
  Data::reset();
  platform::Assets::reset();
  platform::Lib::shutdown();
  Engine::stage = nullptr;
  renderer.reset();
  context.reset();
}
// Wall time per frame, and the CPU time of the whole process (the software rasteriser's threads included).
BENCHMARK(BM_FrameThroughPasses)
    ->DenseRange(0, 8)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
