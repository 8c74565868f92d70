// The road of one explosion on a booted board: a watched mine ends, the explosions scene behaviour sets off its
// blast sequence, each blast's carrier writes its values, and what stands in range is touched and hurt while what
// stands out of range is not; every blast and debris actor goes by itself.
#include <cmath>

#include "../support/EffectsBoard.h"
#include "scripts/effects/Design_51_51_ExplosionsScene.h"
#include "scripts/effects/Design_52_52_ExplosaoExploded.h"

using orlinth::ActorPtr;
using orlinth::Script;
using Blasts = scripts::Design_51_51_ExplosionsScene;

namespace {

constexpr int SpaceMine = 18, ExplosionBlast = 48, HitSpark = 54, ExplosionDebris = 73, Meteor = 26, HazardRemnant = 269;

// Records the explosion values that reach the actor it listens on.
struct ContactSpy : orlinth::ActorScript {
  using ActorScript::ActorScript;
  std::vector<double> damages;
  void listen() {
    addCollisionListener(actor, rt::Value(rt::fn([this](rt::Args a) {
                           auto c = a.empty() ? nullptr : a[0].as<orlinth::Collision>();
                           if (c && c->otherActor && c->otherActor->getGroupID() == 8)
                             damages.push_back(c->otherActor->getActorValue("damage").toFloat());
                         })));
  }
};

struct Road : EffectsBoard {
  Blasts& scene() {
    auto b = engine->tables.behaviors->find(Blasts::NAME);
    if (!b || !b->script) throw std::runtime_error("the board has no explosions behaviour");
    return *std::static_pointer_cast<Blasts>(b->script);
  }
  std::shared_ptr<ContactSpy> spyOn(const ActorPtr& a) {
    auto s = std::make_shared<ContactSpy>(a);
    s->listen();
    spies_.push_back(s);
    return s;
  }
  std::vector<std::shared_ptr<ContactSpy>> spies_;
};

}  // namespace

TEST_F(Road, AMineEndsInBlastsThatHurtWhatIsInRangeOnly) {
  props()._onlyhitonce = 0;
  const double sx = ship()->getX(), sy = ship()->getY();
  ActorPtr near = make(Meteor, sx + 32, sy + 32), far = make(Meteor, sx < 272 ? sx + 224 : sx - 224, sy);
  ASSERT_TRUE(near && far);
  auto nearSpy = spyOn(near), farSpy = spyOn(far);
  const auto made = snapshot();

  ActorPtr mine = make(SpaceMine, sx, sy);
  ASSERT_TRUE(mine);
  Script::recycleActor(mine);  // recycled, not killed: it explodes the same
  EXPECT_EQ(scene()._ActorExploded, mine);
  EXPECT_EQ(scene()._XofMine, sx);
  EXPECT_EQ(scene()._YofMine, sy);

  auto blasts = created(made, ExplosionBlast);
  ASSERT_EQ(blasts.size(), 1u) << "the large blast comes at once";
  const ActorPtr large = blasts[0];
  EXPECT_EQ(large->getX(), sx);
  EXPECT_EQ(large->getY(), sy);
  EXPECT_EQ(large->getLayerID(), 2) << "moved to the layer of id 2";
  EXPECT_EQ(large->getActorValue("damage").toFloat(), 1) << "the scene's 1 over the carrier's own 2";
  EXPECT_EQ(large->getActorValue("ExplosionType").toString(), "hull");
  EXPECT_EQ(large->getActorValue("BulletType").toString(), "hull");
  EXPECT_EQ(large->getActorValue("BulletName").toString(), "Explosion");
  const double size = scene()._RandomSize;
  EXPECT_GE(size, 150);
  EXPECT_LE(size, 200);
  EXPECT_TRUE(created(made, ExplosionDebris).empty());

  steps(21);  // 210 ms: the first small blast
  blasts = created(made, ExplosionBlast);
  EXPECT_EQ(blasts.size(), 2u);
  EXPECT_EQ(created(made, ExplosionDebris).size(), 4u);
  for (const auto& b : blasts) {
    EXPECT_LE(std::abs(b->getX() - sx), 17) << "offsets of 16 at most, and the blast's stir of a pixel";
    EXPECT_LE(std::abs(b->getY() - sy), 16);
  }
  steps(20);  // 410 ms: the second, and the debris of the first is gone at 250 ms after it
  EXPECT_EQ(created(made, ExplosionBlast).size(), 3u) << "at 410 ms all three blasts stand";
  EXPECT_NEAR(large->realScaleX, size / 100, 1e-9) << "grown over 0.3 s";
  steps(10);  // 510 ms
  EXPECT_FALSE(large->isAlive()) << "the carrier retires its actor at 500 ms";

  EXPECT_EQ(num("ship hull"), 2) << "one hit of damage 1 for the ship in range";
  EXPECT_FALSE(nearSpy->damages.empty()) << "the meteor in range was touched";
  for (double d : nearSpy->damages) EXPECT_EQ(d, 1);
  EXPECT_TRUE(farSpy->damages.empty()) << "the meteor out of range was not";

  steps(80);  // the ship's hit notice lives a second
  EXPECT_TRUE(created(made, ExplosionBlast).empty());
  EXPECT_TRUE(created(made, ExplosionDebris).empty()) << "every effect of the sequence went by itself";
  EXPECT_TRUE(created(made, HitSpark).empty());
}

