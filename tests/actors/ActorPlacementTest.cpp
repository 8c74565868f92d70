// Where an actor is and what it covers, through the engine: frames at each screen scale, the pivot, body rescaling,
// screen and scene tracking, anchoring to the screen, region sizing and the simple mover.
#include <gtest/gtest.h>

#include <box2d/b2_circle_shape.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../support/ActorWorld.h"
#include "orlinth/models/Region.h"
#include "orlinth/models/collision/Hitbox.h"
#include "runtime/Function.h"

using namespace orlinth;
using actortest::ActorWorld;

namespace {

b2AABB fixtureBox(const Actor& a) {
  b2AABB box = a.body->GetFixtureList()->GetAABB(0);
  for (const b2Fixture* f = a.body->GetFixtureList()->GetNext(); f; f = f->GetNext()) box.Combine(f->GetAABB(0));
  return box;
}

std::vector<b2Vec2> vertices(const Actor& a) {
  auto* p = static_cast<const b2PolygonShape*>(a.body->GetFixtureList()->GetShape());
  return std::vector<b2Vec2>(p->m_vertices, p->m_vertices + p->m_count);
}

// Width of the first fixture's polygon in physics units (read from the shape: the broad phase box only follows a
// changed shape at the next step).
float polygonWidth(const Actor& a) {
  float lo = 1e9f, hi = -1e9f;
  for (const b2Vec2& v : vertices(a)) {
    lo = std::min(lo, v.x);
    hi = std::max(hi, v.x);
  }
  return hi - lo;
}

}  // namespace

// The sheets of each scale are drawn at that scale (a 20 x 20 frame is 40 x 40 image pixels at SCALE 2): the actor
// measures its frame in scene pixels, and its box and shapes sit where the scene says at every scale.
TEST(ActorPlacement, AFrameCoversTheSameScenePixelsAndItsShapeSitsOnTheBodyAtEveryScale) {
  for (double scale : {1.0, 2.0})
    for (int mode : {0, 1, 2}) {
      SCOPED_TRACE("scale " + std::to_string(scale) + " mode " + std::to_string(mode));
      ActorWorld w(mode != 0);
      Engine::SCALE = scale;
      ActorPtr a = w.place(w.addType(10, "Box", 5, mode, 20, 30), 1, 100, 60);
      ASSERT_TRUE(a);
      EXPECT_EQ(a->cacheWidth, 20);
      EXPECT_EQ(a->cacheHeight, 30);
      EXPECT_EQ(a->getX(), 100);
      EXPECT_EQ(a->getY(), 60);
      EXPECT_EQ(a->getXCenter(), 110);
      EXPECT_EQ(a->getYCenter(), 75);
      if (mode == 0) {
        ASSERT_TRUE(a->body);
        const b2AABB box = fixtureBox(*a);
        EXPECT_NEAR(box.GetCenter().x, a->body->GetPosition().x, 1e-4) << "the shape is centred on the body";
        EXPECT_NEAR(box.GetCenter().y, a->body->GetPosition().y, 1e-4);
        EXPECT_NEAR(a->body->GetPosition().x, 11, 1e-4);
        EXPECT_NEAR(box.upperBound.x - box.lowerBound.x, 2, 0.05);
      } else {
        EXPECT_EQ(a->colX, 100) << "the simple collision box starts at the corner";
        EXPECT_EQ(a->colY, 60);
      }

      // The pivot moves to the top-left corner: the image stays where it is, the origin position moves to it.
      a->setOriginPoint(0, 0);
      const auto originX = [&] { return mode == 0 ? a->body->GetPosition().x * 10.0 : a->realX; };
      EXPECT_EQ(a->getX(), 100);
      EXPECT_EQ(a->getY(), 60);
      EXPECT_NEAR(originX(), 100, 1e-4);
      a->setOriginPoint(10, 15);
      EXPECT_EQ(a->getX(), 100);
      EXPECT_NEAR(originX(), 110, 1e-4);
    }
}

