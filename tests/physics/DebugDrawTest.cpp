// The physics debug view: drawn into the engine's debug layer at 10 x SCALE pixels per physics unit while the
// debug flag is on, redrawn (not piled up) each step, and cleared by scene clean-up.
#include <gtest/gtest.h>

#include <box2d/b2_fixture.h>

#include "../support/ActorWorld.h"
#include "physics/PhysicsDebugDraw.h"

using namespace orlinth;
using actortest::ActorWorld;

namespace {
struct DebugFlag {
  explicit DebugFlag(bool on) { Engine::DEBUG_DRAW = on; }
  ~DebugFlag() { Engine::DEBUG_DRAW = false; }
};
}  // namespace

TEST(PhysicsDebugDraw, TheWorldIsDrawnIntoTheDebugLayerAtTheEngineScaleOnlyWhileTheFlagIsOn) {
  for (double scale : {1.0, 2.0}) {
    SCOPED_TRACE(scale);
    ActorWorld w;
    Engine::SCALE = scale;
    w.engine->initPhysics();
    ASSERT_TRUE(Engine::debugDrawer);
    EXPECT_EQ(Engine::debugDrawer->sprite(), w.engine->debugLayer);
    EXPECT_EQ(Engine::debugDrawer->GetFlags(), b2Draw::e_shapeBit | b2Draw::e_jointBit);
    EXPECT_DOUBLE_EQ(Engine::debugDrawer->lineThickness(), 3);

    auto type = w.addType(10, "Block", 5, 0, 20, 20);
    ActorPtr block = w.place(type, 1, 100, 60);  // a 20 x 20 box from (100, 60)
    ASSERT_TRUE(block && block->body);

    platform::Graphics& g = w.engine->debugLayer->graphics();
    {
      DebugFlag off(false);
      w.step();
      EXPECT_TRUE(g.bounds().isEmpty());
    }
    DebugFlag on(true);
    w.step();
    const b2Vec2 c = block->body->GetPosition();  // physics units
    const b2AABB box = block->body->GetFixtureList()->GetAABB(0);
    // The origin is the frame's centre: the box sits on the body at every scale.
    EXPECT_NEAR(box.GetCenter().x, c.x, 1e-4);
    EXPECT_NEAR(box.GetCenter().y, c.y, 1e-4);
    platform::Rectangle r = g.bounds();
    ASSERT_FALSE(r.isEmpty());
    // The box's outline, widened by the line, where its fixture is, at 10 x SCALE pixels per unit.
    EXPECT_NEAR(r.x + r.width / 2, box.GetCenter().x * 10 * scale, 0.5);
    EXPECT_NEAR(r.y + r.height / 2, box.GetCenter().y * 10 * scale, 0.5);
    EXPECT_NEAR(r.width, (box.upperBound.x - box.lowerBound.x) * 10 * scale + 3, 1.0);

    // Each step replaces the last drawing: the box moved, and nothing remains at its old place.
    block->body->SetTransform(c + b2Vec2(30, 0), 0);
    w.step();
    platform::Rectangle moved = g.bounds();
    EXPECT_NEAR(moved.width, r.width, 0.01);
    EXPECT_NEAR(moved.x - r.x, 300 * scale, 0.5);

    w.engine->cleanup();
    EXPECT_TRUE(g.bounds().isEmpty());
  }
}
