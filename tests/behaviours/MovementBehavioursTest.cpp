/*
 * Places actors at chosen positions or speeds, runs a single engine update and checks where the
 * movement behaviours leave them or which way they turn them. Expected positions are worked out
 * from the screen size and from the size of a probe actor, so they do not depend on the sprite
 * used. Cases mostly use a fresh actor and remove it afterwards, so that no motion or angle
 * carries over to the next.
 */
#include <cmath>
#include <numbers>

#include "../support/BehaviourBoot.h"
#include "scripts/behaviours/Design_159_159_FaceDirectionofMotion.h"
#include "scripts/behaviours/Design_182_182_FaceTarget.h"
#include "scripts/behaviours/Design_193_193_WrapAroundScene.h"
#include "scripts/behaviours/Design_24_24_CannotExitScreen.h"

using namespace scripts;
using orlinth::Script;

namespace {
// Actors keep their angle in radians; the expected values in the tests are in degrees.
double degrees(const orlinth::ActorPtr& a) { return a->getAngle() * 180 / std::numbers::pi; }
}  // namespace

using MovementBehaviours = BehaviourBoot;

TEST_F(MovementBehaviours, CannotExitScreenPutsTheActorBackAndStopsOnlyTheEdgesMotion) {
  const double W = Script::getScreenWidth(), H = Script::getScreenHeight();
  auto probe = actorAt(0, 0);
  const double w = probe->getWidth(), h = probe->getHeight();
  // The probe is there only to be measured, and is removed so that it takes no part in the
  // updates.
  engine->removeActor(probe);
  struct Case {
    double x, y, wantX, wantY;
  } cases[] = {
      {-10, 100, 0, 100},           // off the left
      {100, -5, 100, 0},            // off the top
      {W - w + 7, 100, W - w, 100}, // past the right edge
      {100, H - h + 3, 100, H - h}, // past the bottom
      {0, 0, 0, 0},                 // exactly on the edges: not moved
      {W - w, H - h, W - w, H - h},
  };
  for (const Case& c : cases) {
    auto a = actorAt(c.x, c.y);
    attach<Design_24_24_CannotExitScreen>(a);
    // One update has to be enough: an actor 7 pixels past the right edge is back at W - w after
    // it, not on its way there.
    engine->update(orlinth::Engine::STEP_SIZE);
    EXPECT_DOUBLE_EQ(a->getX(), c.wantX) << "from " << c.x << "," << c.y;
    EXPECT_DOUBLE_EQ(a->getY(), c.wantY) << "from " << c.x << "," << c.y;
    engine->removeActor(a);
  }
  // Against the left edge only the horizontal motion stops; the actor keeps sliding down along it.
  auto a = actorAt(-10, 100);
  attach<Design_24_24_CannotExitScreen>(a);
  // The actor moves left, against the edge, and down, along it. Stopping both would make it stick
  // to the edge.
  a->setXVelocity(-1), a->setYVelocity(2);
  engine->update(orlinth::Engine::STEP_SIZE);
  EXPECT_DOUBLE_EQ(a->getXVelocity(), 0);
  EXPECT_DOUBLE_EQ(a->getYVelocity(), 2);
  EXPECT_DOUBLE_EQ(a->getX(), 0);
}

