// The open store drawn by the GL renderer: the upgrade page with an offer's tooltip, the weapon page with a
// weapon's hover line, and the scrap bank with its balances and hover text. Each frame must hold the panel's
// picture; FD_STORE_SHOTS=<folder> also writes the frames there as PNG files for a person to look at.
#include <cstdlib>

#include "../support/PictureHarness.h"
#include "../support/StoreBoot.h"

namespace s = scripts::store;

namespace {

struct StorePicture : StoreBoot {
  void SetUp() override {
    FD_REQUIRE_GL();
    StoreBoot::SetUp();
  }
  // The frame, written out when asked; the count of pixels that differ from the frame's first pixel.
  size_t shot(const std::string& name) {
    if (engine->transitionLayer) engine->transitionLayer->removeChildren();
    auto image = picture::renderStage(*platform::Lib::stage());
    if (!image) return 0;
    if (const char* dir = std::getenv("FD_STORE_SHOTS")) image->savePNG(std::string(dir) + "/" + name + ".png");
    size_t varied = 0;
    const uint32_t corner = image->getPixel32(0, 0);
    for (int y = 0; y < image->height(); y += 4)
      for (int x = 0; x < image->width(); x += 4) varied += image->getPixel32(x, y) != corner;
    return varied;
  }
};

TEST_F(StorePicture, TheUpgradePageTheWeaponPageAndTheBank) {
  landAt("UpgradeWeapom", {{"Scrap", 1234}, {"Scrap Bank", 4500}, {"PriceMult", 1.3}, {"Ship_Engines", 2}});
  openStore();
  input->moveTo(183 + 16, 137 + 16);  // the level-2 engine offer
  steps(5);
  EXPECT_GT(shot("store-upgrades"), 1000u);
  click(first(s::StorePageTabRight));
  ms(300);
  input->moveTo(189 + 16, 93 + 16);  // the second weapon offer
  steps(5);
  EXPECT_GT(shot("store-weapons"), 1000u);
  input->moveTo(16 + 20, 193 + 10);  // the deposit button
  steps(5);
  EXPECT_GT(shot("store-bank"), 1000u);
}

}  // namespace