TEST_F(Road, LaterEndsMoveTheBlastsStillToComeAndADisabledSceneMakesNone) {
  const auto made = snapshot();
  ActorPtr first = make(SpaceMine, 64, 64);
  Script::recycleActor(first);
  steps(5);
  ActorPtr second = make(SpaceMine, 320, 192);
  Script::recycleActor(second);
  steps(21);  // 260 ms after the first: its first small blast went off at the second mine's place
  int nearSecond = 0;
  for (const auto& b : created(made, ExplosionBlast))
    if (std::abs(b->getX() - 320) <= 17 && std::abs(b->getY() - 192) <= 16) ++nearSecond;
  EXPECT_EQ(nearSecond, 3) << "the second's large blast, the first's 200 ms blast and the second's own";

  engine->tables.behaviors->find(Blasts::NAME)->enabled = false;
  steps(100);
  const auto later = snapshot();
  ActorPtr third = make(SpaceMine, 128, 128);
  Script::recycleActor(third);
  steps(1);
  EXPECT_TRUE(created(later, ExplosionBlast).empty()) << "no explosion while the behaviour is off";
}

TEST_F(Road, AHazardBlastLeavesARemnantAtItsCorner) {
  struct Case {
    const char* type;
    size_t remnants;
  };
  for (const Case c : {Case{"hazard", 1}, Case{"hull", 0}, Case{"emp", 0}}) {
    SCOPED_TRACE(c.type);
    const auto made = snapshot();
    ActorPtr blast = make(ExplosionBlast, 96, 96, "middle");
    ASSERT_TRUE(blast);
    auto& carrier = script<scripts::Design_52_52_ExplosaoExploded>(blast);
    carrier._ExplosionType = c.type;
    steps(49);
    EXPECT_TRUE(blast->isAlive());
    EXPECT_TRUE(created(made, HazardRemnant).empty());
    steps(1);
    EXPECT_FALSE(blast->isAlive());
    const auto remnants = created(made, HazardRemnant);
    ASSERT_EQ(remnants.size(), c.remnants);
    if (c.remnants) {
      EXPECT_EQ(remnants[0]->getLayerID(), layerOf("back"));
      EXPECT_NEAR(remnants[0]->getX(), 96, 1.0) << "at the blast's corner (it stirs by a pixel)";
      EXPECT_NEAR(remnants[0]->getY(), 96, 1e-9);
      Script::recycleActor(remnants[0]);
    }
  }
}

TEST_F(Road, ABlastHarmsEachReceiverOnceThoughItsHitWindowReopens) {
  props()._onlyhitonce = 0;
  ActorPtr blast = make(ExplosionBlast, ship()->getX() - 16, ship()->getY() - 16);
  ASSERT_TRUE(blast);
  blast->setActorValue("damage", 1);
  steps(10);
  EXPECT_EQ(num("ship hull"), 2);
  props()._onlyhitonce = 0;  // the ship's window reopens, as half a turn step after an action pass
  steps(20);
  EXPECT_EQ(num("ship hull"), 2) << "the same blast does not hit the ship again";
  steps(30);
  props()._onlyhitonce = 0;
  ActorPtr next = make(ExplosionBlast, ship()->getX() - 16, ship()->getY() - 16);
  next->setActorValue("damage", 1);
  steps(10);
  EXPECT_EQ(num("ship hull"), 1) << "a new blast does";
}