TEST_F(MovementBehaviours, WrapAroundSceneMovesTheActorToTheOppositeSide) {
  const double W = Script::getScreenWidth(), H = Script::getScreenHeight();
  auto probe = actorAt(0, 0);
  const double w = probe->getWidth(), h = probe->getHeight();
  engine->removeActor(probe);
  // With a wrap of 16, an actor at x = 15 - w has its right edge at 15, past the line, and lands
  // at W - 16. There its left edge is exactly on the opposite line, and as the comparison is
  // strict it does not wrap straight back.
  struct Case {
    double wrap, x, y;
    double wantX, wantY;
  } cases[] = {
      {16, 15 - w, 100, W - 16, 100},   // right edge passed x = 16 going left
      {16, 16 - w, 100, 16 - w, 100},   // just on the line: strict, no wrap
      {16, W - 15, 100, 16 - w, 100},   // left edge passed W - 16 going right
      {16, 100, H - 15, 100, 16 - h},   // bottom
      {16, 100, 15 - h, 100, H - 16},   // top
      {0, -w - 1, 100, W, 100},         // Wrap X 0: only when completely off, placed just outside
      {0, -w, 100, -w, 100},
  };
  for (const Case& c : cases) {
    auto a = actorAt(c.x, c.y);
    attach<Design_193_193_WrapAroundScene>(a, {{"_WrapX", "number", std::to_string(c.wrap)},
                                               {"_WrapY", "number", std::to_string(c.wrap)}});
    engine->update(orlinth::Engine::STEP_SIZE);
    EXPECT_DOUBLE_EQ(a->getX(), c.wantX) << "x from " << c.x << " wrap " << c.wrap;
    EXPECT_DOUBLE_EQ(a->getY(), c.wantY) << "y from " << c.y << " wrap " << c.wrap;
    engine->removeActor(a);
  }
}

TEST_F(MovementBehaviours, FaceTargetTurnsTowardsALiveTargetOnly) {
  auto a = actorAt(200, 150);
  auto s = attach<Design_182_182_FaceTarget>(a);
  struct Case {
    // Angle 0 points up and grows clockwise: a target to the right gives 90, one below 180, one to
    // the left 270.
    double dx, dy, want;
  } cases[] = {{100, 0, 90}, {0, -100, 0}, {-100, 0, 270}, {0, 100, 180}};
  for (const Case& c : cases) {
    auto t = actorAt(200 + c.dx, 150 + c.dy);
    s->_TargetActor = t;
    engine->update(orlinth::Engine::STEP_SIZE);
    // The remainder compares directions and not numbers: -90 and 270 differ by a full turn and
    // count as equal.
    EXPECT_NEAR(std::remainder(degrees(a) - c.want, 360), 0, 1e-6) << c.dx << "," << c.dy;
    EXPECT_DOUBLE_EQ(s->_DistanceX, c.dx);
    EXPECT_DOUBLE_EQ(s->_DistanceY, c.dy);
    Script::recycleActor(t);
  }
  // A dead target (recycled) or none leaves the angle and the distances as they were.
  const double before = a->getAngle();
  const double dx = s->_DistanceX;
  // The field still holds the last case's actor, which has been recycled by now; this update
  // covers the dead target, the next one covers none at all.
  engine->update(orlinth::Engine::STEP_SIZE);
  s->_TargetActor = nullptr;
  engine->update(orlinth::Engine::STEP_SIZE);
  EXPECT_DOUBLE_EQ(a->getAngle(), before);
  EXPECT_DOUBLE_EQ(s->_DistanceX, dx);
}

TEST_F(MovementBehaviours, FaceDirectionOfMotionTurnsAlongTheVelocityAboveTheThreshold) {
  // The length of the velocity decides, not its parts: (0.6, 0.8) has length 1, just like (1, 0),
  // and neither turns the actor. Only more than 1 does, as with (0, 2).
  struct Case {
    double vx, vy;
    bool turns;
    double want;
  } cases[] = {{5, 0, true, 90}, {0, -5, true, 0}, {1, 0, false, 0}, {0.6, 0.8, false, 0}, {0, 2, true, 180}};
  for (const Case& c : cases) {
    auto a = actorAt(250, 150);
    attach<Design_159_159_FaceDirectionofMotion>(a);
    // About 28.6 degrees, which is none of the wanted directions, so an actor that was left alone
    // can be told from one that was turned.
    a->setAngle(0.5);
    a->setXVelocity(c.vx), a->setYVelocity(c.vy);
    engine->update(orlinth::Engine::STEP_SIZE);
    if (c.turns) EXPECT_NEAR(std::remainder(degrees(a) - c.want, 360), 0, 1e-6) << c.vx << "," << c.vy;
    else EXPECT_DOUBLE_EQ(a->getAngle(), 0.5) << "speed at the threshold counts as still: " << c.vx << "," << c.vy;
    engine->removeActor(a);
  }
}
