// The combat HUD and a move tool-tip drawn by the GL renderer with fixture values, compared with the stored
// picture: the dock images, the read-outs, the board tint, the path line and the [MOVE-1] label.
#include <gtest/gtest.h>

#include "../support/CombatBoot.h"
#include "../support/PictureHarness.h"
#include "scripts/combat/CombatIds.h"

namespace {

struct CombatHudPicture : CombatBoot {
  void SetUp() override {
    FD_REQUIRE_GL();
    CombatBoot::SetUp();
  }
};

TEST_F(CombatHudPicture, ReadOutsAndAMoveToolTip) {
  land({{"ship_type", "balista"}, {"Advanced Jump Landing", false}, {"Shaders on_off", false},
        {"Ambient_Type", "normal"}, {"BossAmbient", "null"}, {"Ship_Engines", 1}, {"Scanner", false}});
  if (engine->transitionLayer) engine->transitionLayer->removeChildren();  // the scene switch's cover
  for (const auto& [k, v] : Attrs{{"Reputation", 12345}, {"COMBO", 2}, {"JumpNumber", 3}, {"Turns Left", 2},
                                  {"Scrap", 150}, {"ship hull", 2}, {"ship hull MAX", 5}, {"ship energy", 3},
                                  {"Ship Energy Cap", 4}})
    orlinth::Script::setGameAttribute(k, v);
  steps(160);
  pointAt(256 + 16, 224 + 16);  // the tile up and right of the ship
  steps(30);
  auto image = picture::renderStage(*platform::Lib::stage());
  ASSERT_TRUE(image);
  EXPECT_EQ(picture::compareWithStored(*image, "combat-hud", 3, 50), "");
}

}  // namespace
