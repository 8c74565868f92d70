// The effects drawn by the GL renderer on the combat board, compared with the stored pictures: a mine's blast
// sequence with its debris, the scrap and energy a hit container and a dying ship leave, and a pirate ship
// jumping in beside one that flickers from a hit.
#include <gtest/gtest.h>

#include "../support/PictureHarness.h"
#include "../support/EffectsBoard.h"

namespace {

using orlinth::ActorPtr;
using orlinth::Script;

constexpr int SpaceMine = 18, PirateDrone = 12, ScrapWreck = 61, EnergyOrb = 52, Explosions = 8, PlayerShots = 4;

struct EffectsPicture : EffectsBoard {
  void SetUp() override {
    FD_REQUIRE_GL();
    EffectsBoard::SetUp();
    set("Shaders on_off", false);
    if (engine->transitionLayer) engine->transitionLayer->removeChildren();  // the scene switch's cover
    steps(160);
  }
  void expectPicture(const char* name) {
    auto image = picture::renderStage(*platform::Lib::stage());
    ASSERT_TRUE(image);
    EXPECT_EQ(picture::compareWithStored(*image, name, 3, 80), "");
  }
};

TEST_F(EffectsPicture, ABlastSequencePickupsAndAJumpIn) {
  ActorPtr mine = make(SpaceMine, 224, 128);
  ASSERT_TRUE(mine);
  Script::recycleActor(mine);
  steps(22);  // the large blast grown, the first small one with its debris
  expectPicture("effects-explosion");
  steps(80);

  ActorPtr wreck = make(ScrapWreck, 288, 192, "middle");
  wreck->setActorValue("scrap", 4);
  steps(2);
  touch(wreck, bare(Explosions, {{"ExplosionType", "hull"}, {"damage", 1}}));
  for (int i = 0; i < 3; ++i) {
    ActorPtr orb = make(EnergyOrb, 160 + 32 * i, 224);
    orb->setActorValue("energy", 1);
    orb->setActorValue("moveble", true);
  }
  steps(40);
  expectPicture("effects-pickups");

  ActorPtr hit = make(PirateDrone, 352, 96);
  steps(40);
  touch(hit, bare(PlayerShots));
  ActorPtr jumping = make(PirateDrone, 384, 160);
  steps(4);  // mid jump-in: the sliver unfolding in its flash, the spark opening
  expectPicture("effects-jump-in");
  steps(22);  // 260 ms after the hit: the first off phase of its flicker
  EXPECT_FALSE(hit->drawActor);
  expectPicture("effects-flicker");
}

}  // namespace
