// The hyper-jump effect's sizes, timings and sounds, and the flicker cycle of "True Flicker On Collision".
#include <algorithm>

#include "../support/EffectsBoard.h"
#include "scripts/effects/Design_35_35_HyperJumpEffect.h"
#include "scripts/effects/Design_48_48_TrueFlickerOnCollision.h"

using orlinth::ActorPtr;
using orlinth::Script;
using Jump = scripts::Design_35_35_HyperJumpEffect;
using Flicker = scripts::Design_48_48_TrueFlickerOnCollision;

namespace {
constexpr int PirateDrone = 12, Gunship = 63, Carrier = 67, HitSpark = 54, JumpOutFlash = 518;
}  // namespace

TEST_F(EffectsBoard, AJumpingShipSquashesHidesAndIsRecycledOnTime) {
  ActorPtr a = make(PirateDrone, 160, 96);
  ASSERT_TRUE(a);
  // The creation starts a jump-in by itself, so the script is already mid-run here: the sizes
  // settle by 120 ms and the sound is back by 260 ms. The jump-out below must wait for both.
  Jump& j = script<Jump>(a);
  EXPECT_EQ(j._TransitionTime, 0.11);
  EXPECT_EQ(j._EndTime, 0.12);
  EXPECT_EQ(j._JumpSound, Script::getSound(625)) << "the creation's jump sound";
  steps(12);
  EXPECT_NEAR(a->realScaleX, 1, 1e-9) << "the creation's jump-in unfolds in 0.11 s";
  steps(14);
  EXPECT_EQ(j._JumpSound, Script::getSound(96)) << "back to the effect sound 250 ms after the jump-in";
  EXPECT_FALSE(attr("jumping").toBool());

  // Taken before the message, so that the count holds just the flash this jump makes.
  const auto before = snapshot();
  a->say(Jump::NAME, Jump::HyperJump, {});
  EXPECT_TRUE(attr("jumping").toBool());
  const auto flashes = created(before, JumpOutFlash);
  ASSERT_EQ(flashes.size(), 1u);
  // 100 ms, one step short of the 0.11 s transition; the single steps that follow pin hiding and
  // recycling to their own 10 ms.
  steps(10);
  EXPECT_TRUE(a->isAlive());
  EXPECT_NEAR(flashes[0]->realScaleX, 0.5, 0.1) << "a 32-pixel ship's flash shrinks to 0.5";
  steps(1);  // 110 ms
  EXPECT_FALSE(a->drawActor) << "hidden after the transition time";
  EXPECT_NEAR(a->realScaleX, 0.3, 1e-9);
  EXPECT_NEAR(a->realScaleY, 1.3, 1e-9);
  steps(1);  // 120 ms
  EXPECT_FALSE(a->isAlive()) << "recycled after the end time";
  EXPECT_TRUE(attr("jumping").toBool()) << "its 250 ms reset went with it";
  // 370 ms after the jump began. The flash outlives the ship that made it, so its removal cannot
  // hang on that ship's timers.
  steps(25);
  EXPECT_FALSE(flashes[0]->isAlive()) << "the flash went after 300 ms";
}

TEST_F(EffectsBoard, JumpPiecesAreSizedByTheShip) {
  struct Case {
    int type;
    double inFinal, outFinal;
  };
  for (const Case c : {Case{PirateDrone, 2.5, 0.5}, Case{Gunship, 3.5, 0.6}, Case{Carrier, 4.5, 0.6}}) {
    SCOPED_TRACE(c.type);
    ActorPtr a = make(c.type, 160, 96);
    // 300 ms, past the creation's jump-in and its 250 ms reset.
    steps(30);
    auto before = snapshot();
    set("jumping", false);
    a->say(Jump::NAME, Jump::HyperJumpOutEffect, {});
    auto out = created(before, JumpOutFlash);
    ASSERT_EQ(out.size(), 1u);
    // 260 ms lets the jump-out's reset run before the jump-in starts; the new snapshot then leaves
    // older sparks out.
    steps(26);
    before = snapshot();
    a->say(Jump::NAME, Jump::HyperJumpInEffect, {});
    EXPECT_TRUE(a->drawActor) << "shown at once";
    auto in = created(before, HitSpark);
    ASSERT_EQ(in.size(), 1u);
    // The spark is measured at 290 ms, near its full size, hence the slack of 0.02.
    steps(29);
    EXPECT_NEAR(in[0]->realScaleX, c.inFinal, 0.02) << "width " << a->getWidth();
    steps(5);
    Script::recycleActor(a);
  }
}

TEST_F(EffectsBoard, TwoJumpsWithinAQuarterSecondSoundOnce) {
  ActorPtr a = make(PirateDrone, 160, 96), b = make(PirateDrone, 224, 96);
  steps(30);
  set("jumping", false);
  a->say(Jump::NAME, Jump::HyperJumpOutEffect, {});
  EXPECT_TRUE(attr("jumping").toBool());
  steps(10);
  b->say(Jump::NAME, Jump::HyperJumpOutEffect, {});
  steps(16);  // 260 ms after the first: its reset ran; the second's runs at 350
  // The attribute is one flag for both ships, not a count: it is down at 260 ms although the
  // second jump, begun at 100 ms, still has 90 ms to its own reset.
  EXPECT_FALSE(attr("jumping").toBool());
}

TEST_F(EffectsBoard, ThePlayersFlickerFollowsTheHull) {
  Flicker& f = script<Flicker>(ship());
  EXPECT_TRUE(f._ActorisPlayer);
  steps(300);  // past the landing's two flickers
  ASSERT_FALSE(f._Flickering);
  EXPECT_EQ(f._FlickerLength, 0.25) << "1 s over 1 + 3 flickers";
  struct Case {
    double hull;
    int hiddenSteps;
  };
  // A hull of 3 gives three off phases of half of 0.25 s, 12.5 steps each and counted as 13, so 39
  // in all; the slack of 3 allows one step per phase. A hull of 0 never hides the ship.
  for (const Case c : {Case{3, 3 * 13}, Case{0, 0}}) {
    SCOPED_TRACE(c.hull);
    set("ship hull", c.hull);
    ship()->say(Flicker::NAME, Flicker::Flicker, {});
    ship()->say(Flicker::NAME, Flicker::Flicker, {});  // a second one while it runs changes nothing
    int hidden = 0;
    // Sampled after each step over exactly 1 s, so the flicker must be over when the loop ends.
    for (int i = 0; i < 100; ++i) {
      steps(1);
      if (!ship()->drawActor) ++hidden;
    }
    EXPECT_NEAR(hidden, c.hiddenSteps, 3) << "three off phases of about 125 ms";
    EXPECT_FALSE(f._Flickering) << "ended at 1 s";
    EXPECT_TRUE(ship()->drawActor);
  }
}

TEST_F(EffectsBoard, APlayerShotMakesAPirateFlicker) {
  ActorPtr a = make(PirateDrone, 160, 96);
  steps(30);
  Flicker& f = script<Flicker>(a);
  // The enemy shot has to come first: after the player's shot the flicker would be running already
  // and this check would prove nothing.
  touch(a, bare(7));
  EXPECT_FALSE(f._Flickering) << "an enemy shot starts none";
  touch(a, bare(4));
  EXPECT_TRUE(f._Flickering);
  steps(26);
  EXPECT_FALSE(a->drawActor) << "off at 250 ms";
  // 390 ms: the off phase began at 250 ms and lasts 125 ms, so it ended at 375 ms.
  steps(13);
  EXPECT_TRUE(a->drawActor);
}
