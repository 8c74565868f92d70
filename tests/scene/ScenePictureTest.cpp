// The combat scene drawn by the GL renderer on Mesa: its tile board, an animated beacon and the scrolled
// background, compared with the stored picture (FD_UPDATE_PICTURES=1 rewrites it).
#include <gtest/gtest.h>

#include "../support/PictureHarness.h"
#include "../support/GameBoot.h"
#include "orlinth/behavior/Script.h"
#include "orlinth/models/scene/ScrollingBitmap.h"
#include "orlinth/models/scene/layers/BackgroundLayer.h"

namespace {

struct ScenePicture : GameBoot {
  void SetUp() override {
    FD_REQUIRE_GL();
    GameBoot::SetUp();
    orlinth::Script::seedRandom(1234);  // the board's enemies act on random draws
  }
};

TEST_F(ScenePicture, CombatSceneWithTilesAndAScrollingBackground) {
  engine->loadScene(0);
  ASSERT_TRUE(engine->scene);
  ASSERT_EQ(engine->tables.backgroundLayers.size(), 1u);
  auto& background = *engine->tables.backgroundLayers[0];
  background.setScrollSpeed(-10, 5);
  auto* scrolling = background.scrollingChild();
  ASSERT_TRUE(scrolling);
  for (int i = 0; i < 30; ++i) platform::Lib::advance(16);
  // The background has moved by itself, the board is drawn.
  EXPECT_LT(scrolling->image1->x(), 0);
  EXPECT_GT(scrolling->image1->y(), 0);
  auto image = picture::renderStage(*platform::Lib::stage());
  ASSERT_TRUE(image);
  EXPECT_EQ(picture::compareWithStored(*image, "scene-combat", 3, 50), "");
}

}  // namespace
