// Operations and fields reached by name: every member the actor, collision and mask tables list is found, and the
// ones that take script values act through the table.
#include <gtest/gtest.h>

#include <box2d/b2_fixture.h>

#include <cmath>

#include "../support/ActorWorld.h"
#include "ByNameTables.h"
#include "orlinth/models/collision/Grid.h"
#include "orlinth/models/collision/Masklist.h"
#include "runtime/Registry.h"

using namespace orlinth;
using actortest::ActorWorld;

namespace {
std::vector<std::string> missingMethods(const char* className, const std::vector<std::string>& names) {
  const rt::ClassInfo* info = rt::Registry::instance().find(className);
  if (!info) return {std::string("no class ") + className};
  std::vector<std::string> missing;
  for (const std::string& n : names)
    if (!info->findMethod(rt::Name(n))) missing.push_back(n);
  return missing;
}
}  // namespace

TEST(ByName, EveryActorOperationIsInTheTable) {
  const std::vector<std::string> operations = {
      "destroy", "resetListeners", "addAnim", "initScripts", "initFromBody", "initBody", "addAnimation",
      "getAnimation", "setAnimation", "switchToDefaultAnimation", "isAnimationPlaying", "getCurrentFrame",
      "setCurrentFrame", "getNumFrames", "switchAnimation", "removeAttachedImages", "update", "innerUpdate",
      "internalUpdate", "updateDrawingMatrix", "updateTweenProperties", "scaleBody", "checkScreenState",
      "handleCollisions", "addContact", "removeContact", "addRegionContact", "removeRegionContact", "getID",
      "getName", "getGroupID", "getLayerID", "getLayerName", "getLayerOrder", "getType", "isPausable", "isPaused",
      "pause", "unpause", "getGroup", "getIsRegion", "getIsTerrainRegion", "moveToLayer", "bringToFront",
      "bringForward", "sendToBack", "sendBackward", "moveToBottom", "moveToTop", "moveDown", "moveUp", "getZIndex",
      "setZIndex", "enableSmoothMotion", "getX", "getY", "getXCenter", "getYCenter", "getScreenX", "getScreenY",
      "setX", "setY", "follow", "followWithOffset", "setOriginPoint", "getXVelocity", "getYVelocity", "setXVelocity",
      "setYVelocity", "setVelocity", "accelerateX", "accelerateY", "accelerate", "getAngle", "getAngleInDegrees",
      "setAngle", "rotate", "getAngularVelocity", "setAngularVelocity", "changeAngularVelocity", "push",
      "pushInDirection", "applyImpulse", "applyImpulseInDirection", "applyTorque", "getWidth", "getHeight",
      "getPhysicsWidth", "getPhysicsHeight", "getBody", "enableRotation", "disableRotation", "setIgnoreGravity",
      "ignoresGravity", "getFriction", "getBounciness", "getMass", "getAngularMass", "getLinearDamping",
      "getAngularDamping", "setFriction", "setBounciness", "setMass", "setAngularMass", "setLinearDamping",
      "setAngularDamping", "isMouseOver", "isMouseHover", "isMouseDown", "isMousePressed", "isMouseReleased",
      "cancelTweens", "fadeTo", "growTo", "spinTo", "moveTo", "spinBy", "moveBy", "onTweenAngleComplete",
      "onTweenPositionComplete", "drawImage", "getCurrentImage", "enableActorDrawing", "disableActorDrawing",
      "drawsImage", "setFilter", "clearFilters", "setBlendMode", "resetBlendMode", "addBehavior", "hasBehavior",
      "enableBehavior", "disableBehavior", "isBehaviorEnabled", "enableAllBehaviors", "getValue", "setValue",
      "shout", "say", "setActorValue", "getActorValue", "hasActorValue", "registerListener", "removeAllListeners",
      "anchorToScreen", "unanchorFromScreen", "isAnchoredToScreen", "makeAlwaysSimulate", "makeSometimesSimulate",
      "alwaysSimulates", "die", "isDying", "isAlive", "isOnScreen", "isInScene", "getLastCollidedActor",
      "killSelfAfterLeavingScreen", "addRectangularShape", "addCircularShape", "addVertex", "addPolygonalShape",
      "getLastCreatedFixture", "setLocation", "get_shape", "set_shape", "collide", "collideTypes", "collideWith",
      "collideInto", "clearCollisionInfoList", "clearCollidedList", "addCollision", "alreadyCollided", "resetReal",
      "adjustByWidth", "adjustByHeight", "getAllCollisionInfo", "moveActorBy", "moveActorTo", "moveActorTowards",
      "moveCollideX", "moveCollideY", "fillCollisionInfo", "handleCollisionsSimple"};
  EXPECT_EQ(missingMethods(Actor::CLASS_NAME, operations), std::vector<std::string>{});
}

