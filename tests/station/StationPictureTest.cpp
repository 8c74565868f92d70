// The station drawn by the GL renderer as a player sees it: just after the landing's save, with the saved badge
// beside the action bar, and at a low hull, with the warning frame around the hull and energy read-outs and the
// [HULL LOW] notice; the manual tab in the corner in both. Each frame must hold the station's picture;
// FD_STATION_SHOTS=<folder> also writes the frames there as PNG files for a person to look at.
#include <cstdlib>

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

}  // namespace