TEST(ActorPlacement, APivotMovedOnATurnedActorKeepsItsCentre) {
  ActorWorld w(true);
  ActorPtr a = w.place(w.addType(10, "Box", 5, 1, 20, 20), 1, 100, 100);
  a->setAngle(90, false);
  a->setOriginPoint(0, 0);
  // Turned 90 degrees about its centre (110, 110), the frame's top-left corner is at (120, 100) in the scene; the
  // new pivot lands there, so the turned image does not jump.
  EXPECT_NEAR(a->realX, 120, 1e-9);
  EXPECT_NEAR(a->realY, 100, 1e-9);
}

TEST(ActorBody, ScalingIsRelativeToTheLastScaleAndMirroringKeepsTheWinding) {
  ActorWorld w;
  ActorPtr a = w.place(w.addType(10, "Box", 5, 0, 20, 20), 1, 100, 60);
  ASSERT_TRUE(a && a->body);
  const std::vector<b2Vec2> first = vertices(*a);
  const b2Vec2 c = a->body->GetLocalCenter();

  EXPECT_NEAR(polygonWidth(*a), 2, 1e-5);
  a->scaleBody(2, 2);
  EXPECT_NEAR(polygonWidth(*a), 4, 1e-5);
  a->scaleBody(2, 2);  // already at 2: nothing changes
  EXPECT_NEAR(polygonWidth(*a), 4, 1e-5);

  a->scaleBody(1, 1);
  a->scaleBody(-1, 1);
  const std::vector<b2Vec2> mirrored = vertices(*a);
  ASSERT_EQ(mirrored.size(), first.size());
  const size_t n = first.size();
  for (size_t i = 0; i < n; ++i) {
    // The mirror of vertex i, listed in reverse so the polygon keeps its winding.
    EXPECT_NEAR(mirrored[n - 1 - i].x, 2 * c.x - first[i].x, 1e-5) << i;
    EXPECT_NEAR(mirrored[n - 1 - i].y, first[i].y, 1e-5) << i;
  }
  a->scaleBody(1, 1);
  const std::vector<b2Vec2> back = vertices(*a);
  for (size_t i = 0; i < n; ++i) {
    EXPECT_NEAR(back[i].x, first[i].x, 1e-5) << i;
    EXPECT_NEAR(back[i].y, first[i].y, 1e-5) << i;
  }

  // A circle about the centre of mass grows in radius and stays put.
  a->addCircularShape(0, 0, 5);  // radius 0.5 units on the origin
  b2Fixture* circle = a->body->GetFixtureList();
  ASSERT_EQ(circle->GetType(), b2Shape::e_circle);
  const b2Vec2 before = static_cast<b2CircleShape*>(circle->GetShape())->m_p;
  a->scaleBody(2, 2);
  EXPECT_NEAR(circle->GetShape()->m_radius, 1, 1e-5);
  EXPECT_NEAR(static_cast<b2CircleShape*>(circle->GetShape())->m_p.x,
              c.x + (before.x - a->body->GetLocalCenter().x) * 2, 1e-5);

  // The tween step rescales a growing actor's body.
  a->scaleBody(1, 1);
  a->realScaleX = a->realScaleY = 3;
  w.step();
  EXPECT_EQ(a->bodyScaleX, 3);
  EXPECT_NEAR(circle->GetShape()->m_radius, 1.5, 1e-5);
}