TEST(ByName, CollisionRecordsOfferThePoolTheTwinAndWritablePoints) {
  EXPECT_EQ(missingMethods(Collision::CLASS_NAME, {"clear", "switchData", "get", "recycle", "addResponse", "poolSize"}),
            std::vector<std::string>{});
  auto record = std::make_shared<Collision>();
  record->thisFromTop = true;
  auto twin = std::make_shared<Collision>();
  rt::Value back = record->callMethod(rt::Name("switchData"), std::vector<rt::Value>{rt::Value(twin)});
  EXPECT_EQ(back.as<Collision>(), twin);
  EXPECT_TRUE(twin->otherFromTop);
  EXPECT_EQ(record->getField(rt::Name("linkedCollision")).as<Collision>(), twin);
  EXPECT_EQ(twin->getField(rt::Name("linkedCollision")).as<Collision>(), record);

  auto points = rt::newList();
  points->push(rt::Value(std::make_shared<CollisionPoint>(1, 2, 0, 1)));
  record->setField(rt::Name("points"), rt::Value(points));
  ASSERT_EQ(record->points->size(), 1u);
  EXPECT_EQ(record->points->get(0).as<CollisionPoint>()->y, 2);
  // By name the points are the record's own list: a point pushed there is the record's, and the twin's.
  rt::ListPtr live = record->getField(rt::Name("points")).asList();
  ASSERT_EQ(live, record->points);
  record->switchData(twin.get());
  live->push(rt::Value(std::make_shared<CollisionPoint>(3, 4, 1, 0)));
  EXPECT_EQ(twin->points->size(), 2u) << "the twins share one list";
  twin->clear();
  EXPECT_TRUE(record->getField(rt::Name("points")).asList()->empty()) << "clearing a twin empties both";

  // A record outside a shared pointer is filled without a link.
  Collision local;
  local.thisFromLeft = true;
  Collision other;
  EXPECT_EQ(local.switchData(&other), &other);
  EXPECT_TRUE(other.otherFromLeft);
}

TEST(ByName, PolygonShapesBuiltByNameFromVertexPairs) {
  ActorWorld w;
  auto type = w.addType(10, "Ship", 5, 0);
  ActorPtr a = w.engine->createActorOfType(type, 100, 100, 0);
  ASSERT_TRUE(a && a->body);
  auto vertices = rt::newList();
  for (auto [x, y] : {std::pair{0, 0}, {20, 0}, {20, 20}})
    a->callMethod(rt::Name("addVertex"), std::vector<rt::Value>{rt::Value(vertices), rt::Value(x), rt::Value(y)});
  ASSERT_EQ(vertices->items.size(), 3u);
  int before = 0;
  for (b2Fixture* f = a->body->GetFixtureList(); f; f = f->GetNext()) ++before;
  a->callMethod(rt::Name("addPolygonalShape"), std::vector<rt::Value>{rt::Value(vertices)});
  int after = 0;
  for (b2Fixture* f = a->body->GetFixtureList(); f; f = f->GetNext()) ++after;
  EXPECT_EQ(after, before + 1);
  EXPECT_TRUE(a->callMethod(rt::Name("getBody"), {}).isNull());  // Box2D bodies are not script values
}

namespace {
rt::Value call(const rt::Value& o, const char* name, const std::vector<rt::Value>& args = {}) {
  return o.asObject()->callMethod(rt::Name(name), args);
}
rt::Value get(const rt::Value& o, const char* name) { return o.asObject()->getField(rt::Name(name)); }
}  // namespace

