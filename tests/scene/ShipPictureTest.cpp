// The player ship drawn by the GL renderer on the combat board: halfway through a move to the next tile, and in
// the moment after a toxic hit (the toxic tint, the damage number rising), compared with the stored pictures.
#include <gtest/gtest.h>

#include "../support/ShipBoot.h"
#include "../support/PictureHarness.h"
#include "scripts/combat/CombatIds.h"

namespace {

struct ShipPicture : ShipBoot {
  void SetUp() override {
    FD_REQUIRE_GL();
    ShipBoot::SetUp();
  }
};

TEST_F(ShipPicture, MidMoveAndTakingAHit) {
  landShip({{"time", 0.6}, {"Shaders on_off", false}});
  if (engine->transitionLayer) engine->transitionLayer->removeChildren();  // the scene switch's cover
  steps(160);  // the tiles take presses after 1.5 s
  orlinth::ActorPtr tile;
  for (const auto& t : actorsOf(scripts::ids::BoardTile))
    if (t->getX() == ship()->getX() + 32 && t->getY() == ship()->getY() - 32) tile = t;
  ASSERT_TRUE(tile);
  tile->say("gridinterface", rt::Name("_customEvent_PressTile"), {});
  steps(6);
  auto moving = picture::renderStage(*platform::Lib::stage());
  ASSERT_TRUE(moving);
  EXPECT_EQ(picture::compareWithStored(*moving, "ship-moving", 3, 50), "");

  steps(120);
  props()._onlyhitonce = 0;
  auto shot = std::make_shared<orlinth::Actor>(93000, -1, 7);
  shot->setActorValue("damage", 1);
  shot->setActorValue("BulletType", "hazard");
  orlinth::Collision c;
  c.thisActor = c.actorA = ship();
  c.otherActor = c.actorB = shot;
  props().hitBy(Props::Hit::EnemyShot, c);
  steps(32);  // past the shake: the damage number rises off the ship, which keeps its toxic tint
  auto hit = picture::renderStage(*platform::Lib::stage());
  ASSERT_TRUE(hit);
  EXPECT_EQ(picture::compareWithStored(*hit, "ship-hit", 3, 50), "");
}

}  // namespace