// The four transitions a position listener hears, step by step, with a camera over the top-left of a wider scene.
TEST(ActorScreenState, ListenersHearEachEntryAndExitOfTheScreenAndTheScene) {
  ActorWorld w(true);
  Engine::sceneWidth = 1280;
  ActorPtr a = w.place(w.addType(10, "Box", 5, 1, 20, 20), 1, 100, 100);
  std::vector<std::string> heard;
  auto note = [&heard](const std::string& who) {
    return rt::Value(rt::fn([&heard, who](rt::Args args) {
      std::string flags = who + ":";
      for (int i = 0; i < 4; ++i) flags += args[static_cast<size_t>(i)].toBool() ? "1" : "0";
      heard.push_back(flags);
      return rt::Value();
    }));
  };
  // The first listener takes itself off at its second call: the second listener is still called that time.
  int firstCalls = 0;
  rt::Value first;
  first = rt::Value(rt::fn([&](rt::Args args) {
    if (++firstCalls == 2) args[4].asList()->remove(first);
    return rt::Value();
  }));
  a->positionListeners->push(first);
  a->positionListeners->push(note("b"));
  a->positionListenerCount = 2;

  struct Case {
    double x, y;
    const char* flags;  // entered screen, exited screen, entered scene, exited scene
  };
  const Case cases[] = {
      {100, 100, "b:1010"},  // the first check inside the view
      {100, 100, "b:0000"},  // still inside
      {640, 100, "b:0100"},  // the corner at the view's right edge: off screen, still in the scene
      {0, 0, "b:1000"},
      {-1, 10, "b:0101"},  // the corner just left of the scene
      {-1, 10, "b:0000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
    a->setLocation(c.x, c.y);
    heard.clear();
    a->checkScreenState();
    EXPECT_EQ(heard, std::vector<std::string>{c.flags});
  }
  EXPECT_EQ(firstCalls, 2);
  EXPECT_EQ(a->positionListeners->size(), 1u);
}

TEST(ActorScreenState, AnchoredActorsLeaveTheirLayerForTheHudAndComeBack) {
  for (int mode : {0, 1}) {
    SCOPED_TRACE(mode);
    ActorWorld w(mode != 0);
    ActorPtr a = w.place(w.addType(10, "Box", 5, mode, 20, 20), 1, 100, 100);
    Engine::cameraX = -200;  // the view starts 200 screen pixels into the scene
    EXPECT_EQ(a->getScreenX(), -100);
    a->anchorToScreen();
    EXPECT_TRUE(a->isAnchoredToScreen());
    EXPECT_EQ(a->view->parent(), w.engine->hudLayer.get());
    EXPECT_NE(w.engine->tables.hudActors->find(a->ID), nullptr);
    EXPECT_EQ(a->getScreenX(), 100) << "drawn on the screen, not in the scene";
    if (mode == 0) {
      EXPECT_TRUE(a->bodyFlags.alwaysActive);
    }

    a->unanchorFromScreen();
    EXPECT_FALSE(a->isAnchoredToScreen());
    EXPECT_EQ(a->view->parent(), w.layer->actorContainer.get());
    EXPECT_EQ(w.engine->tables.hudActors->find(a->ID), nullptr);
    EXPECT_EQ(a->getScreenX(), -100);
    if (mode == 0) {
      EXPECT_EQ(a->bodyFlags.alwaysActive, a->alwaysSimulate);
    }
  }
}

// A region grows or shrinks to the right and downwards: its corner stays, its sensor takes the new size.
TEST(RegionSize, ResizingKeepsTheCornerAndReplacesTheSensor) {
  ActorWorld w;
  auto box = w.engine->createBoxRegion(100, 50, 40, 20);
  auto round = w.engine->createCircularRegion(300, 50, 10);
  ASSERT_TRUE(box && box->body && round && round->body);
  struct Case {
    std::shared_ptr<Region> region;
    double w, h;
    double cacheW, cacheH;
    double cornerX, cornerY;
  };
  const Case cases[] = {
      {box, 60, 30, 60, 30, 100, 50},
      {box, 10, 10, 10, 10, 100, 50},
      {round, 40, 40, 40, 40, 300, 50},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.w);
    if (c.region->isCircle)
      c.region->setRegionDiameter(c.w);
    else
      c.region->setRegionSize(c.w, c.h);
    EXPECT_EQ(c.region->cacheWidth, c.cacheW);
    EXPECT_EQ(c.region->regionHeight, c.cacheH);
    EXPECT_NEAR(c.region->getX(), c.cornerX, 1e-4);
    EXPECT_NEAR(c.region->getY(), c.cornerY, 1e-4);
    int fixtures = 0;
    for (const b2Fixture* f = c.region->body->GetFixtureList(); f; f = f->GetNext()) {
      ++fixtures;
      EXPECT_TRUE(f->IsSensor());
    }
    EXPECT_EQ(fixtures, 1);
    const b2AABB aabb = c.region->body->GetFixtureList()->GetAABB(0);
    EXPECT_NEAR(aabb.upperBound.x - aabb.lowerBound.x, c.cacheW / 10, 0.05);
  }
  box->resetSize();
  EXPECT_EQ(box->cacheWidth, 40);
  EXPECT_NEAR(box->getX(), 100, 1e-4);
}

