// What a destroyed boss part still takes: the toxic ticks and the EMP of every wreck, the knight's sword on the
// battery's and the engine's wrecks once per opening of their gate, every contact on the head's wreck, each with
// the hit feedback (a spark and the collision sound on channel 20), and never a second kill reward.
#include <string>

#include "../support/BossBoard.h"
#include "platform/tween/Easing.h"
#include "scripts/shots/Design_138_138.h"
#include "scripts/shots/Design_294_294_shipshield.h"

namespace {

using orlinth::ActorPtr;

struct WreckBoard : BossBoard {
  static constexpr int kCollisionSound = 88, kBatteryBlast = 251, kPulse = 748;

  // Destroys the part with a shot that takes its last two hull points; the kill pays "COMBO" 1 and "Reputation" 9
  // (its "max life" 9, from "COMBO" 0).
  template <class Part>
  void wreck(Part& part) {
    part._maxlife = 9;
    part._Life = 2;
    const ActorPtr shot = source(kShot, 2, "hull");
    part.onShot(shot);
    Script::recycleActor(shot);
    steps(3);
    ASSERT_TRUE(part._DieonlyONCE);
    ASSERT_EQ(num("COMBO"), 1);
    ASSERT_EQ(num("Reputation"), 9);
    part._onlyhitonce = 0;
  }
  void rewardUnchanged() {
    steps(3);
    EXPECT_EQ(num("COMBO"), 1) << "no second kill reward";
    EXPECT_EQ(num("Reputation"), 9);
  }
  void showsFeedback(const Feedback& f, int hits) {
    EXPECT_EQ(f.sparksMade(), hits);
    EXPECT_EQ(f.sound(), hits ? kCollisionSound : -1);
  }

