// Pirate actions the other tests leave out: the two hyper-jumps' landing places, the melee lunge and its animation,
// and a boss's energy drawn from the final boss's batteries 700 ms into the enemy phase.
#include <cmath>
#include <set>

#include "../support/PirateBoard.h"
#include "scripts/behaviours/Design_111_111_Label.h"

using orlinth::ActorPtr;
using orlinth::Script;
namespace ids = scripts::ids;

TEST_F(PirateBoard, RandomJumpsLandOnATileInsideTheBoardNeverInTheFirstColumnOrRow) {
  // x and y are drawn from one tile to the board's size, then pulled in to keep the ship one tile clear of the
  // right and bottom edges.
  ActorPtr a = place(k32, 96, 64);
  Pirate& p = pirate(a);
  std::set<double> xs, ys;
  for (int i = 0; i < 300; ++i) {
    p._customEvent_JumpRandom();
    steps(1);  // no jump effect on the test ship: the landing follows at the next pass of the tasks
    xs.insert(a->getX());
    ys.insert(a->getY());
  }
  const double w = Script::getSceneWidth(), h = Script::getSceneHeight();
  EXPECT_EQ(*xs.begin(), 32);
  EXPECT_EQ(*xs.rbegin(), std::floor(w / 32) * 32 - 64) << "a draw past the last column but one is pulled in";
  EXPECT_EQ(*ys.begin(), 32);
  EXPECT_EQ(*ys.rbegin(), std::floor(h / 32) * 32 - 64);
  for (double x : xs) EXPECT_EQ(std::fmod(x, 32), 0) << x;
  EXPECT_EQ(xs.size(), static_cast<size_t>(std::floor(w / 32)) - 2) << "every column from the second to the clamp";
}

TEST_F(PirateBoard, TurretJumpsLandAboveThePlayerAndInsideTheBoard) {
  ActorPtr a = place(k64, 256, 160);  // 64 x 64
  Pirate& p = pirate(a);
  std::set<double> xs, ys;
  for (int i = 0; i < 200; ++i) {
    // The player at the left edge, one tile down: one or two ship heights above is y 0 or -64, both put to 0.
    Script::setGameAttribute("ship_X", 0);
    Script::setGameAttribute("ship_Y", 64);
    p._customEvent_turret_jump();
    for (int t = 0; t < 12; ++t) {  // it jumps out for its transition time, then lands where the player is then
      Script::setGameAttribute("ship_X", 0);
      Script::setGameAttribute("ship_Y", 64);
      steps(1);
    }
    xs.insert(a->getX());
    ys.insert(a->getY());
  }
  EXPECT_EQ(xs, (std::set<double>{0, 64, 128})) << "two ship widths either side, none below 0";
  EXPECT_EQ(ys, std::set<double>{0});
}

TEST_F(PirateBoard, MeleeMoveLungesOneStepAlongTheFacingAndShowsItsAttackForItsOwnTime) {
  constexpr int Rammer = 304;  // a ship whose sprite has "atk" and "idle"
  struct Case {
    double angle;
    double dx, dy;
  };
  const Case cases[] = {{0, 0, 32}, {90, -32, 0}, {180, 0, -32}, {270, 32, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.angle);
    ActorPtr a = place(Rammer, 224, 128, c.angle);
    Pirate& p = pirate(a);
    p._MeleeAnimationAtk = 0.5;
    p._velocity = 1;
    p._customEvent_MeleeMove();
    EXPECT_EQ(a->getAnimation(), "atk");
    steps(20);  // the step lasts "time" (0.05 s)
    EXPECT_EQ(a->getX(), 224 + c.dx);
    EXPECT_EQ(a->getY(), 128 + c.dy);
    EXPECT_EQ(a->getAnimation(), "atk") << "the attack lasts its own 0.5 s, not the step's";
    steps(31);
    EXPECT_EQ(a->getAnimation(), "idle");
    Script::recycleActor(a);
    scripts::forLiveOfType(ids::EnergyReceivePulse, [](const ActorPtr& x) { Script::recycleActor(x); });
  }
}

TEST_F(PirateBoard, ABossDrawsItsEnergyFromTheBatteries700MsIntoThePhase) {
  const auto live = [](int type) {
    int n = 0;
    scripts::forLiveOfType(type, [&](const ActorPtr&) { ++n; });
    return n;
  };
  struct Case {
    const char* name;
    rt::Value battery1, battery2;
    bool turret;
    rt::Value turretNumber;
    const char* bossType;
    double energy;    // after the renewal; 0 when nothing happens
    double labelDx;   // label x from the ship's x
    double slide;     // the label's slide
  };
  const Case cases[] = {
      {"boss part", 2, 0, false, rt::Value(), "a", 2, 8, 64},
      {"boss part of boss b", 1, 3, false, rt::Value(), "b", 4, 8, -64},
      {"turret 1", 2, 1, true, 1, "a", 3, 32, -64},
      {"turret 2", 2, 1, true, 2, "a", 3, 8, -64},
      {"turret without a number", 2, 1, true, "x", "a", 3, 0, -64},
      {"empty batteries", 0, 0, false, rt::Value(), "a", 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Script::setGameAttribute("BossBattery1", c.battery1);
    Script::setGameAttribute("BossBattery2", c.battery2);
    Script::setGameAttribute("Boss Type", c.bossType);
    ActorPtr a = place(k32, 160, 96);
    if (!c.turretNumber.isNull()) a->setActorValue("TurretNumber", c.turretNumber);
    Pirate& p = pirate(a);
    p._IsBOSS = true;
    p._IsaTurret = c.turret;
    p._PirateEnergy = 0;
    p._PirateEnergyCAP = 5;
    p._RenewedEnergyTextSlide = -64;
    const auto before = snapshot();
    const int pulses = live(ids::EnergyReceivePulse);
    p._customEvent_UPDATE();
    steps(68);
    EXPECT_EQ(p._PirateEnergy, 0) << "a boss is not refilled from its cap";
    steps(4);
    EXPECT_EQ(p._PirateEnergy, c.energy);
    const auto labels = created(before, ids::RenewedEnergyLabel);
    EXPECT_EQ(live(ids::EnergyReceivePulse), pulses + (c.energy > 0 ? 1 : 0)) << "the energy pulse";
    ASSERT_EQ(labels.size(), c.energy > 0 ? 1u : 0u);
    if (c.energy > 0) {
      EXPECT_EQ(p._RenewedEnergyX, 160 + c.labelDx);
      EXPECT_EQ(p._RenewedEnergyY, 96);
      EXPECT_EQ(p._RenewedEnergyTextSlide, c.slide);
      auto b = labels[0]->behaviors->find(scripts::Design_111_111_Label::NAME);
      ASSERT_TRUE(b && b->script);
      EXPECT_EQ(std::static_pointer_cast<scripts::Design_111_111_Label>(b->script)->_Text,
                "RENEWED \n ENERGY: [" + rt::Value(c.energy).toString() + "]");
      Script::recycleActor(labels[0]);
    }
    Script::recycleActor(a);
    scripts::forLiveOfType(ids::EnergyReceivePulse, [](const ActorPtr& x) { Script::recycleActor(x); });
  }
}
