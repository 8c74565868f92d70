#pragma once
// Fixtures of the transition and shader tests: the engine booted on the game data (headless or with GL on Mesa),
// and picture helpers that keep the stored pictures small.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "PictureHarness.h"
#include "GameBoot.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/gl/GL.h"

namespace effects {

// Averages factor x factor blocks.
inline std::shared_ptr<platform::BitmapData> shrink(const platform::BitmapData& image, int factor) {
  const int w = image.width() / factor, h = image.height() / factor;
  auto out = platform::BitmapData::create(w, h, true, 0);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint32_t sum[4] = {0, 0, 0, 0};
      for (int dy = 0; dy < factor; ++dy)
        for (int dx = 0; dx < factor; ++dx) {
          uint32_t p = image.getPixel32(x * factor + dx, y * factor + dy);
          for (int c = 0; c < 4; ++c) sum[c] += (p >> (c * 8)) & 0xFF;
        }
      uint32_t p = 0;
      for (int c = 0; c < 4; ++c) p |= ((sum[c] / (factor * factor)) & 0xFF) << (c * 8);
      out->setPixel32(x, y, p);
    }
  return out;
}

// Lays equally sized pictures out in a grid, row by row.
inline std::shared_ptr<platform::BitmapData> sheet(const std::vector<std::shared_ptr<platform::BitmapData>>& cells,
                                                   int columns) {
  const int w = cells.at(0)->width(), h = cells.at(0)->height();
  const int rows = static_cast<int>((cells.size() + columns - 1) / columns);
  auto out = platform::BitmapData::create(w * columns, h * rows, true, 0);
  for (size_t i = 0; i < cells.size(); ++i) {
    platform::Point at(double((i % columns) * w), double((i / columns) * h));
    out->copyPixels(*cells[i], platform::Rectangle(0, 0, w, h), at);
  }
  return out;
}

// The engine on the game data with a GL context current (skipped without GL).
struct GLBoot : GameBoot {
  void SetUp() override {
    FD_REQUIRE_GL();
    GameBoot::SetUp();
  }
  std::shared_ptr<platform::BitmapData> frame() { return picture::renderStage(*platform::Lib::stage()); }
};

}  // namespace effects
