// Pirate ships: set-up by difficulty and shield, the turn step with its energy and status effects, the action
// programme and the attack preview.
#include <cmath>

#include "../support/PirateBoard.h"
#include "scripts/GameAttributes.h"

using orlinth::ActorPtr;
using orlinth::Script;
namespace ids = scripts::ids;

TEST_F(PirateBoard, SetUpAdjustsEnergyByDifficultyAndGivesTheShieldItsLife) {
  struct Case {
    const char* mode;
    double energy, life;
    bool boss, shield;
    double wantEnergy, wantLife, wantMax, wantThreshold;
  };
  const Case cases[] = {
      {"easy", 1, 3, false, false, 1, 3, 3, 1},   {"normal", 1, 3, false, false, 1, 3, 3, 1},
      {"hard", 1, 3, false, false, 2, 3, 3, 1},   {"easy", 2, 3, false, false, 1, 3, 3, 1},
      {"other", 3, 3, false, false, 3, 3, 3, 1},  {"hard", 1, 9, true, false, 2, 18, 18, 1},
      {"hard", 1, 9, true, true, 2, 10, 10, 9},   {"normal", 1, 3, false, true, 1, 4, 4, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.mode) + (c.boss ? " boss" : "") + (c.shield ? " shield" : ""));
    Script::setGameAttribute("Dificulty MODE", c.mode);
    ActorPtr a = Script::createRecycledActorOnLayer(Script::getActorType(k64), 160, 64, 1, "front");
    Pirate& p = *fresh(a);
    p._PirateEnergy = c.energy, p._Life = c.life, p._IsBOSS = c.boss, p._HaveShield = c.shield;
    p.init();
    steps(2);
    EXPECT_EQ(p._PirateEnergy, c.wantEnergy);
    EXPECT_EQ(p._PirateEnergyCAP, c.wantEnergy);
    EXPECT_EQ(p._Life, c.wantLife);
    EXPECT_EQ(p._maxlife, c.wantMax);
    if (c.shield) {
      EXPECT_EQ(p._shieldbroken, c.wantThreshold);
      EXPECT_TRUE(p._ShieldImage) << "a 64 x 64 ship wears shield_64.png";
      EXPECT_TRUE(p._ShieldInstance);
    }
    Script::recycleActor(a);
  }
}

TEST_F(PirateBoard, StartFacingFollowsTheAngleAndActorValuesArePublished) {
  const std::pair<double, const char*> cases[] = {{0, "down"}, {90, "left"}, {180, "up"}, {270, "right"}, {45, "down"}};
  for (const auto& [angle, want] : cases) {
    SCOPED_TRACE(angle);
    ActorPtr a = Script::createRecycledActorOnLayer(Script::getActorType(k32), 96, 64, 1, "front");
    a->setAngle(angle, false);
    Pirate& p = *fresh(a);
    p._RotationStartState = "down";
    p.init();
    EXPECT_EQ(p._RotationStartState, want);
    EXPECT_TRUE(a->getActorValue("movable").toBool());
    EXPECT_EQ(a->getActorValue("BulletType").toString(), "hull");
    Script::recycleActor(a);
  }
}

TEST_F(PirateBoard, ProgrammeStepsInOrderRandomlyOrNotAtAllAndPreviewsTheNextStep) {
  ActorPtr a = place(k32, 96, 64);
  Pirate& p = pirate(a);
  p._Actions = actions({"wait", "shoot_s", "wait"});
  p._Actions->remove(rt::Value("action_3"));  // step 3 has no entry
  p._StepTurns = 3, p._CountTurnSteps = 0, p._IsAttack = 0;
  // After step 1 the preview shows step 2 (a shot); after step 2 it finds no entry for step 3 and changes nothing;
  // after step 3 it shows step 1 again (a wait).
  struct Step {
    double count;
    const char* before;
    const char* after;
  };
  const Step expected[] = {{1, "idle", "atk"}, {2, "idle", "idle"}, {3, "atk", "idle"}, {1, "idle", "atk"}};
  for (const Step& e : expected) {
    SCOPED_TRACE(e.count);
    a->setAnimation(e.before);
    p._customEvent_ActionList();
    EXPECT_EQ(p._CountTurnSteps, e.count);
    EXPECT_EQ(a->getAnimation(), e.before) << "the preview waits one turn step";
    steps(7);
    EXPECT_EQ(a->getAnimation(), e.after);
  }
  // Lowered below the counter: the next step falls back to 1.
  p._StepTurns = 2, p._CountTurnSteps = 5;
  p._customEvent_ActionList();
  EXPECT_EQ(p._CountTurnSteps, 1);
  // Programme off: the counter stays and no preview is scheduled.
  p._StepTurns = 0;
  a->setAnimation("idle");
  p._customEvent_ActionList();
  p._customEvent_is_attack();
  EXPECT_EQ(p._CountTurnSteps, 1);
  steps(7);
  EXPECT_EQ(a->getAnimation(), "idle");
  // Random mode draws every step of 1 to 3 and nothing else.
  p._StepTurns = 3, p._RandomTurnSteps = true;
  std::set<double> drawn;
  for (int i = 0; i < 60; ++i) {
    p._customEvent_ActionList();
    drawn.insert(p._CountTurnSteps);
  }
  EXPECT_EQ(drawn, (std::set<double>{1, 2, 3}));
}

