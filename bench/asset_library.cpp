// Start-up cost of the assets: reading the built manifest, and the whole image and font preload
// (1038 files of the 2x folder, as the game's manifest class reads them) through the asset library.
#include <benchmark/benchmark.h>

#include "app/DefaultAssetLibrary.h"
#include "platform/display/BitmapData.h"
#include "scripts/MyAssetsTable.h"
#include "../tests/support/TestPaths.h"

namespace {

void BM_LoadManifest(benchmark::State& state) {
  for (auto _ : state) {
    app::DefaultAssetLibrary lib(app::DefaultAssetLibrary::Options{FD_BUILD_DIR, {}});
    benchmark::DoNotOptimize(lib.exists("assets/data/game.xml"));
  }
}
BENCHMARK(BM_LoadManifest)->Unit(benchmark::kMillisecond);

void BM_PreloadAllImagesAndFonts(benchmark::State& state) {
  app::DefaultAssetLibrary lib(app::DefaultAssetLibrary::Options{FD_BUILD_DIR, {}});
  long files = 0;
  for (auto _ : state) {
    for (const auto& step : scripts::MyAssetsTable::steps())
      for (const auto& file : step.files()) {
        const std::string id = scripts::PreloadStep::path("2x", file);
        if (file.isText) benchmark::DoNotOptimize(lib.getText(id));
        else benchmark::DoNotOptimize(lib.getBitmapData(id));
        ++files;
      }
  }
  state.SetItemsProcessed(files);
}
BENCHMARK(BM_PreloadAllImagesAndFonts)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
