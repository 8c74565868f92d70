// The player's shots and the ship shield in scene 0: their flight per player step, the actor values a hit reads,
// how they end, the missile's steering, the mine's trigger and the shield's hits and break.
#include <cmath>

#include "../support/BarBoot.h"
#include "orlinth/Engine.h"
#include "orlinth/models/collision/Collision.h"
#include "scripts/shots/Design_291_291_AllianceMineShot.h"
#include "scripts/shots/Design_284_284_WeapomShot.h"
#include "scripts/shots/Design_288_288_AllianceMissileShot.h"
#include "scripts/shots/Design_294_294_shipshield.h"

using orlinth::ActorPtr;
using orlinth::Script;
using Bullet = scripts::Design_284_284_WeapomShot;
using Missile = scripts::Design_288_288_AllianceMissileShot;
using Shield = scripts::Design_294_294_shipshield;

namespace {
// The engine's setAngle and getAngle work in radians; the tests multiply degrees by this before a
// set and divide by it after a get.
constexpr double kDeg = 3.141592653589793 / 180;
constexpr int BulletHull = 480, BulletEmp = 2, ShotgunEmp = 474, ShockWaveHull = 470, BeamEmp = 462, MissileHull = 454,
              TeleMissileHull = 508, MineHull = 448, ShieldBubble = 191, Explosion = 48, EnemyShip = 2001,
              EnergyOrb = 52;
}  // namespace

// Puts shots on a cleared board and drives them without a real player turn. A test calls land
// first, then make for the actors it needs, then playerStep or touch for the event under test.
// Those two only call into the scripts; motion and timed endings show up after a following steps
// call, so most position checks come after one.
struct ShotBoot : BarBoot {
  // A gtest ASSERT can't stand in a function that returns a value, so a missing type is reported
  // with its number and the null pointer still goes back to the caller.
  ActorPtr make(int type, double x, double y, const char* layer = "middle") {
    ActorPtr a = Script::createRecycledActorOnLayer(Script::getActorType(type), x, y, 1, layer);
    EXPECT_TRUE(a) << "no actor type " << type;
    return a;
  }
  template <class T>
  T& script(const ActorPtr& a) {
    // The behavior is found by T::NAME and cast without a runtime check, so T has to be the class
    // whose script is attached under that name. The reference lets a test read and set the
    // script's fields directly.
    return *std::static_pointer_cast<T>(a->behaviors->find(T::NAME)->script);
  }
  // One contact of a with b, handed to a's collision listeners as the engine's contact dispatch does.
  static void touch(const ActorPtr& a, const ActorPtr& b) {
    // The pair is stored under both namings, thisActor/otherActor and actorA/actorB, so a listener
    // may read either. Only the listeners of a run; b is not told of the contact, so the actor
    // under test goes first.
    auto c = std::make_shared<orlinth::Collision>();
    c->thisActor = c->actorA = a;
    c->otherActor = c->actorB = b;
    const rt::Value arg(std::static_pointer_cast<rt::Object>(c));
    // A copy of the list: a listener may end the actor, and a change to its list must not disturb
    // the loop.
    const auto listeners = a->collisionListeners->items;
    for (const rt::Value& f : listeners) f.asFunction()->call(rt::Args(&arg, 1));
  }
  // The player's turn step as the ship shouts it to a shot.
  static void playerStep(const ActorPtr& a) {
    a->shout(rt::Name("_customEvent_ActionPass"), {});
    a->shout(rt::Name("_customEvent_UPDATE_SHIP"), {});
  }
  void land() {
    landBar({{"time", 0.1}});
    // A clear board: nothing that ends a shot is left on it.
    for (int g : {5, 6, 7, 8, 12}) {
      // Copied before the walk because recycling an actor may take it out of the group's own list.
      // Group 10 isn't cleared here; the beam test, which counts energy, does that for itself.
      const auto members = Script::getActorGroup(g)->list;
      for (const auto& e : members)
        if (e && !e->recycled && !e->isDead()) Script::recycleActor(e);
    }
  }
};

