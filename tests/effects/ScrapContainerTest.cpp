// The scrap container: one counted hit per re-arming, scrap bits by the hit's damage, its life by its width, and
// explosions that spill scrap but never end it.
#include "../support/EffectsBoard.h"
#include "scripts/effects/Design_165_165_ScrapCoin.h"

using orlinth::ActorPtr;
using orlinth::Script;
using Coin = scripts::Design_165_165_ScrapCoin;

namespace {
// The first three are actor types, for make and created; the last three are collision groups, for
// bare.
constexpr int ScrapWreck = 61, ScrapParticle = 257, HitSpark = 54, PlayerShots = 4, EnemyShots = 7, Explosions = 8;
}  // namespace

// Gives each test a fresh container that is armed from the start: its first hit counts without a
// call to rearm. The fixture keeps its pointer after the container ends, so the life can still be
// read after the last hit.
struct Container : EffectsBoard {
  ActorPtr wreck;
  void SetUp() override {
    EffectsBoard::SetUp();
    wreck = make(ScrapWreck, 256, 160, "middle");
    ASSERT_TRUE(wreck);
    wreck->setActorValue("scrap", 5);
    steps(1);
  }
  Coin& coin() { return script<Coin>(wreck); }
  // Re-arms as a turn step's action pass does: half a step time later.
  void rearm() {
    // The message alone does not arm it; the steps must follow, 60 ms against a delay of 50 ms.
    wreck->say(Coin::NAME, Coin::ActionPass, {});
    steps(6);  // "time" 0.1 s: 50 ms
  }
  size_t bitsSince(const std::set<int>& before) { return created(before, ScrapParticle).size(); }
};

TEST_F(Container, ThreeHullShotsEndASmallContainerOneHitPerRearming) {
  ASSERT_EQ(wreck->getWidth(), 32);
  EXPECT_EQ(coin()._life, 3) << "a 32-pixel container takes three";
  EXPECT_EQ(wreck->getActorValue("self_scrap").toString(), "null");
  // The life goes 3, 2, 1, 0 and the container stands until the last. The second round uses an
  // enemy's hazard shot to show that it costs the same as a player's hull shot.
  for (int hit = 1; hit <= 3; ++hit) {
    SCOPED_TRACE(hit);
    const auto before = snapshot();
    touch(wreck, bare(hit == 2 ? EnemyShots : PlayerShots, {{"BulletType", hit == 2 ? "hazard" : "hull"}, {"damage", 1}}));
    touch(wreck, bare(PlayerShots, {{"BulletType", "hull"}, {"damage", 1}}));  // the same half-step: not counted
    EXPECT_EQ(coin()._life, 3 - hit);
    EXPECT_EQ(bitsSince(before), 1u) << "damage 1: one bit";
    for (const auto& b : created(before, ScrapParticle)) EXPECT_EQ(b->getActorValue("scrap").toFloat(), 1);
    EXPECT_EQ(created(before, HitSpark).size(), 1u) << "one flash and spark: the second shot did nothing";
    EXPECT_EQ(wreck->isAlive(), hit < 3);
    if (hit == 1) {
      // Not re-armed: a later shot still finds the half-step's hit used up.
      steps(20);
      // 200 ms have passed without an action pass, so time by itself does not re-arm it.
      touch(wreck, bare(PlayerShots, {{"BulletType", "hull"}, {"damage", 1}}));
      EXPECT_EQ(coin()._life, 2);
    }
    if (hit < 3) rearm();
  }
}

TEST_F(Container, EmpShotsFlashAndExplosionsSpillWithoutEndingIt) {
  auto before = snapshot();
  touch(wreck, bare(EnemyShots, {{"BulletType", "emp"}, {"damage", 3}}));
  EXPECT_EQ(coin()._life, 3);
  EXPECT_EQ(bitsSince(before), 0u);
  EXPECT_EQ(created(before, HitSpark).size(), 1u) << "the flash and spark come whatever the shot";
  // 110 ms, longer than the re-arming delay, yet no action pass was sent.
  steps(11);
  touch(wreck, bare(PlayerShots, {{"BulletType", "hull"}, {"damage", 3}}));
  EXPECT_EQ(coin()._life, 3) << "the emp hit used up the half-step";

  // Twelve rounds, of which 0, 3, 6 and 9 are emp; the eight hull ones would use up a life of 3 if
  // explosions counted. Damage 9 spills two or three bits worth 2 to 4 each, so the ranges are
  // checked instead of one random outcome.
  for (int i = 0; i < 12; ++i) {
    rearm();
    before = snapshot();
    touch(wreck, bare(Explosions, {{"ExplosionType", i % 3 ? "hull" : "emp"}, {"damage", 9}}));
    const auto bits = created(before, ScrapParticle);
    if (i % 3) {
      EXPECT_GE(bits.size(), 2u);
      EXPECT_LE(bits.size(), 3u);
      for (const auto& b : bits) {
        EXPECT_GE(b->getActorValue("scrap").toFloat(), 2);
        EXPECT_LE(b->getActorValue("scrap").toFloat(), 4);
      }
    } else {
      EXPECT_TRUE(bits.empty()) << "an explosion of another type spills nothing";
    }
    for (const auto& b : bits) Script::recycleActor(b);
  }
  EXPECT_EQ(coin()._life, 3) << "explosions alone never end a container";
  EXPECT_TRUE(wreck->isAlive());
}

TEST_F(Container, TheShipMovingOntoItEndsItAndIsPaidOnce) {
  set("Scrap", 0);
  // One contact reported from both sides, and from the ship's side twice, with no step between.
  // Paying on each of the ship's reports would give 10 instead of 5.
  touch(ship(), wreck);
  touch(wreck, ship());
  touch(ship(), wreck);
  EXPECT_FALSE(wreck->isAlive());
  EXPECT_EQ(num("Scrap"), 5);
}
