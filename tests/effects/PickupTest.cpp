// The scrap bits and energy orbs of the board: their magnet targets by ship type, the range of a pull, when a bit
// becomes collectable, the orb's scatter on request, and their own removal on contact.
#include "../support/EffectsBoard.h"
#include "scripts/effects/Design_165_165_EnergyCoin.h"
#include "scripts/effects/Design_333_333_ScrapParticleCoin.h"

using orlinth::ActorPtr;
using orlinth::Script;
using Bit = scripts::Design_333_333_ScrapParticleCoin;
using Orb = scripts::Design_165_165_EnergyCoin;

namespace {
constexpr int ScrapParticle = 257, EnergyOrb = 52, EnemyShots = 7, KnightSword = 1028;
}  // namespace

TEST_F(EffectsBoard, MagnetTargetsFollowTheShipType) {
  struct Case {
    const char* ship;
    const char* stance;  // "knight mode"
    double scrapDy, energyDy;
  };
  const Case cases[] = {
      {"balista", "shield", 0, 0}, {"dagger", "shield", 16, 16}, {"hammer", "shield", 0, 0},
      {"staff", "shield", 16, 16}, {"knight", "sword", 16, 16},  {"knight", "shield", 0, 0},
      {"knight", "none", 0, 16},   {"shield", "shield", 0, 0},   {"sword", "shield", 16, 16},
      {"frigate", "shield", 0, 0},
  };
  set("Scrap Magnet", true);
  set("Energy Magnet", true);
  // "ship_X" and "ship_Y" mirror the ship's corner every step; the energy pull reads the ship itself.
  const double px = ship()->getX(), py = ship()->getY();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.ship) + " " + c.stance);
    set("ship_type", c.ship);
    set("knight mode", c.stance);
    ActorPtr bit = make(ScrapParticle, px + 40, py);
    ActorPtr orb = make(EnergyOrb, px + 40, py);
    ASSERT_TRUE(bit && orb);
    steps(15);  // the bit's scatter ends
    bit->say(Bit::NAME, Bit::ActionPass, {});
    orb->say(Orb::NAME, Orb::ActionPass, {});
    EXPECT_EQ(script<Bit>(bit)._ShipMagnetPositonX, px + 4);
    EXPECT_EQ(script<Bit>(bit)._ShipMagnetPositonY, py + c.scrapDy);
    steps(1);
    EXPECT_EQ(script<Orb>(orb)._EMX, px);
    EXPECT_EQ(script<Orb>(orb)._EMY, py + c.energyDy);
    if (bit->isAlive()) Script::recycleActor(bit);
    if (orb->isAlive()) Script::recycleActor(orb);
  }
}

TEST_F(EffectsBoard, APullReachesSixtyFourPixelsAndNoFurther) {
  set("Scrap Magnet", true);
  set("ship_type", "balista");
  const double tx = num("ship_X") + 4, ty = num("ship_Y");
  struct Case {
    double dx, dy;
    bool pulled;
  };
  const double up = ty > 160 ? -1 : 1;  // towards the middle of the board, so that nothing leaves the screen
  for (const Case c : {Case{64, 0, true}, Case{-64, 64 * up, true}, Case{64.5, 0, false}, Case{0, 64.5 * up, false}}) {
    SCOPED_TRACE(testing::Message() << c.dx << ", " << c.dy);
    ActorPtr bit = make(ScrapParticle, tx + c.dx, ty + c.dy);
    steps(15);
    bit->setX(tx + c.dx, false, true), bit->setY(ty + c.dy, false, true);
    ASSERT_TRUE(bit->isAlive()) << tx << ", " << ty;
    bit->say(Bit::NAME, Bit::ActionPass, {});
    steps(2);
    const double moved = std::abs(bit->getX() - (tx + c.dx)) + std::abs(bit->getY() - (ty + c.dy));
    EXPECT_EQ(moved > 1, c.pulled) << "moved " << moved;
    if (bit->isAlive()) Script::recycleActor(bit);
  }
  set("Scrap Magnet", false);
  ActorPtr bit = make(ScrapParticle, tx + 32, ty);
  steps(15);
  const double x = bit->getX(), y = bit->getY();
  bit->say(Bit::NAME, Bit::ActionPass, {});
  steps(4);
  EXPECT_EQ(bit->getX(), x) << "no magnet, no pull";
  EXPECT_EQ(bit->getY(), y);
}

TEST_F(EffectsBoard, AScrapBitIsCollectableAfterOneStepTimeAndPaysOnce) {
  set("Scrap", 0);
  ActorPtr bit = make(ScrapParticle, 300, 200);
  bit->setActorValue("scrap", 3);
  bit->setActorValue("self_scrap", "yes");  // spilled by the ship itself
  EXPECT_TRUE(bit->getAnimation().rfind("Animation ", 0) == 0);
  touch(ship(), bit);
  touch(bit, ship());
  EXPECT_TRUE(bit->isAlive()) << "not yet collectable";
  EXPECT_EQ(num("Scrap"), 0);
  steps(10);  // "time" 0.1 s
  EXPECT_EQ(bit->getActorValue("self_scrap").toString(), "null");
  // Both sides see the contact in one step, and the ship's side twice: the bit pays once.
  touch(ship(), bit);
  touch(bit, ship());
  touch(ship(), bit);
  EXPECT_FALSE(bit->isAlive());
  EXPECT_EQ(num("Scrap"), 3);

  ActorPtr other = make(ScrapParticle, 300, 200);
  touch(other, bare(EnemyShots));
  EXPECT_FALSE(other->isAlive()) << "an enemy shot takes a bit even before it is collectable";
}

TEST_F(EffectsBoard, AnOrbScattersOnlyWhenAskedAndGoesOnContact) {
  ActorPtr still = make(EnergyOrb, 200, 160);
  ActorPtr moved = make(EnergyOrb, 200, 160);
  moved->setActorValue("moveble", true);  // written after the creation, as its creators do
  moved->setActorValue("energy", 2);
  steps(20);
  EXPECT_EQ(still->getX(), 200);
  EXPECT_EQ(still->getY(), 160);
  const double dx = moved->getX() - 200, dy = moved->getY() - 160;
  EXPECT_TRUE((dx == 0 || std::abs(dx) == 32) && (dy == 0 || std::abs(dy) == 32) && (dx != 0 || dy != 0))
      << dx << ", " << dy;

  set("ship_basic_attack", 0);
  ActorPtr sword = std::make_shared<orlinth::Actor>(96000, KnightSword, 4);
  touch(still, sword);
  EXPECT_TRUE(still->isAlive()) << "the uncharged sword leaves it";
  set("ship_basic_attack", 1);
  touch(still, sword);
  EXPECT_FALSE(still->isAlive());

  set("ship energy", 1);
  touch(ship(), moved);
  touch(moved, ship());
  touch(ship(), moved);
  EXPECT_FALSE(moved->isAlive());
  EXPECT_EQ(num("ship energy"), 3) << "paid once: 1 + 2";
}