TEST_F(ShotBoot, BulletStepsByItsAngleAndCarriesItsDamage) {
  struct Case {
    double angle, velocity;
    bool move2x;
    double dx, dy;  // the first step, then one player step
    double dx2, dy2;
  };
  // The velocity counts tiles of 32, so 2 at angle 0 gives 64 up. 44.5, 179.99999 and 359.6 fly as
  // 45, 180 and 360, yet 0.3 does not fly as 0: that fits rounding up to a whole degree, not to
  // the nearest. -90 and 405 are not wrapped into range, and 22 is no heading, so those bullets
  // stay put.
  const Case cases[] = {
      {0, 2, false, 0, -64, 0, -64},
      {180, 1, false, 0, 32, 0, 32},
      {179.99999, 1, false, 0, 32, 0, 32},
      {44.5, 1, false, 32, -32, 32, -32},
      {359.6, 1, false, 0, -32, 0, -32},
      {90, 1, true, 0, -64, 32, 0},  // the double step first, then the heading
      {0.3, 1, false, 0, 0, 0, 0},
      {-90, 1, false, 0, 0, 0, 0},
      {405, 1, false, 0, 0, 0, 0},
      {22, 1, false, 0, 0, 0, 0},
  };
  land();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.angle);
    ActorPtr b = make(BulletHull, 256, 160);
    // Angle, velocity and the double-step flag are set before the first engine step, because the
    // opening move happens within the next 15 steps and reads them.
    b->setAngle(c.angle * kDeg);
    auto& s = script<Bullet>(b);
    s._bulletvelocity = c.velocity;
    s._move2xatStart = c.move2x;
    EXPECT_EQ(b->getActorValue("BulletType").toString(), "hull");
    EXPECT_EQ(b->getActorValue("damage").toFloat(), 2);
    steps(15);
    EXPECT_NEAR(b->getX(false), 256 + c.dx, 0.01);
    EXPECT_NEAR(b->getY(false), 160 + c.dy, 0.01);
    playerStep(b);
    steps(15);
    EXPECT_NEAR(b->getX(false), 256 + c.dx + c.dx2, 0.01);
    EXPECT_NEAR(b->getY(false), 160 + c.dy + c.dy2, 0.01);
    Script::recycleActor(b);
  }
}

TEST_F(ShotBoot, CountedLifeGrowsTheDamageAndPauseSkipsTheStep) {
  land();
  ActorPtr b = make(BulletEmp, 256, 200);
  auto& s = script<Bullet>(b);
  s._DieafterTurnsLimit = 3;
  s._bulletvelocity = 0.5;
  steps(2);
  EXPECT_EQ(b->getActorValue("BulletType").toString(), "emp");
  // The damage grows by the number of the step, not by a fixed amount: from 3 to 5 is 2 on the
  // second step, from 5 to 8 is 3 on the third. The paused step below must leave both the damage
  // and the count of 3 alone.
  for (double want : {3.0, 5.0, 8.0}) {
    playerStep(b);
    EXPECT_EQ(b->getActorValue("damage").toFloat(), want);
  }
  Script::pause();
  const double y = b->getY(false);
  playerStep(b);
  steps(15);
  Script::unpause();
  EXPECT_EQ(b->getActorValue("damage").toFloat(), 8) << "no step while paused";
  EXPECT_EQ(s._DieafterTurns, 3);
  EXPECT_NEAR(b->getY(false), y, 0.01);
}

// An energy orb left on the board (a killed enemy's loot) lies in the shot's way: the shot meets it and goes on,
// it is never held back in front of it.
TEST_F(ShotBoot, ShotsPassThroughAnEnergyOrbInTheirWay) {
  land();
  struct Case {
    int type;
    double x, y, toY;  // where it starts and where its opening step ends
  };
  // The orb is laid exactly where the opening step ends: 160 - 64 for the bullet, which flies two
  // tiles by default, 200 - 32 and 250 - 32 for the others. A shot blocked by it would stop short
  // of toY.
  const Case cases[] = {{BulletHull, 256, 160, 96}, {ShotgunEmp, 192, 200, 168}, {MissileHull, 128, 250, 218}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    ActorPtr orb = make(EnergyOrb, c.x, c.toY);
    ActorPtr shot = make(c.type, c.x, c.y);
    steps(30);
    EXPECT_NEAR(shot->getY(false), c.toY, 0.01);
    EXPECT_FALSE(orb->recycled);
    Script::recycleActor(shot);
    Script::recycleActor(orb);
  }
}