// The simple mover of mode 1: a 20 x 20 mover (group Players) against 20 x 20 blocks (group Terrain, which
// Players collide with).
TEST(SimpleMover, MovesStopFlushAgainstSolidsAndPassThroughTheRest) {
  struct Block {
    int x, y;
    bool solid;
  };
  struct Case {
    const char* what;
    std::vector<Block> blocks;
    double dx, dy;
    bool sweep, collidable;
    double endX, endY;  // the mover's top-left corner afterwards
    int records;
    bool speedKept;
  };
  const Case cases[] = {
      {"free", {}, 2.5, 0, false, true, 102.5, 100, 0, true},
      {"a solid at the destination stops it flush", {{125, 100, true}}, 8, 0, false, true, 105, 100, 1, false},
      {"leftwards against a solid's right side", {{60, 100, true}}, -30, 0, false, true, 80, 100, 1, false},
      {"downwards", {{100, 130, true}}, 0, 15, false, true, 100, 110, 1, false},
      {"a free destination jumps a wall", {{125, 100, true}}, 60, 0, false, true, 160, 100, 0, true},
      {"a sweep stops at the wall", {{125, 100, true}}, 60, 0, true, true, 105, 100, 1, false},
      {"a sensor is recorded and passed", {{115, 100, false}}, 10, 0, false, true, 110, 100, 1, true},
      {"not collidable: no test at all", {{125, 100, true}}, 8, 0, false, false, 108, 100, 0, true},
      {"stopped on x, the y part still runs", {{125, 100, true}}, 8, 5, false, true, 105, 105, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ActorWorld w(true);
    auto moverType = w.addType(10, "Mover", 0, 1, 20, 20);
    auto wallType = w.addType(20, "Wall", 1, 1, 20, 20);
    auto sensorType = w.addType(30, "Sensor", 1, 1, 20, 20);
    std::dynamic_pointer_cast<Sprite>(Data::instance->resources[1030])->animations[0]->simpleShapes[0]->solid = false;
    int id = 2;
    for (const Block& b : c.blocks) w.place(b.solid ? wallType : sensorType, id++, b.x, b.y);
    ActorPtr m = w.place(moverType, 1, 100, 100);
    m->collidable = c.collidable;
    m->xSpeed = c.dx == 0 ? 0 : 3;
    m->ySpeed = c.dy == 0 ? 0 : 3;
    m->moveActorBy(c.dx, c.dy, true, c.sweep);
    EXPECT_NEAR(m->getX(false), c.endX, 1e-9);
    EXPECT_NEAR(m->getY(false), c.endY, 1e-9);
    int live = 0;
    for (const auto& entry : m->simpleCollisions->values())
      if (entry && !entry->remove) ++live;
    EXPECT_EQ(live, c.records);
    const double speed = c.dx != 0 ? m->xSpeed : m->ySpeed;
    EXPECT_EQ(speed != 0, c.speedKept);
  }
}
