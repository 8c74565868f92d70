// Text labels: laying out and drawing 200 labels of 40 characters, as a busy screen does each frame, and the cost of
// labels whose text does not change.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "orlinth/graphics/fonts/Label.h"

namespace {

std::vector<std::shared_ptr<orlinth::Label>> makeLabels(int n, bool outlined = false) {
  std::vector<std::shared_ptr<orlinth::Label>> labels;
  for (int i = 0; i < n; ++i) {
    auto l = std::make_shared<orlinth::Label>();
    l->set_fixedWidth(true);
    l->set_multiLine(true);
    l->setWidth(200);
    l->set_outline(outlined);
    labels.push_back(l);
  }
  return labels;
}

// Every label gets a new 40-character text each frame: a full layout and one tile batch per label.
// Argument 1: every label outlined (ten glyph copies each).
void BM_LayOutAndDraw200Labels(benchmark::State& state) {
  auto labels = makeLabels(200, state.range(0) != 0);
  int frame = 0;
  for (auto _ : state) {
    ++frame;
    for (size_t i = 0; i < labels.size(); ++i) {
      std::string text = "Hull " + std::to_string(frame) + " Energy " + std::to_string(i) + " Scrap 1,234,567 ok";
      text.resize(40, '.');
      labels[i]->set_text(text);
    }
    benchmark::DoNotOptimize(labels.back()->drawData().data());
  }
}
BENCHMARK(BM_LayOutAndDraw200Labels)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The same labels set to the text they already show: nothing is laid out.
void BM_Unchanged200Labels(benchmark::State& state) {
  auto labels = makeLabels(200);
  const std::string text(40, 'A');
  for (auto& l : labels) l->set_text(text);
  for (auto _ : state)
    for (auto& l : labels) l->set_text(text);
}
BENCHMARK(BM_Unchanged200Labels)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
