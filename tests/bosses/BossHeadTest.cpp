// The mothership head on the final-boss board of boss "a" (core 720): its set-up by boss kind, its attack cycle
// (which pattern at which step, where it moves and where the laser starts), its muzzle tables and its energy per
// turn message.
#include <cmath>

#include "../support/BossBoard.h"

namespace {

struct HeadBoard : BossBoard {
  orlinth::ActorPtr core;
  Head* head = nullptr;

  void start(const std::string& kind) {
    landOn("final_boss", kind, {{"Stealth System UP", true}, {"ship hull", 99}, {"ship hull MAX", 99}});
    const int type = kind == "a" ? kCoreA : kind == "b" ? kCoreB : kCoreC;
    ASSERT_EQ(count(type), 1) << "the final-boss board has its core";
    core = actorsOf(type)[0];
    head = &headOf(core);
  }
  int lasers() const { return count(239); }
};

TEST_F(HeadBoard, SetUpTakesTheCycleLengthFromTheBossKind) {
  for (const auto& [kind, cycles] : {std::pair{"a", 15.0}, {"b", 15.0}, {"c", 5.0}}) {
    SCOPED_TRACE(kind);
    start(kind);
    EXPECT_EQ(head->_Cycles, cycles);
    EXPECT_EQ(head->_CyclesMAX, cycles);
    EXPECT_EQ(head->_PirateEnergyCAP, head->_PirateEnergy) << "the cap is the data's energy";
    EXPECT_FALSE(core->getActorValue("movable").toBool());
  }
}

TEST_F(HeadBoard, BossACycleAlternatesLaserAndStationMoves) {
  start("a");
  // Step by step from the set-up (15 of 15): the counter, its parity, and a laser or the station reached.
  struct Row {
    double cycles;
    const char* type;
    bool laser;
    double x, y, turn;
  };
  const Row rows[] = {{0, "even", true, 0, 0, 0},     {1, "odd", false, 0, 0, 315},     {2, "even", true, 0, 0, 0},
                      {3, "odd", false, 0, 96, 270},  {4, "even", true, 0, 0, 0},       {5, "odd", false, 0, 224, 225},
                      {6, "even", true, 0, 0, 0},     {7, "odd", false, 192, 192, 180}, {8, "even", true, 0, 0, 0},
                      {9, "odd", false, 384, 192, 135}, {10, "even", true, 0, 0, 0},    {11, "odd", false, 384, 96, 90},
                      {12, "even", true, 0, 0, 0},    {13, "odd", false, 384, 0, 45},   {14, "even", true, 0, 0, 0},
                      {15, "odd", false, 384, 0, 45}, {0, "even", true, 0, 0, 0}};
  int step = 0;
  for (const Row& r : rows) {
    SCOPED_TRACE(++step);
    const int before = lasers();
    head->_customEvent_action();
    EXPECT_EQ(head->_Cycles, r.cycles);
    EXPECT_EQ(head->_CyclesType, r.type);
    EXPECT_EQ(lasers(), before + (r.laser ? 1 : 0));
    steps(45);  // the move's tween (0.05 s) and the 420 ms look change
    EXPECT_EQ(core->getAnimation(), r.laser ? "atk emp" : "idle emp");
    if (!r.laser) {
      EXPECT_DOUBLE_EQ(core->getX(), r.x);
      EXPECT_DOUBLE_EQ(core->getY(), r.y);
      EXPECT_NEAR(std::fmod(core->getAngleInDegrees() + 360, 360), r.turn, 0.01);
    }
    // The held laser leaves at the next enemy phase; end it here so the count stays readable.
    for (const auto& l : actorsOf(239)) Script::recycleActor(l);
  }
}

TEST_F(HeadBoard, AMoveRecordsTheFacingFromTheLastStationAndTheLaserTakesItsMuzzleRow) {
  start("a");
  head->_Cycles = 0;
  head->_customEvent_action();  // 1: to (0, 0), turning to 315
  steps(10);
  head->_customEvent_action();  // 2: a laser
  steps(10);
  head->_customEvent_action();  // 3: to (0, 96), facing 315 recorded before the turn to 270
  EXPECT_EQ(head->_TurretScanRotation, 315);
  steps(10);
  for (const auto& l : actorsOf(239)) Script::recycleActor(l);
  head->_customEvent_action();  // 4: the laser from row 291 to 335: (x + 32, y + 32), then a quarter of the size
  ASSERT_EQ(lasers(), 1);
  EXPECT_EQ(head->_BulletXPosition, 32);
  EXPECT_EQ(head->_BulletYPosition, 96 + 32);
  const orlinth::ActorPtr laser = actorsOf(239)[0];
  EXPECT_DOUBLE_EQ(laser->getX(false), 32 + 0.25 * core->getWidth());
  EXPECT_DOUBLE_EQ(laser->getY(false), 128 + 0.25 * core->getHeight());
  EXPECT_EQ(laser->getValue("EnemieLaser", "_Hold").toFloat(), 1) << "boss a holds its beam";
}

TEST_F(HeadBoard, WhereTheHeadStandsAfterItsNextActionsIsWhereItsRoundTakesIt) {
  start("a");
  // From every count of the round, wrap included: the place told for 1 to 4 actions ahead, then the actions.
  for (double from = 0; from <= 15; ++from) {
    SCOPED_TRACE(from);
    head->_Cycles = from;
    double told[5][2];
    for (int k = 1; k <= 4; ++k) ASSERT_TRUE(head->standsAfter(k, told[k][0], told[k][1]));
    for (int k = 1; k <= 4; ++k) {
      head->_customEvent_action();
      steps(45);
      EXPECT_DOUBLE_EQ(core->getX(), told[k][0]) << k << " ahead";
      EXPECT_DOUBLE_EQ(core->getY(), told[k][1]) << k << " ahead";
      for (const auto& l : actorsOf(239)) Script::recycleActor(l);
    }
  }
  start("b");
  double x, y;
  EXPECT_FALSE(head->standsAfter(1, x, y)) << "only boss a walks a round";
}

TEST_F(HeadBoard, OtherBossKindsOnlyCountAndAnEmptyCycleFiresEveryStep) {
  start("c");
  const double x = core->getX(), y = core->getY();
  for (double expected : {0.0, 1.0, 2.0, 3.0, 4.0, 5.0, 0.0}) {
    head->_customEvent_action();
    EXPECT_EQ(head->_Cycles, expected);
  }
  steps(50);
  EXPECT_EQ(lasers(), 0);
  EXPECT_EQ(core->getX(), x);
  EXPECT_EQ(core->getY(), y);

  start("a");
  head->_CyclesMAX = 0;
  for (int i = 0; i < 3; ++i) {
    head->_customEvent_action();
    EXPECT_EQ(head->_Cycles, 0);
    EXPECT_EQ(head->_CyclesType, "even");
  }
  EXPECT_EQ(lasers(), 3);
}

TEST_F(HeadBoard, MuzzleTablesByFacing) {
  start("b");
  core->setX(100);
  core->setY(40);
  struct Row {
    double facing, dxA, dx, dy;
  };
  const Row rows[] = {{0, -8, 16, 0},    {360, -8, 16, 0},  {10, 16, 16, 0},   {45, 16, 16, 32}, {90, 16, 16, 16},
                      {120, 0, 0, 0},    {180, 16, 16, 0},  {225, 32, 32, 0},  {270, 32, 32, 16}, {315, 32, 32, 32},
                      {350, 16, 16, 0}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.facing);
    head->_TurretScanRotation = r.facing;
    head->_customEvent_Bullet_Position_a();
    EXPECT_EQ(head->_BulletXPosition, 100 + r.dxA);
    EXPECT_EQ(head->_BulletYPosition, 40 + r.dy);
    head->_customEvent_Bullet_Position();
    EXPECT_EQ(head->_BulletXPosition, 100 + r.dx);
    EXPECT_EQ(head->_BulletYPosition, 40 + r.dy);
  }
  // A facing in no row keeps the last muzzle.
  head->_TurretScanRotation = 20.5;
  head->_customEvent_Bullet_Position();
  EXPECT_EQ(head->_BulletXPosition, 100 + 16);
}

