// Start-up image preload against plain decoding: MyAssets::loadResources over the data builder's output (through
// the asset library, as start-up does) beside decoding the same PNG files and reading the same font texts directly.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>

#include "app/DefaultAssetLibrary.h"
#include "orlinth/AssetLoader.h"
#include "orlinth/Data.h"
#include "orlinth/Engine.h"
#include "platform/Assets.h"
#include "platform/display/BitmapData.h"
#include "scripts/MyAssets.h"
#include "scripts/MyAssetsTable.h"

namespace {

const std::string kBuild = FD_BUILD_DIR;

// Google Benchmark may enter a benchmark function several times while it settles the iteration
// count, and two benchmarks share this setup, so the flag lets it run once per process.
void useBuildOutput() {
  static bool done = false;
  if (done) return;
  done = true;
  // Keep this equal to the "2x" in BM_DecodeOnly, so that both sides of the comparison name the
  // same scale.
  orlinth::Engine::IMG_BASE = "2x";
  app::DefaultAssetLibrary::Options options;
  options.baseDir = kBuild;
  platform::Assets::initialize(std::make_shared<app::DefaultAssetLibrary>(options));
}

void BM_PreloadAsStartUp(benchmark::State& state) {
  useBuildOutput();
  scripts::MyAssets loader;
  size_t images = 0;
  for (auto _ : state) {
    // A new map each time, so no iteration finds entries of the one before; freeing it is timed
    // too.
    orlinth::AssetMap assets;
    loader.loadResources(assets);
    // Counted afresh, so the counter shows one pass and not the sum of all.
    images = 0;
    for (auto& [key, value] : assets)
      if (auto* image = std::get_if<platform::BitmapDataPtr>(&value); image && *image) ++images;
    benchmark::DoNotOptimize(assets);
  }
  state.counters["images"] = double(images);
}

void BM_DecodeOnly(benchmark::State& state) {
  // The paths are put together before the timed loop, which leaves only reading and decoding in
  // it.
  std::vector<std::pair<std::string, bool>> files;
  for (const auto& step : scripts::MyAssetsTable::steps())
    for (const auto& file : step.files())
      files.emplace_back(kBuild + "/" + scripts::PreloadStep::path("2x", file), file.isText);
  size_t images = 0;
  for (auto _ : state) {
    images = 0;
    for (const auto& [path, isText] : files) {
      if (isText) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        benchmark::DoNotOptimize(ss.str());
      } else {
        auto image = platform::BitmapData::loadFromFile(path);
        // A picture that fails to load is left out, so a count below the preload's shows up in the
        // results.
        if (image && image->width() > 0) ++images;
        benchmark::DoNotOptimize(image);
      }
    }
  }
  state.counters["images"] = double(images);
}

// The whole data load of start-up: the four files, the preload, every reader.
void BM_WholeDataLoad(benchmark::State& state) {
  useBuildOutput();
  orlinth::Data::loaderClassName = "scripts.MyAssets";
  for (auto _ : state) {
    // Drops the previous iteration's data inside the timing, so that get() has to load again.
    orlinth::Data::reset();
    benchmark::DoNotOptimize(&orlinth::Data::get());
  }
  orlinth::Data::reset();
}

}  // namespace

// MinTime repeats each load for about two seconds: one of 100 ms runs some 20 times.
BENCHMARK(BM_WholeDataLoad)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_PreloadAsStartUp)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_DecodeOnly)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK_MAIN();
