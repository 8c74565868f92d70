// What a scene load builds in the physics world: the joints between placed actors and the terrain outline actor.
#include <gtest/gtest.h>

#include <box2d/b2_distance_joint.h>
#include <box2d/b2_edge_shape.h>
#include <box2d/b2_revolute_joint.h>
#include <box2d/b2_wheel_joint.h>

#include "../support/ActorWorld.h"
#include "orlinth/models/actor/Group.h"
#include "orlinth/models/scene/SceneShapes.h"

using namespace orlinth;
using actortest::ActorWorld;

namespace {
// Fills in the fields that all the cases share; a2 may be -1, which ties the first actor to the
// ground instead of to a second one.
SceneJointDefPtr joint(b2JointType type, int id, int a1, int a2) {
  auto j = std::make_shared<SceneJointDef>();
  j->type = type;
  j->ID = id;
  j->actor1 = a1;
  j->actor2 = a2;
  return j;
}
}  // namespace

TEST(SceneJoints, EachKindIsBuiltToItsRulesAndMinusOneHoldsToTheGround) {
  ActorWorld w;
  auto type = w.addType(10, "Block", 5, 0);
  // The actors are placed before loadJoints runs because the definitions name them by these IDs, 1
  // and 2.
  ActorPtr first = w.place(type, 1, 100, 100);
  ActorPtr second = w.place(type, 2, 200, 100);
  ASSERT_TRUE(first && first->body && second && second->body);
  b2Body* ground = physics::groundBody(*w.engine->world);

  auto hinge = joint(e_revoluteJoint, 7, 1, -1);
  hinge->enableMotor = true;
  hinge->motorSpeed = 3;
  hinge->maxMotorTorque = 50;
  auto stick = joint(e_distanceJoint, 8, 1, 2);
  stick->dampingRatio = 0.5;
  stick->frequencyHz = 4;
  auto groundStick = joint(e_distanceJoint, 9, 2, -1);
  auto slide = joint(e_wheelJoint, 11, 2, -1);
  slide->localAxisA.Set(0, 1);
  // No actor 99 is placed, so this definition must be skipped without stopping the others from
  // being built.
  auto missing = joint(e_revoluteJoint, 12, 99, 1);
  w.engine->scene->joints = std::make_shared<std::map<int, SceneJointDefPtr>>(std::map<int, SceneJointDefPtr>{
      {7, hinge}, {8, stick}, {9, groundStick}, {11, slide}, {12, missing}});
  w.engine->loadJoints();

  ASSERT_EQ(w.engine->tables.joints->size(), 4u);  // no joint for a first actor that is not there
  // The cast yields null both for a missing joint and for one of another kind, so the assertion
  // below covers the two cases at once.
  auto* h = dynamic_cast<b2RevoluteJoint*>(w.engine->getJoint(7));
  ASSERT_TRUE(h);
  EXPECT_EQ(h->GetBodyA(), first->body);
  EXPECT_EQ(h->GetBodyB(), ground);
  EXPECT_FLOAT_EQ(h->GetMotorSpeed(), -3);  // the scene's speed turns the other way
  EXPECT_TRUE(h->IsMotorEnabled());
  // The hinge turns about the first body's centre of mass, which is compared in that body's own
  // coordinates.
  EXPECT_NEAR(h->GetLocalAnchorA().x, first->body->GetLocalCenter().x, 1e-5);
  EXPECT_NEAR(h->GetLocalAnchorA().y, first->body->GetLocalCenter().y, 1e-5);

  // The file's damping and frequency are not used: the stick stays rigid rather than a spring.
  auto* s = dynamic_cast<b2DistanceJoint*>(w.engine->getJoint(8));
  ASSERT_TRUE(s);
  EXPECT_EQ(s->GetBodyB(), second->body);
  EXPECT_FLOAT_EQ(s->GetStiffness(), 0);
  EXPECT_FLOAT_EQ(s->GetDamping(), 0);
  EXPECT_NEAR(s->GetLength(), 10, 1e-4);  // 100 pixels apart

  auto* g = dynamic_cast<b2DistanceJoint*>(w.engine->getJoint(9));
  ASSERT_TRUE(g);
  EXPECT_EQ(g->GetBodyB(), ground);

  auto* l = w.engine->getJoint(11);
  ASSERT_TRUE(l);
  EXPECT_EQ(l->GetBodyB(), ground);
  // The scene's ID can be read back from the Box2D joint itself, so the lookup works in both
  // directions.
  EXPECT_EQ(Engine::jointID(l), 11);
  EXPECT_FALSE(w.engine->getJoint(12));
}

TEST(SceneTerrain, TheOutlineActorIsAnUntypedInvisibleMemberOfTheTerrainGroupOnly) {
  ActorWorld w;
  auto edge = std::make_shared<b2EdgeShape>();
  // The solid edge runs from (0, 0) to (30, 0). The outer two points are ghost vertices: they tell
  // Box2D how the outline continues, so that bodies slide over the ends without catching, but they
  // do not collide.
  edge->SetOneSided(b2Vec2(-1, 0), b2Vec2(0, 0), b2Vec2(30, 0), b2Vec2(31, 0));
  w.engine->scene->wireframes = std::make_shared<std::vector<WireframePtr>>(
      std::vector<WireframePtr>{std::make_shared<Wireframe>(0, 40, 300.7, 2.2, std::vector<std::shared_ptr<b2Shape>>{edge})});
  // The group may already have members, so the test looks for a growth of exactly one and takes
  // the last entry as the new outline.
  const size_t before = w.engine->getGroup(GameModel::TERRAIN_ID)->list.size();
  w.engine->createSceneTerrain();

  const auto& members = w.engine->getGroup(GameModel::TERRAIN_ID)->list;
  ASSERT_EQ(members.size(), before + 1);
  const ActorPtr& terrain = members.back();
  EXPECT_EQ(terrain->ID, 100000000);
  EXPECT_EQ(terrain->typeID, -1);  // so type 0's collision listeners never hear of it
  EXPECT_EQ(terrain->groupID, GameModel::TERRAIN_ID);
  EXPECT_FALSE(terrain->view->visible());
  EXPECT_EQ(terrain->view->name(), "Terrain");
  ASSERT_TRUE(terrain->body);
  EXPECT_EQ(terrain->body->GetType(), b2_staticBody);
  // The outline is reachable through its group alone: it is left out of the table of all actors,
  // so looking it up by its ID finds nothing.
  EXPECT_TRUE(w.engine->tables.allActors->values().empty());
  EXPECT_FALSE(w.engine->getActor(100000000));
}