TEST_F(HeadBoard, EachTurnMessageSpendsOneEnergyOnOneAttackAStepLaterAndAnEmpHoldsIt) {
  start("c");
  head->_Cycles = 0;
  for (int i = 0; i < 3; ++i) head->_customEvent_ActionPass();  // three player actions
  EXPECT_EQ(head->_PirateEnergy, 6);
  EXPECT_EQ(head->_Cycles, 0) << "each attack starts one turn step later";
  steps(6);
  EXPECT_EQ(head->_Cycles, 3);
  head->_customEvent_UPDATE();
  EXPECT_EQ(head->_PirateEnergy, 9);

  // An EMP of count 1: no attack in this phase nor the next; energy 0 until the phase after.
  head->_DamageState2->set(rt::Value("emp"), rt::Value(1));
  head->_customEvent_ActionPass();
  head->_customEvent_UPDATE();
  EXPECT_EQ(head->_PirateEnergy, 0);
  EXPECT_EQ(head->_DamageState2->get(rt::Value("emp")).toFloat(), 0);
  head->_customEvent_ActionPass();
  head->_customEvent_UPDATE();
  EXPECT_FALSE(head->_DamageState2->has(rt::Value("emp")));
  EXPECT_EQ(head->_PirateEnergy, 0);
  head->_customEvent_ActionPass();
  steps(6);
  EXPECT_EQ(head->_Cycles, 3) << "no attack while the EMP held it";
  head->_customEvent_UPDATE();
  EXPECT_EQ(head->_PirateEnergy, 9);
}

TEST_F(HeadBoard, HazardCostsOneHullPerPhaseAndTheReadoutNeverShowsBelowZero) {
  start("b");
  head->_DamageState2->set(rt::Value("hazard"), rt::Value(2));
  for (int i = 0; i < 3; ++i) head->_customEvent_UPDATE();
  EXPECT_EQ(head->_Life, 6);
  EXPECT_FALSE(head->_DamageState2->has(rt::Value("hazard")));
  head->_Life = -2;
  steps(2);
  EXPECT_EQ(head->_LifeTEXT, "0");
}

}  // namespace