TEST_F(PirateBoard, PreviewPicksTheBossElementFromTheShotClass) {
  struct Case {
    const char* next;
    bool boss;
    const char* before;
    const char* animation;
    const char* element;
  };
  const Case cases[] = {
      {"shoot_b_Dual", false, "emp", "atk", "emp"},      {"random_moveF", false, "emp", "idle", "emp"},
      {"shoot_b_Dual", true, "emp", "atk hull", "hull"}, {"shoot_sm", true, "hull", "atk emp", "emp"},
      {"shoot_md", true, "emp", "atk toxic", "toxic"},   {"PortalGate", true, "toxic", "atk toxic", "toxic"},
      {"wait_toxic", true, "emp", "idle emp", "emp"},    {"no_such_action", false, "emp", "idle", "emp"},
  };
  ActorPtr a = place(720, 96, 64);  // a type with the element animations
  Pirate& p = pirate(a);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.next);
    p._Actions = actions({"random_moveF", c.next});
    p._StepTurns = 2, p._CountTurnSteps = 1, p._IsAttack = 0, p._IsBOSS = c.boss, p._AtkBossType = c.before;
    p._customEvent_is_attack();
    EXPECT_EQ(p._IsAttack, 2);
    EXPECT_EQ(a->getAnimation(), c.animation);
    EXPECT_EQ(p._AtkBossType, c.element);
  }
  // A prediction left past the programme by random steps stays where it is.
  p._StepTurns = 3, p._CountTurnSteps = 1, p._IsAttack = 3;
  p._customEvent_is_attack();
  EXPECT_EQ(p._IsAttack, 3);
}

TEST_F(PirateBoard, EnergyBuysOneActionPerPhaseAndOnePerPlayerActionAfter) {
  ActorPtr a = place(k32, 96, 64);
  Pirate& p = pirate(a);
  p._Actions = actions({"moveF"});
  p._StepTurns = 1, p._PirateEnergyCAP = 3, p._PirateEnergy = 0;
  const double y0 = a->getY();
  // The enemy phase: the ActionPass finds no energy (a preview), the UPDATE refills to 3 and acts at once.
  p._customEvent_ActionPass();
  p._customEvent_UPDATE();
  EXPECT_EQ(p._PirateEnergy, 2);
  steps(8);
  EXPECT_EQ(a->getY(), y0 + 32);
  // Each player action spends one point on one more action a turn step later.
  for (int k = 1; k <= 3; ++k) {
    p._customEvent_ActionPass();
    steps(12);
    EXPECT_EQ(a->getY(), y0 + 32 * std::min(k + 1, 3)) << "player action " << k;
  }
  EXPECT_EQ(p._PirateEnergy, 0);
}

TEST_F(PirateBoard, StatusEffectsRunDownOncePerEnemyPhase) {
  ActorPtr a = place(k64, 160, 64);
  Pirate& p = pirate(a);
  p._Actions = actions({"wait"});
  p._StepTurns = 1, p._Life = 10, p._PirateEnergyCAP = 2;
  p._DamageState2->set(rt::Value("hazard"), rt::Value(2));
  p._DamageState2->set(rt::Value("emp"), rt::Value(1));
  // hazard 2 costs a life at three phases; emp 1 zeroes the energy for two.
  const double life[] = {9, 8, 7, 7};
  const double energy[] = {0, 0, 1, 1};
  for (int phase = 0; phase < 4; ++phase) {
    SCOPED_TRACE(phase);
    p._customEvent_ActionPass();
    p._customEvent_UPDATE();
    EXPECT_EQ(p._Life, life[phase]);
    EXPECT_EQ(p._PirateEnergy, energy[phase]);
    steps(10);
  }
  EXPECT_FALSE(p._DamageState2->has(rt::Value("hazard")));
  EXPECT_FALSE(p._DamageState2->has(rt::Value("emp")));
}

TEST_F(PirateBoard, ToxicDeathEndsTheShipsTurnAndCountsTheAchievement) {
  Script::setGameAttribute("ach_purple_death_num", 8);
  ActorPtr a = place(k32, 96, 64);
  Pirate& p = pirate(a);
  p._Actions = actions({"shoot_s"});
  p._StepTurns = 1, p._Life = 1;
  p._DamageState2->set(rt::Value("hazard"), rt::Value(1));
  const auto before = snapshot();
  p._customEvent_UPDATE();
  EXPECT_FALSE(a->isAlive());
  EXPECT_EQ(Script::getGameAttribute("ach_purple_death_num").toInt(), 9);
  EXPECT_TRUE(created(before, ids::PirateShotA).empty()) << "a ship that died of its poison fires no more";
  EXPECT_FALSE(created(before, ids::ExplosionDebris).empty());
}

TEST_F(PirateBoard, HitCountersReArmHalfAStepAfterATickAndAfterTheShipsStep) {
  ActorPtr a = place(k32, 96, 64);
  Pirate& p = pirate(a);
  p._onlyhitonce = 1, p._onlyhitonceExplosion = 2, p._onlyhitonceShield = 0.5;
  p._PirateEnergy = 0;
  Script::setGameAttribute("ship_is_updating", true);
  p._customEvent_ActionPass();
  steps(1);
  EXPECT_EQ(p._onlyhitonce, 1) << "not before half a step";
  steps(4);
  EXPECT_EQ(p._onlyhitonce, 0);
  EXPECT_EQ(p._onlyhitonceExplosion, 0);
  EXPECT_EQ(p._onlyhitonceShield, 0.5) << "a counter below 1 is left alone";
  // Outside the ship's step the frame publisher re-arms a counter about 10 ms later.
  p._onlyhitonceShip = 2;
  Script::setGameAttribute("ship_is_updating", false);
  steps(4);
  EXPECT_EQ(p._onlyhitonceShip, 0);
}