TEST(ByName, EveryMemberOfTheMaskKindsIsInItsTable) {
  struct Case {
    const char* className;
    std::vector<std::string> fields, methods;
  };
  const Case cases[] = {
      {"com.orlinth.models.collision.Mask",
       {"parent", "groupID", "list", "lastCheckedMask", "lastColID", "solid", "collideTypes", "_class"},
       {"collide", "collideMask", "assignTo", "debugDraw", "update"}},
      {"com.orlinth.models.collision.Hitbox",
       {"x", "y", "width", "height", "solid"},
       {"clone", "collideHitbox", "get_x", "set_x", "get_y", "set_y", "get_width", "set_width", "get_height",
        "set_height", "collide"}},
      {"com.orlinth.models.collision.Masklist", {"count", "width"}, {"add", "remove", "removeAt", "removeAll", "getMask"}},
      {"com.orlinth.models.collision.Grid",
       {"usePositions", "columns", "rows", "tileWidth", "tileHeight"},
       {"setTile", "clearTile", "checkTile", "getTile", "setRect", "clearRect"}},
      {"com.orlinth.models.collision.Pixelmask", {"threshold", "data"}, {"get_data", "set_data"}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(actortest::missingMembers(c.className, c.fields, c.methods), std::vector<std::string>{}) << c.className;
}

// Two 20 x 20 simple-collision actors 10 pixels apart: their shapes by name are the actors' own masks.
TEST(ByName, AnActorsShapeByNameIsItsOwnMaskAndActsOnIt) {
  ActorWorld w(true);
  auto type = w.addType(10, "Ship", 5, 1);
  ActorPtr a = w.place(type, 1, 100, 100), b = w.place(type, 2, 110, 100);
  rt::Value shapeA = a->getField(rt::Name("shape")), shapeB = b->getField(rt::Name("shape"));
  ASSERT_TRUE(shapeA.asObject());
  EXPECT_EQ(shapeA.asObject()->classInfo()->name(), "com.orlinth.models.collision.Masklist");
  EXPECT_EQ(rt::Conv<MaskPtr>::from(shapeA).get(), a->get_shape());
  EXPECT_EQ(get(shapeA, "parent").as<Actor>(), a);
  EXPECT_EQ(get(shapeA, "count").toInt(), 1);
  EXPECT_EQ(get(shapeA, "_class").toString(), "com.orlinth.models.collision.Masklist");
  EXPECT_TRUE(call(shapeA, "collide", {shapeB}).toBool());

  // Narrowing the member box by name: the actors no longer overlap.
  rt::Value box = call(shapeA, "getMask");
  EXPECT_EQ(box.asObject()->classInfo()->name(), "com.orlinth.models.collision.Hitbox");
  EXPECT_EQ(get(box, "list").asObject() ? rt::Conv<MaskPtr>::from(get(box, "list")).get() : nullptr, a->get_shape());
  box.asObject()->setField(rt::Name("width"), rt::Value(5));
  EXPECT_EQ(call(box, "get_width").toInt(), 5);
  EXPECT_FALSE(call(shapeA, "collide", {shapeB}).toBool());
  EXPECT_FALSE(call(shapeA, "collide", {rt::Value()}).toBool()) << "no mask to test";

  // A copy of b's box becomes a's shape through the property; the copy is a plain hitbox bound to a.
  rt::Value copy = call(call(shapeB, "getMask"), "clone");
  a->setField(rt::Name("shape"), copy);
  EXPECT_EQ(a->get_shape(), rt::Conv<MaskPtr>::from(copy).get());
  EXPECT_EQ(get(copy, "parent").as<Actor>(), a);
  EXPECT_TRUE(call(copy, "collideMask", {shapeB}).toBool());

  // A collision record's masks by name are the masks it names.
  auto record = std::make_shared<Collision>();
  record->maskA = b->get_shape();
  EXPECT_EQ(rt::Conv<MaskPtr>::from(record->getField(rt::Name("maskA"))).get(), b->get_shape());
  EXPECT_TRUE(record->getField(rt::Name("maskB")).isNull());
}

TEST(ByName, GridCellsByNameWithTheirDefaults) {
  auto grid = std::make_shared<Grid>(64, 32, 16, 16);
  rt::Value g = rt::Conv<MaskPtr>::to(grid);
  EXPECT_EQ(get(g, "columns").toInt(), 4);
  EXPECT_EQ(get(g, "tileWidth").toInt(), 16);
  call(g, "setTile", {rt::Value(2), rt::Value(1)});  // solid by default
  EXPECT_TRUE(grid->getTile(2, 1));
  EXPECT_TRUE(call(g, "getTile", {rt::Value(2), rt::Value(1)}).toBool());
  call(g, "setRect", {rt::Value(0), rt::Value(0), rt::Value(2)});  // two cells wide, one high
  EXPECT_TRUE(grid->getTile(1, 0));
  EXPECT_FALSE(grid->getTile(1, 1));
  call(g, "clearRect");  // the cell (0, 0) only
  EXPECT_FALSE(grid->getTile(0, 0));
  EXPECT_TRUE(grid->getTile(1, 0));
  EXPECT_FALSE(call(g, "checkTile", {rt::Value(4), rt::Value(0)}).toBool());
}

// The decomposer made and run by name: an L-shaped outline of [x, y] pairs comes back as convex pieces that cover it.
TEST(ByName, TheDecomposerCutsAnOutlineIntoConvexPiecesByName) {
  auto outline = rt::newList();
  for (auto [x, y] : {std::pair{0, 0}, {20, 0}, {20, 10}, {10, 10}, {10, 20}, {0, 20}})
    outline->push(rt::Value(rt::newList({rt::Value(x), rt::Value(y)})));
  const rt::Value arg(outline);
  rt::ObjectPtr made = rt::Registry::instance().create("com.orlinth.utils.PolyDecompBayazit", rt::Args(&arg, 1));
  ASSERT_TRUE(made);
  const rt::Value poly(made);
  EXPECT_EQ(get(poly, "points").asList()->size(), 6u);
  EXPECT_EQ(call(poly, "at", {rt::Value(-1)}).asList()->size(), 2u);
  int reflex = 0;
  for (int i = 0; i < 6; ++i) reflex += call(poly, "isReflex", {rt::Value(i)}).toBool();
  EXPECT_EQ(reflex, 1) << "the inner corner";

  std::vector<rt::Value> pieces;
  call(poly, "decompose", {rt::Value(rt::fn([&pieces](rt::Args a) {
         pieces.push_back(a[0]);
         return rt::Value();
       }))});
  ASSERT_GE(pieces.size(), 2u);
  double area = 0;
  for (const rt::Value& piece : pieces) {
    const auto pts = get(piece, "points").asList();
    const size_t n = pts->size();
    for (size_t i = 0; i < n; ++i) {
      EXPECT_FALSE(call(piece, "isReflex", {rt::Value(static_cast<int>(i))}).toBool()) << "convex";
      const auto p = pts->items[i].asList(), q = pts->items[(i + 1) % n].asList();
      area += (p->items[0].toFloat() * q->items[1].toFloat() - q->items[0].toFloat() * p->items[1].toFloat()) / 2;
    }
  }
  EXPECT_NEAR(std::abs(area), 300, 1e-9) << "the pieces cover the outline";
}

// By-name construction takes its body definition and its shape: a mask-only actor collides by that mask, a body
// takes the definition's kind.
TEST(ByName, ConstructionByNameKeepsTheBodyDefinitionAndTheShape) {
  const auto make = [](std::vector<rt::Value> args) {
    args.resize(21);
    return std::dynamic_pointer_cast<Actor>(rt::Registry::instance().create(Actor::CLASS_NAME, args));
  };
  {
    ActorWorld w(true);
    auto box = std::make_shared<Hitbox>(12, 8, 0, 0, true, 0);
    std::vector<rt::Value> args{w.engine->selfValue(), rt::Value(5), rt::Value(3), rt::Value(4.0), rt::Value(6.0),
                                rt::Value(0), rt::Value(12.0), rt::Value(8.0)};
    args.resize(21);
    args[16] = rt::Conv<MaskPtr>::to(box);
    args[20] = rt::Value(1);
    ActorPtr a = make(args);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->get_shape(), box.get());
    EXPECT_EQ(box->parent, a.get());
    EXPECT_EQ(a->cacheWidth, 12);
  }
  {
    ActorWorld w;
    auto def = std::make_shared<B2BodyDef>();
    def->type = b2_staticBody;
    std::vector<rt::Value> args{w.engine->selfValue(), rt::Value(6), rt::Value(3), rt::Value(4.0), rt::Value(6.0)};
    args.resize(21);
    args[11] = rt::Conv<std::shared_ptr<B2BodyDef>>::to(def);
    ActorPtr a = make(args);
    ASSERT_TRUE(a && a->body);
    EXPECT_EQ(a->body->GetType(), b2_staticBody);
  }
}
