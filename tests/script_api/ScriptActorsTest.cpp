/*
 * Exercises the script-facing functions for actors, actor types, groups, layers, regions and
 * gravity against a small test world. The fixture gives each test a world of its own with one
 * actor type and two extra layers, and the tests call Script and then look at what it returned and
 * at the engine behind it. Script remembers the last created actor and region in statics, which
 * the tests read back after a creation and the fixture clears at the end. One test stands outside
 * the fixture because it needs a world built without physics.
 */
#include <gtest/gtest.h>

#include <box2d/b2_world.h>

#include "ApiWorld.h"
#include "orlinth/behavior/Script.h"
#include "orlinth/models/Region.h"
#include "orlinth/models/actor/Group.h"
#include "runtime/ScriptError.h"
#include "runtime/Trace.h"

using namespace orlinth;

namespace {

// The layers are declared after the world and the type because members are built in order and both
// calls need the world. The second layer is named "16", the id of the first, so a mix-up of id and
// name lands an actor on the wrong layer. It is also added last, which makes it the top layer.
struct ScriptActorsTest : ::testing::Test {
  apitest::ApiWorld world;
  std::shared_ptr<ActorType> ship = world.addType(10, "Ship", 5, 0);
  std::shared_ptr<Layer> front = world.addLayer(16, "front");
  std::shared_ptr<Layer> named16 = world.addLayer(5, "16");
  void TearDown() override {
    // These statics outlive the test's world, so without the reset the next test would start with
    // an actor and a region of a world that is gone.
    Script::lastCreatedActor = nullptr;
    Script::lastCreatedRegion = nullptr;
  }
};

TEST_F(ScriptActorsTest, CreationRemembersTheLastActorNullIncluded) {
  rt::TraceCapture traces;
  EXPECT_EQ(Script::getLastCreatedActor(), nullptr);
  ActorPtr a = Script::createRecycledActor(ship, 40, 50, Script::FRONT);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(Script::getLastCreatedActor(), a);
  EXPECT_EQ(a->layerID, 5);  // the top layer
  EXPECT_EQ(a->getX(), 40);

  // An actor meant for the next scene leaves the remembered one as it was.
  Script::createActorInNextScene(ship, 0, 0, Script::FRONT);
  EXPECT_EQ(Script::getLastCreatedActor(), a);

  // A failed creation overwrites the remembered actor with null, so a script that reads it
  // afterwards does not act on an older actor.
  EXPECT_EQ(Script::createActor(nullptr, 0, 0, Script::MIDDLE), nullptr);
  EXPECT_EQ(Script::getLastCreatedActor(), nullptr);
  EXPECT_TRUE(traces.contains("Tried to create actor with null or invalid type."));

  // A recycled actor is reused by the next creation of its type.
  Script::recycleActor(a);
  // The same object comes back, moved to the layer now asked for, and it counts once among the
  // actors of its type.
  ActorPtr again = Script::createRecycledActor(ship, 10, 10, Script::BACK);
  EXPECT_EQ(again, a);
  EXPECT_EQ(again->layerID, 0);  // the bottom layer
  EXPECT_EQ(Script::getActor(a->ID), a);
  ASSERT_EQ(Script::getActorsOfType(ship).size(), 1u);
  EXPECT_TRUE(Script::getActorsOfType(nullptr).empty());
  EXPECT_TRUE(traces.contains("Error: getActorsOfType was passed a null type"));
}

TEST_F(ScriptActorsTest, ALayerReferenceIsAnIdForRefTypeZeroAndANameOtherwise) {
  rt::TraceCapture traces;
  // The text "16" gives layer 16 as an id but layer 5 as a name. As an id the text is read as a
  // number, so "016" finds layer 16 too.
  struct Case {
    int refType;
    std::string ref;
    int layerID;  // -1: no layer, no actor
  } cases[] = {{0, "16", 16}, {0, "016", 16}, {1, "16", 5}, {1, "front", 16}, {1, "nowhere", -1}, {0, "99", -1}};
  for (const Case& c : cases) {
    // Puts a real actor in the static first; when the layer does not exist, the comparison below
    // passes only if the call has replaced it with null.
    Script::lastCreatedActor = world.place(ship, 1, 0, 0);
    ActorPtr a = Script::createRecycledActorOnLayer(ship, 0, 0, c.refType, c.ref);
    EXPECT_EQ(Script::getLastCreatedActor(), a) << c.ref;
    if (c.layerID < 0) {
      EXPECT_EQ(a, nullptr) << c.ref;
      EXPECT_TRUE(traces.contains("Layer " + c.ref + " does not exist")) << c.ref;
    } else {
      ASSERT_NE(a, nullptr) << c.ref;
      EXPECT_EQ(a->layerID, c.layerID) << c.ref;
    }
  }
}

TEST_F(ScriptActorsTest, TypeLookupsByIdAndByName) {
  auto twin = world.addType(11, "Ship", 5, 0);
  world.addType(12, "Shot", 4, 0);
  EXPECT_EQ(Script::getActorType(10), ship);
  EXPECT_EQ(Script::getActorType(4242), nullptr);
  // The inner catch checks the message and throws again, so that EXPECT_THROW still sees the
  // exception and its type. An id of another kind of resource throws, while the unknown id above
  // gives null.
  EXPECT_THROW(
      {
        try {
          Script::getActorType(1010);  // the ship's sprite
        } catch (const rt::ScriptError& e) {
          EXPECT_STREQ(e.what(), "Invalid Cast");
          throw;
        }
      },
      rt::ScriptError);
  EXPECT_EQ(Script::getActorTypeByName("Ship"), ship);  // the first of two of that name
  EXPECT_EQ(Script::getActorTypeByName("ship"), nullptr);
  EXPECT_EQ(Script::getAllActorTypes().size(), 3u);
  EXPECT_EQ(Script::getActorGroup(5)->name, "Ships");
  EXPECT_EQ(Script::getGroupByName("Shots")->ID, 4);
  EXPECT_EQ(Script::getActorGroup(77), nullptr);
  // Groups differ by lookup: an unknown id gives null, an unknown name gives a group, so a null
  // check does not reveal a misspelt name.
  EXPECT_EQ(Script::getGroupByName("nobody")->ID, GameModel::ACTOR_ID);  // the engine's fallback
}

TEST_F(ScriptActorsTest, RegionsListTheirActorsAndTheScenesRegions) {
  rt::TraceCapture traces;
  EXPECT_TRUE(Script::getAllRegions().empty());
  auto box = Script::createBoxRegion(0, 0, 100, 100);
  EXPECT_EQ(Script::getLastCreatedRegion(), box);
  auto circle = Script::createCircularRegion(300, 300, 20);
  EXPECT_EQ(Script::getLastCreatedRegion(), circle);
  EXPECT_EQ(Script::getRegion(box->ID), box);
  EXPECT_EQ(Script::getAllRegions().size(), 2u);
  EXPECT_TRUE(Script::getActorsInRegion(box).empty());
  EXPECT_TRUE(Script::getActorsInRegion(nullptr).empty());

  ActorPtr a = world.place(ship, 1, 50, 50);
  ActorPtr b = world.place(ship, 2, 60, 60);
  // The actors are entered by hand, so the test does not depend on a simulation step finding the
  // overlap.
  box->addActor(a.get());
  box->addActor(b.get());
  EXPECT_TRUE(Script::isInRegion(a, box));
  EXPECT_EQ(Script::getActorsInRegion(box), (std::vector<ActorPtr>{a, b}));
  world.engine->removeActor(a);
  // The removed actor leaves a null in its place instead of shortening the list, so callers must
  // check the entries.
  EXPECT_EQ(Script::getActorsInRegion(box), (std::vector<ActorPtr>{nullptr, b}));  // a is gone from the scene

  EXPECT_FALSE(Script::isInRegion(b, nullptr));
  EXPECT_TRUE(traces.contains("Region does not exist."));
  Script::removeRegion(circle->ID);
  EXPECT_EQ(Script::getAllRegions(), (std::vector<std::shared_ptr<Region>>{box}));
  EXPECT_FALSE(Script::isInRegion(b, circle));
}

TEST_F(ScriptActorsTest, GravityAndSweptMotionWithAWorld) {
  Script::setGravity(0, 5);
  EXPECT_EQ(world.engine->world->GetGravity(), b2Vec2(0, 5));
  EXPECT_EQ(Script::getGravity(), b2Vec2(0, 5));
  // Ten pixels make one physical unit: 25 / 10 = 2.5, and back again.
  EXPECT_DOUBLE_EQ(Script::toPhysicalUnits(25), 2.5);
  EXPECT_DOUBLE_EQ(Script::toPixelUnits(2.5), 25);

  // Switched off first, so that the call with null can be seen to switch it on for the whole
  // world. With an actor, the call marks that actor's body as a bullet instead.
  world.engine->world->SetContinuousPhysics(false);
  Script::makeActorNotPassThroughTerrain(nullptr);
  EXPECT_TRUE(world.engine->world->GetContinuousPhysics());
  ActorPtr a = world.place(ship, 1, 0, 0);
  ASSERT_NE(a->body, nullptr);
  Script::makeActorNotPassThroughTerrain(a);
  EXPECT_TRUE(a->body->IsBullet());
}

TEST(ScriptActorsSimple, WithoutAWorldGravityStaysWithTheEngine) {
  apitest::ApiWorld world(true);
  auto walker = world.addType(10, "Walker", 5, 1);
  Script::setGravity(0, 5);
  b2Vec2 g = Script::getGravity();
  EXPECT_EQ(g, b2Vec2(0, 5));
  EXPECT_EQ(Script::dummyVec, b2Vec2(0, 5));
  EXPECT_EQ(world.engine->gravityY, 5);
  ActorPtr a = world.place(walker, 1, 0, 0);
  // With no Box2D world, the request is kept as a flag on the actor.
  Script::makeActorNotPassThroughTerrain(a);
  EXPECT_TRUE(a->continuousCollision);
  Script::makeActorNotPassThroughTerrain(nullptr);  // no world to change
}

// Calls through staticFunction take loosely typed values: an object of another class arrives as
// null and takes the null path of the direct call, and a null number counts as 0.
TEST_F(ScriptActorsTest, ByNameArgumentsOfTheWrongKindCountAsNull) {
  rt::TraceCapture traces;
  rt::Value create = Script::staticFunction("createRecycledActor");
  rt::Value made = create(rt::Value(ship), 5, 5, 0);
  EXPECT_EQ(made.as<Actor>(), Script::getLastCreatedActor());
  EXPECT_TRUE(create(rt::Value(world.engine->getGroup(5)), 5, 5, 0).isNull());  // a group is no actor type
  EXPECT_TRUE(traces.contains("Tried to create actor with null or invalid type."));
  EXPECT_EQ(Script::staticFunction("toPhysicalUnits")(rt::Value()).toFloat(), 0);
  rt::Value types = Script::staticFunction("getAllActorTypes")();
  ASSERT_TRUE(types.isList());
  EXPECT_EQ(types.asList()->get(0).as<ActorType>(), ship);
  auto gravity = rt::Conv<std::shared_ptr<b2Vec2>>::from(Script::staticFunction("getGravity")());
  ASSERT_NE(gravity, nullptr);
  EXPECT_EQ(gravity->y, 0);
}

}  // namespace
