// Every short-lived effect actor of the board goes back to its pool by itself, at its own time, and a reused one
// starts its life afresh; nothing it scheduled outlives it.
#include "../support/EffectsBoard.h"

using orlinth::ActorPtr;
using orlinth::Script;

TEST_F(EffectsBoard, EveryEffectActorRecyclesItselfOnTime) {
  struct Case {
    int type;
    const char* name;
    int lifeMs;
  };
  const Case cases[] = {
      // The overlay's last task is made inside an earlier one and counts that step: 5200 + 200 - 10.
      {8, "ShotFlash", 400},           {756, "TurretShotFlash", 400},  {750, "EnergyReceivePulse", 600},
      {748, "EnergySupplyPulse", 600}, {73, "ExplosionDebris", 250},   {50, "EnemyShotSpark", 300},
      {54, "HitSpark", 300},           {255, "EmpSpark", 350},         {871, "JumpFlash", 600},
      {696, "ShipExitEffect", 6000},   {518, "JumpOutFlash", 300},     {276, "SmokePuffA", 1400},
      {273, "SmokePuffB", 1300},       {918, "BannerFrame", 3600},     {46, "ShieldShatter", 610},
      {48, "ExplosionBlast", 500},     {636, "FlickerOverlay", 5390},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (int life = 0; life < 2; ++life) {  // a fresh actor, then the same one from its pool
      ActorPtr a = make(c.type, 200, 120);
      ASSERT_TRUE(a);
      EXPECT_EQ(a->getType()->name, c.name);
      steps(c.lifeMs / 10 - 1);
      EXPECT_TRUE(a->isAlive()) << "still there 10 ms before its time";
      steps(1);
      EXPECT_FALSE(a->isAlive()) << "gone at " << c.lifeMs << " ms";
    }
  }
}

TEST_F(EffectsBoard, SparksAndPulsesTakeTheirSizes) {
  struct Case {
    int type;
    int atMs;
    double scaleX, scaleY;
  };
  const Case cases[] = {
      {8, 350, 1.6, 1.6},   {750, 0, 2.5, 2.5},    {750, 600 - 10, 1.0, 1.0}, {748, 590, 3.0, 3.0},
      {255, 0, 0.15, 0.3},  {255, 100, 1.0, 1.0},  {255, 340, 0.2, 0.4},      {73, 240, 0.25, 0.25},
      {696, 0, 4.1, 4.1},   {50, 290, 1.5, 1.5},   {54, 290, 1.0, 1.0},       {918, 300, 2.5, 1.0},
      {276, 800, 1.3, 1.3}, {273, 1290, 1.2, 1.2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.type << " at " << c.atMs);
    ActorPtr a = make(c.type, 200, 120);
    ASSERT_TRUE(a);
    steps(c.atMs / 10);
    EXPECT_NEAR(a->realScaleX, c.scaleX, 0.03);
    EXPECT_NEAR(a->realScaleY, c.scaleY, 0.03);
    Script::recycleActor(a);
  }
}