TEST_F(ShotBoot, BulletEndsOnItsFirstHitBeforeAnotherStepOfContact) {
  land();
  struct Case {
    int group;
    bool ends;
  };
  // Enemy ships, shot blockers, scrap pickups and explosions end it; enemy shots and energy pickups do not.
  const Case cases[] = {{5, true}, {6, true}, {12, true}, {8, true}, {7, false}, {10, false}, {0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.group);
    ActorPtr other = make(516, 32, 300);  // a simple-collision actor put in the group; only the contact given counts
    // Overwriting the group lets one actor type stand in for every row of the table, as the bullet
    // decides by the group of what it met.
    other->groupID = c.group;
    ActorPtr bullet = make(BulletHull, 256, 288);
    script<Bullet>(bullet)._bulletvelocity = 0;  // it stays put: no contact but the one given
    steps(3);
    ASSERT_FALSE(bullet->recycled) << "before the contact";
    touch(bullet, other);
    touch(bullet, other);  // two contacts in one step end it once
    steps(1);
    EXPECT_EQ(bullet->recycled, c.ends) << "recycled in the next step, before its contacts";
    if (!bullet->recycled) Script::recycleActor(bullet);
    Script::recycleActor(other);
  }
}

TEST_F(ShotBoot, ShotgunBurstsIntoThreePelletsUnlessItHitFirst) {
  land();
  ActorPtr shell = make(ShotgunEmp, 256, 200);
  steps(34);
  EXPECT_TRUE(actorsOf(498).empty());
  steps(2);
  auto pellets = actorsOf(498);
  ASSERT_EQ(pellets.size(), 3u);
  std::vector<int> angles;
  // Back to whole degrees, rounded because the division leaves small float errors. The order of
  // creation counts too: index 0 flies straight up, 1 to the right and 2 to the left, and the
  // position checks below rely on it.
  for (const auto& p : pellets) angles.push_back(static_cast<int>(std::lround(p->getAngle() / kDeg)));
  EXPECT_EQ(angles, (std::vector<int>{0, 45, 315}));
  EXPECT_TRUE(shell->isAlive());
  steps(22);
  EXPECT_NEAR(pellets[1]->getX(false) - pellets[0]->getX(false), 32, 0.5) << "one tile right";
  EXPECT_NEAR(pellets[2]->getX(false) - pellets[0]->getX(false), -32, 0.5) << "one tile left";
  // A diagonal step rises as far as a straight one, so the three stay level while they spread.
  EXPECT_NEAR(pellets[1]->getY(false), pellets[0]->getY(false), 0.5);
  EXPECT_TRUE(shell->recycled) << "gone 390 ms after its creation";

  // The first shell's pellets have to go, or the last check for an empty board would count them.
  // The second shell is touched after 10 steps, well before the burst that comes between steps 34
  // and 36.
  for (const auto& p : actorsOf(498)) Script::recycleActor(p);
  ActorPtr blocked = make(ShotgunEmp, 256, 200);
  steps(10);
  touch(blocked, make(EnemyShip, 256, 180, "middle"));
  steps(30);
  EXPECT_TRUE(actorsOf(498).empty()) << "an enemy touched before the burst";
}

TEST_F(ShotBoot, ShockWaveStaysThroughEnemiesAndEndsAfterItsTime) {
  land();
  // The enemy stands on the wave's own spot, so a wave that ended on contact would be gone long
  // before step 42. The checks at 42 and 45 steps bracket its end.
  make(EnemyShip, 256, 200, "middle");
  ActorPtr wave = make(ShockWaveHull, 256, 200);
  steps(42);
  EXPECT_FALSE(wave->recycled);
  EXPECT_NEAR(wave->realScaleX, 1.95, 0.01);
  steps(3);
  EXPECT_TRUE(wave->recycled);
}

