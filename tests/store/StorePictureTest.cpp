// The open store drawn by the GL renderer: the upgrade page with an offer's tooltip, the weapon page with a
// weapon's hover line, and the scrap bank with its balances and hover text. Each frame must hold the panel's
// picture; FD_STORE_SHOTS=<folder> also writes the frames there as PNG files for a person to look at.
#include <cstdlib>

#include "../support/PictureHarness.h"
#include "StoreBoot.h"

namespace s = scripts::store;

namespace {

struct StorePicture : StoreBoot {
  void SetUp() override {
    FD_REQUIRE_GL();
    StoreBoot::SetUp();
  }
  // The frame, written out when asked.
  std::shared_ptr<platform::BitmapData> frame(const std::string& name) {
    if (engine->transitionLayer) engine->transitionLayer->removeChildren();
    auto image = picture::renderStage(*platform::Lib::stage());
    if (image && std::getenv("FD_STORE_SHOTS")) image->savePNG(std::string(std::getenv("FD_STORE_SHOTS")) + "/" + name + ".png");
    return image;
  }
  // The frame's count of pixels that differ from its first pixel.
  size_t shot(const std::string& name) {
    auto image = frame(name);
    if (!image) return 0;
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

// The station's dock column with the store closed and open. The slot backdrops lie on the hidden layer until an
// order concerns their slots; a sale concerns them all, and then the accessory backdrop shows beside the top three
// slots, the weapon backdrop beside the next two, and neither beside the main weapon.
TEST_F(StorePicture, TheDockColumnStandsOnItsBackdrops) {
  landAt("Weapom", {{"Accessories Button 1", "Dash"}, {"Accessories Button 3", "Shield"},
                    {"Weapoms Button 1", "Bullet EMP"}, {"ship energy", 5}});
  ms(500);
  ASSERT_TRUE(frame("station-dock-closed"));
  openStore();
  click(first(s::RecycleButton));
  ASSERT_EQ(text("TempBuyType"), "sell");
  input->moveTo(330, 250);  // the sale's hint follows the pointer: over the panel, clear of the read-outs
  steps(3);
  auto image = frame("station-dock-open");
  ASSERT_TRUE(image);
  const double S = image->width() / 544.0;
  // The backdrop tint beside a slot, in the strip between the slot's right edge and the backdrop's: blue for the
  // accessory slots, orange for the weapon slots.
  const auto tintBeside = [&](int slot) {
    int blue = 0, orange = 0;
    for (int y = static_cast<int>((17 + 34.0 * slot + 4) * S); y < (17 + 34.0 * slot + 28) * S; ++y)
      for (int x = static_cast<int>(530 * S); x < 537 * S; ++x) {
        const uint32_t p = image->getPixel32(x, y);
        const int r = (p >> 16) & 0xFF, b = p & 0xFF;
        blue += b > r + 80;
        orange += r > b + 80;
      }
    return blue > 4 && !orange ? 'a' : orange > 4 && !blue ? 'w' : blue || orange ? '?' : '-';
  };
  for (int i = 0; i < 6; ++i) EXPECT_EQ(tintBeside(i), i < 3 ? 'a' : i < 5 ? 'w' : '-') << "beside slot " << i;
}

}  // namespace