  // Runs the check on a battery wreck, an engine wreck and (when the check takes it) a head wreck, each on its own
  // board.
  template <bool kHead, class F>
  void onEachWreck(F&& check) {
    {
      SCOPED_TRACE("battery");
      landOn("final_boss", "a", {{"Stealth System UP", true}});
      const ActorPtr a = actorsOf(kBattery)[0];
      check(batteryOf(a), a);
    }
    {
      SCOPED_TRACE("engine");
      landOn("boss", "a", {{"Stealth System UP", true}});
      const ActorPtr a = actorsOf(kEngine)[0];
      check(engineOf(a), a);
    }
    if constexpr (kHead) {
      SCOPED_TRACE("head");
      landOn("final_boss", "b", {{"Stealth System UP", true}});
      const ActorPtr a = actorsOf(kCoreB)[0];
      check(headOf(a), a);
    }
  }
};

TEST_F(WreckBoard, AWreckTakesItsToxicTicksWithTheHitFeedback) {
  onEachWreck<true>([this](auto& part, const ActorPtr& a) {
    wreck(part);
    if (HasFatalFailure()) return;
    const std::string look = a->getAnimation();
    const double life = part._Life;
    part._DamageState2->set(rt::Value("hazard"), rt::Value(1));
    // A count of 1 acts in two enemy phases: a hull point and the feedback in each.
    for (int phase = 1; phase <= 3; ++phase) {
      SCOPED_TRACE(phase);
      Feedback f(*this);
      part._customEvent_UPDATE();
      const int ticks = phase < 3 ? phase : 2;
      EXPECT_EQ(part._Life, life - ticks);
      showsFeedback(f, phase < 3 ? 1 : 0);
    }
    EXPECT_FALSE(part._DamageState2->has(rt::Value("hazard")));
    rewardUnchanged();
    steps(2);
    EXPECT_EQ(a->getAnimation(), look) << "the wreck keeps its look";
    if (a->typeID == kBattery) {
      EXPECT_EQ(num("BossBattery1"), 0) << "the wreck's supply stays 0 below 0 hull";
      EXPECT_EQ(count(kBatteryBlast), 1) << "no second explosion";
    } else if (a->typeID == kEngine) {
      EXPECT_EQ(count(kMark), 1) << "no second breach mark";
    }
  });
}

TEST_F(WreckBoard, AWreckTakesTheStormEmpAndItsEmpPhases) {
  onEachWreck<true>([this](auto& part, const ActorPtr& a) {
    wreck(part);
    if (HasFatalFailure()) return;
    part._customEvent_UPDATE();
    ASSERT_EQ(part._PirateEnergy, 9);
    const int pulses = count(kPulse);
    // Half the time the storm's EMP does nothing; otherwise an energy point, the feedback and "emp" for a phase.
    bool hit = false;
    for (int i = 0; i < 40 && !hit; ++i) {
      Feedback f(*this);
      part._customEvent_Take_AMBIENT_EMP_damage();
      hit = part._PirateEnergy != 9;
      showsFeedback(f, hit ? 1 : 0);
    }
    ASSERT_TRUE(hit);
    EXPECT_EQ(part._PirateEnergy, 8);
    EXPECT_EQ(part._DamageState2->get(rt::Value("emp")).toFloat(), 1);
    part._customEvent_UPDATE();
    EXPECT_EQ(part._PirateEnergy, 0);
    part._customEvent_UPDATE();
    EXPECT_EQ(part._PirateEnergy, 0);
    EXPECT_FALSE(part._DamageState2->has(rt::Value("emp")));
    part._customEvent_UPDATE();
    EXPECT_EQ(part._PirateEnergy, 9);
    if (a->typeID == kBattery) {
      EXPECT_EQ(count(kPulse), pulses) << "a wreck sends no supply pulse";
    }
    rewardUnchanged();
  });
}

TEST_F(WreckBoard, TheSwordHitsAWreckOncePerOpeningOfItsGateAndPaysNoSecondReward) {
  onEachWreck<false>([this](auto& part, const ActorPtr& a) {
    wreck(part);
    if (HasFatalFailure()) return;
    const double life = part._Life;
    const int blasts = count(kBatteryBlast) + count(kMark);
    // The sword swung onto the wreck and held there (not following the ship): contact reports on every logic step,
    // all counted, one hit.
    Feedback first(*this);
    ActorPtr sword = source(kSword, 1, "hull", "BulletType", a->getX() - 40, a->getY() + 16);
    sword->disableBehavior(scripts::Design_138_138::NAME);
    sword->moveTo(a->getX() + 16, a->getY() + 16, 0.1, platform::tween::Linear::easeNone);
    steps(20);
    EXPECT_GT(part._onlyhitoncesword, 2) << "the sword's contact is reported on many steps";
    EXPECT_EQ(part._Life, life - 1);
    EXPECT_FALSE(part._damageperturn);
    showsFeedback(first, 1);
    rewardUnchanged();
    Script::recycleActor(sword);
    steps(2);

    sword = source(kSword, 1, "hull", "BulletType", -300, -300);  // away from every enemy
    sword->disableBehavior(scripts::Design_138_138::NAME);
    struct Step {
      const char* what;
      bool pass, phase;  // the turn's pass (re-arms the counter) and the enemy phase (opens the gate) before it
      bool hit;
    };
    const Step table[] = {{"counter re-armed, gate still closed", true, false, false},
                          {"next enemy phase", true, true, true},
                          {"a second report in the same phase", false, false, false},
                          {"the phase after", true, true, true}};
    double lost = 1;
    for (const Step& s : table) {
      SCOPED_TRACE(s.what);
      if (s.pass) part._customEvent_ActionPass();
      if (s.phase) part._customEvent_UPDATE();
      steps(2);
      Feedback f(*this);
      part.onSword(sword);
      if (s.hit) ++lost;
      EXPECT_EQ(part._Life, life - lost);
      showsFeedback(f, s.hit ? 1 : 0);
    }
    rewardUnchanged();
    EXPECT_EQ(count(kBatteryBlast) + count(kMark), blasts) << "the wreck explodes once (its blast or breach mark)";
    if (a->typeID == kBattery) {
      EXPECT_EQ(num("BossBattery1"), 0);
      EXPECT_EQ(a->getAnimation(), "die");
    } else {
      EXPECT_EQ(a->getAnimation(), "dam3");
    }
  });
}

TEST_F(WreckBoard, AHeadWreckTakesEveryContactAndKeepsAttacking) {
  landOn("final_boss", "b", {{"Stealth System UP", true}, {"Spiked Hull", true}});
  Head& head = headOf(actorsOf(kCoreB)[0]);
  wreck(head);
  if (HasFatalFailure()) return;
  ASSERT_EQ(head._Life, 0);
  ActorPtr ship = this->ship();
  ASSERT_TRUE(ship);
  ship->setActorValue("BulletType", std::string("hull"));
  ship->setActorValue("damage", 1);
  ActorPtr shield = source(514, 2, "hull");
  shield->setValue(scripts::Design_294_294_shipshield::NAME, "_OffensiveShield", true);
  struct Contact {
    const char* what;
    ActorPtr source;
    int via;  // 0 shots, 1 explosions, 2 ram, 3 shield
    double life, energy;
  };
  const Contact contacts[] = {
      {"hull shot", source(kShot, 2, "hull"), 0, -2, 9},
      {"explosion", source(kBlast, 1, "hull", "ExplosionType"), 1, -3, 9},
      {"Spiked Hull ram", ship, 2, -4, 9},
      {"offensive shield (the gate reopened)", shield, 3, -6, 9},
      {"emp shot", source(kShot, 2, "emp"), 0, -6, 7},
  };
  for (const Contact& c : contacts) {
    SCOPED_TRACE(c.what);
    head._onlyhitonce = 0, head._onlyhitonceExplosion = 0;
    if (c.via == 3) head._customEvent_UPDATE();
    Feedback f(*this);
    switch (c.via) {
      case 0: head.onShot(c.source); break;
      case 1: head.onExplosion(c.source); break;
      case 2: head.onRam(c.source); break;
      default: head.onShield(c.source); break;
    }
    EXPECT_EQ(head._Life, c.life);
    EXPECT_EQ(head._PirateEnergy, c.energy);
    showsFeedback(f, 1);
    if (c.source != ship) Script::recycleActor(c.source);
  }
  EXPECT_EQ(head._DamageState2->get(rt::Value("emp")).toFloat(), 2);
  rewardUnchanged();

  // Its turn goes on: after the EMP has run out, each pass spends a point on an attack a turn step later.
  for (int i = 0; i < 4; ++i) head._customEvent_UPDATE();
  ASSERT_EQ(head._PirateEnergy, 9);
  const double cycles = head._Cycles;
  head._customEvent_ActionPass();
  EXPECT_EQ(head._PirateEnergy, 8);
  steps(8);
  EXPECT_NE(head._Cycles, cycles) << "the wreck attacked";
}

}  // namespace