TEST_F(ShotBoot, BeamFollowsTheShipAndDrainsOneEnergyPerStep) {
  land();
  // No energy orb to pick up where the ship stands: the count is the beam's alone.
  for (const auto& e : std::vector(Script::getActorGroup(10)->list))
    if (e && !e->recycled && !e->isDead()) Script::recycleActor(e);
  set({{"ship energy", 3}, {"ship_X", 200}, {"ship_Y", 256}, {"ship hull", 3}});
  ActorPtr beam = make(BeamEmp, 200, 100);
  playerStep(beam);  // before 400 ms: no drain
  steps(41);
  EXPECT_EQ(num("ship energy"), 3);
  for (double want : {2.0, 1.0, 0.0}) {
    playerStep(beam);
    steps(11);
    EXPECT_EQ(num("ship energy"), want);
  }
  // Spending the last energy starts the closing animation; the beam is recycled only later, within
  // the next 32 steps.
  EXPECT_EQ(beam->getAnimation(), "out");
  steps(32);
  EXPECT_TRUE(beam->recycled);
  // Created at 0, 0 so that its place can come only from the ship's attributes: 256 - 112 = 144.
  ActorPtr other = make(BeamEmp, 0, 0);
  steps(2);
  EXPECT_NEAR(other->getY(false), 256 - 112, 0.5) << "stands above the ship";
  set({{"ship hull", -3}});  // past the beam's "ZERO" of 0 in one go
  steps(25);
  EXPECT_TRUE(other->recycled);
}

TEST(MissileHeading, RoundsUpToTheNextMultipleOf45) {
  struct Case {
    int r;
    double dx, dy;
  };
  // 1 is raised to 45 and steps right and up, 46 to 90 and steps right, 316 to 360 and steps
  // straight up, while exact multiples stay as they are. Negative dy is up, and a second argument
  // of 1 gives one tile of 32.
  const Case cases[] = {{0, 0, -32}, {1, 32, -32}, {45, 32, -32}, {46, 32, 0}, {90, 32, 0}, {91, 32, 32},
                        {180, 0, 32}, {225, -32, 32}, {315, -32, -32}, {316, 0, -32}, {360, 0, -32}};
  for (const Case& c : cases) {
    double dx = 0, dy = 0;
    Missile::stepOf(c.r, 1, dx, dy);
    EXPECT_EQ(dx, c.dx) << c.r;
    EXPECT_EQ(dy, c.dy) << c.r;
  }
}

TEST_F(ShotBoot, TeleguidedMissileTurnsOnRightClicks) {
  land();
  ActorPtr tele = make(TeleMissileHull, 256, 250), plain = make(MissileHull, 128, 250);
  steps(15);
  EXPECT_NEAR(tele->getY(false), 218, 0.01) << "the opening step goes up at once";
  rightClick();
  steps(5);
  rightClick();  // within the 251 ms lock: ignored
  steps(30);
  // 45 and not 90 shows that the second click was dropped. The next player step then goes one tile
  // right and up, from 256, 218 to 288, 186, while the plain missile keeps to x 128.
  EXPECT_NEAR(tele->getAngle() / kDeg, 45, 0.01);
  EXPECT_NEAR(plain->getAngle(), 0, 1e-9) << "not teleguided";
  playerStep(tele);
  playerStep(plain);
  steps(15);
  EXPECT_NEAR(tele->getX(false), 288, 0.01);
  EXPECT_NEAR(tele->getY(false), 186, 0.01);
  EXPECT_NEAR(plain->getX(false), 128, 0.01);
  set({{"ship_is_updating", true}});
  rightClick();
  steps(30);
  EXPECT_NEAR(tele->getAngle() / kDeg, 45, 0.01) << "no turn while the ship's step runs";
  set({{"ship_is_updating", false}});
  // The enemy is put on the tile the missile has reached. The missile is recycled inside the
  // contact call, with no engine step between, unlike the bullet, which goes in the following
  // step.
  touch(tele, make(EnemyShip, 288, 186, "middle"));
  EXPECT_TRUE(tele->recycled) << "explodes on the enemy";
  ASSERT_FALSE(actorsOf(Explosion).empty());
  EXPECT_EQ(actorsOf(Explosion).back()->getActorValue("damage").toInt(), 2);
}

