// The station drawn by the GL renderer as a player sees it: just after the landing's save, with the saved badge
// beside the action bar, and at a low hull, with the warning frame around the hull and energy read-outs and the
// [HULL LOW] notice; the manual tab in the corner in both; and the faint hull indicator. Each frame must hold the
// station's picture; FD_STATION_SHOTS=<folder> also writes the frames there as PNG files for a person to look at.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "../support/PictureHarness.h"
#include "../support/StationLandingBoot.h"
#include "orlinth/Engine.h"

namespace {

struct StationPicture : StationBoot {
  void SetUp() override {
    FD_REQUIRE_GL();
    StationBoot::SetUp();
  }
  // The frame, written out when asked; the count of sampled pixels that differ from the frame's first pixel.
  size_t shot(const std::string& name) {
    if (engine->transitionLayer) engine->transitionLayer->removeChildren();
    auto image = picture::renderStage(*platform::Lib::stage());
    if (!image) return 0;
    if (const char* dir = std::getenv("FD_STATION_SHOTS")) image->savePNG(std::string(dir) + "/" + name + ".png");
    size_t varied = 0;
    const uint32_t corner = image->getPixel32(0, 0);
    for (int y = 0; y < image->height(); y += 4)
      for (int x = 0; x < image->width(); x += 4) varied += image->getPixel32(x, y) != corner;
    return varied;
  }
};

TEST_F(StationPicture, TheSavedBadgeAndTheLowHullWarning) {
  land({{"ship hull", 1}, {"ship hull MAX", 10}, {"Ship Energy Cap", 10}, {"Ship Batteries", 10},
        {"Scrap", 1234}, {"Scrap Bank", 4500}});
  set({{"ship energy", 10}});
  ms(1500);  // the landing's save has shown its badge
  EXPECT_GT(shot("station-saved"), 1000u);
  ms(2500);  // the low-hull notice has risen; the warning frame is in its lit part of the blink
  EXPECT_GT(shot("station-hull-low"), 1000u);
}

TEST_F(StationPicture, TheHullIndicatorShowsFaintlyOverTheBackdrop) {
  land({{"ship hull", 1}, {"ship hull MAX", 3}});
  ms(300);
  const auto indicators = actorsOf(1042);
  ASSERT_EQ(indicators.size(), 1u) << "the station scene places one hull indicator";
  const orlinth::ActorPtr& indicator = indicators[0];
  if (engine->transitionLayer) engine->transitionLayer->removeChildren();
  const auto with = picture::renderStage(*platform::Lib::stage());
  if (const char* dir = std::getenv("FD_STATION_SHOTS")) with->savePNG(std::string(dir) + "/station-hull-indicator.png");
  indicator->disableActorDrawing();
  const auto without = picture::renderStage(*platform::Lib::stage());
  indicator->enableActorDrawing();
  ASSERT_TRUE(with && without);
  // The same frame with and without the indicator: its picture changes a good part of its box, and only there.
  const double scale = static_cast<double>(with->width()) / 544;
  const int x0 = static_cast<int>(indicator->getX() * scale), y0 = static_cast<int>(indicator->getY() * scale);
  const int x1 = static_cast<int>((indicator->getX() + indicator->getWidth()) * scale);
  const int y1 = static_cast<int>((indicator->getY() + indicator->getHeight()) * scale);
  const auto differs = [](uint32_t a, uint32_t b) {
    for (int shift = 0; shift < 32; shift += 8)
      if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > 6) return true;
    return false;
  };
  size_t inside = 0, outside = 0, box = 0;
  for (int y = 0; y < with->height(); ++y)
    for (int x = 0; x < with->width(); ++x) {
      const bool in = x >= x0 && x < x1 && y >= y0 && y < y1;
      box += in;
      if (differs(with->getPixel32(x, y), without->getPixel32(x, y))) ++(in ? inside : outside);
    }
  EXPECT_GT(inside, box / 5) << "the indicator at (" << indicator->getX() << ", " << indicator->getY() << ") on "
                             << indicator->getLayerName() << " is not seen";
  EXPECT_EQ(outside, 0u);
}

}  // namespace