TEST_F(ShotBoot, MinesGoOffOnARightClickWhileTheShipIsIdle) {
  land();
  ActorPtr a = make(MineHull, 64, 200), b = make(MineHull, 160, 200);
  set({{"ship_is_updating", true}});
  rightClick();
  EXPECT_FALSE(a->recycled);
  set({{"ship_is_updating", false}});
  rightClick();
  EXPECT_TRUE(a->recycled);
  EXPECT_TRUE(b->recycled);
  EXPECT_EQ(actorsOf(Explosion).size(), 2u);
  // Clears the two blasts so that they can't take part in what happens to the third mine. With its
  // flag off that mine ignores the click, but contact with an enemy still works.
  for (const auto& e : actorsOf(Explosion)) Script::recycleActor(e);
  ActorPtr c = make(MineHull, 300, 200);
  script<scripts::Design_291_291_AllianceMineShot>(c)._Teleguided = false;
  rightClick();
  EXPECT_FALSE(c->recycled) << "not teleguided";
  touch(c, make(EnemyShip, 300, 200, "middle"));
  EXPECT_TRUE(c->recycled) << "an enemy sets it off";
}

TEST_F(ShotBoot, ShieldAbsorbsHitsOnceEachAndBreaks) {
  land();
  set({{"ship_X", 200}, {"ship_Y", 200}, {"Shield UP", true}, {"COMBO", 4}});
  ActorPtr shield = make(ShieldBubble, 200, 200, "front");
  auto& s = script<Shield>(shield);
  EXPECT_EQ(s._life, 2);
  EXPECT_EQ(shield->getActorValue("damage").toInt(), 0);
  const auto blast = [this](const char* kind) {
    ActorPtr e = make(Explosion, 200, 200, "front");
    // Damage and kind are written over whatever the explosion starts with, because the shield
    // reads these two values from the actor that touches it.
    e->setActorValue("damage", 1);
    e->setActorValue("ExplosionType", kind);
    return e;
  };
  ActorPtr emp = blast("emp");
  touch(shield, emp);
  EXPECT_EQ(s._life, 2) << "EMP passes";
  ActorPtr first = blast("hull");
  // The same explosion touches three times over three steps and takes one life, 2 to 1. The next
  // hit needs a new explosion to count, and it brings the life to 0 and clears the COMBO of 4.
  for (int i = 0; i < 3; ++i) {
    touch(shield, first);
    steps(1);
  }
  EXPECT_EQ(s._life, 1) << "a lasting contact costs once";
  EXPECT_TRUE(attr("Shield UP").toBool());
  touch(shield, blast("hull"));
  EXPECT_EQ(s._life, 0);
  EXPECT_EQ(num("COMBO"), 0);
  // The attribute outlives the last life: it stays true while the broken shield is still on the
  // board and turns false by the time the shield is recycled.
  EXPECT_TRUE(attr("Shield UP").toBool());
  steps(52);
  EXPECT_FALSE(attr("Shield UP").toBool()) << "ends with the shield";
  EXPECT_TRUE(shield->recycled);
}

TEST_F(ShotBoot, ShieldFollowsTheShipWithinItsLimits) {
  struct Case {
    const char* ship;
    double x, y;
  };
  // The ship is put at -64, -64 and the lowest place the shield may take depends on the ship type:
  // 0 for balista, -16 for dagger. For cruiser the shield reaches the ship's own -64, so its limit
  // is no higher than that.
  const Case cases[] = {{"balista", 0, 0}, {"dagger", -16, -16}, {"cruiser", -64, -64}};
  land();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ship);
    set({{"ship_type", c.ship}});
    ship()->setX(-64);
    ship()->setY(-64);
    // Made away from the ship, so the expected place can only come from following it.
    ActorPtr shield = make(ShieldBubble, 100, 100, "front");
    steps(2);
    EXPECT_EQ(shield->getX(false), c.x);
    EXPECT_EQ(shield->getY(false), c.y);
    Script::recycleActor(shield);
  }
}
