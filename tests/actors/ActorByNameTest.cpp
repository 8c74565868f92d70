// Operations and fields reached by name: every member the actor, collision and mask tables list is found, and the
// ones that take script values act through the table.
#include <gtest/gtest.h>

#include <box2d/b2_circle_shape.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>

#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "../support/ActorWorld.h"
#include "ByNameTables.h"
#include "orlinth/behavior/Script.h"
#include "orlinth/graphics/SheetAnimation.h"
#include "orlinth/models/actor/Group.h"
#include "orlinth/models/collision/CollisionInfo.h"
#include "orlinth/models/collision/Grid.h"
#include "orlinth/models/collision/Masklist.h"
#include "physics/BodyRecords.h"
#include "platform/display/BitmapData.h"
#include "runtime/Registry.h"

using namespace orlinth;
using actortest::ActorWorld;

namespace {
// Looks the names up without calling them and returns the ones not found, in the order given. An
// unregistered class gives a one-entry list saying so, so a caller that compares the result with
// an empty list fails with the reason in the printed difference instead of reading through a null
// class.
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
  // Comparing whole lists instead of checking name by name lets a single failure print the
  // complete set of missing operations.
  EXPECT_EQ(missingMethods(Actor::CLASS_NAME, operations), std::vector<std::string>{});
}

// Not listed, as they are no script values: `body`, `md`, `dummy`, `zero` (Box2D), `contacts` and `regionContacts`
// (Box2D contacts), `shapeMap` (Box2D shapes), `currAnimation` and `animationMap` (sheet animations), `tweenAngle`
// (a tween target), `transformObj`, `transformPoint`, `transformMatrix`, `drawMatrix` (framework transforms),
// `_moveX`, `_moveY`, `_point` (scratch), and the class's `manifold` (Box2D).
TEST(ByName, EveryActorFieldAndClassValueIsInTheTable) {
  // The lists after the class name are, in order, instance fields, instance operations, class
  // values and class functions. The operations list is empty here because the test above already
  // covers them; createBox and scaleShape sit in the last list because they are called on the
  // class, not on an actor.
  const actortest::ClassTable actor{
      Actor::CLASS_NAME,
      {"engine", "createTime", "ID", "groupID", "layerID", "typeID", "type", "groupsToCollideWith", "recycled",
       "paused", "isRegion", "isTerrainRegion", "isTerrain", "destroyed", "drawActor", "isHUD", "alwaysSimulate",
       "isCamera", "killLeaveScreen", "physicsMode", "autoScale", "dead", "dying", "fixedRotation", "ignoreGravity",
       "defaultGravity", "collidable", "solid", "resetOrigin", "originX", "originY", "realX", "realY", "realAngle",
       "realScaleX", "realScaleY", "lastX", "lastY", "lastAngle", "lastScale", "colX", "colY", "xSpeed", "ySpeed",
       "rSpeed", "continuousCollision", "tweenLoc", "activeAngleTweens", "activePositionTweens", "cacheWidth",
       "cacheHeight", "currAnimationName", "backupAnimationMap", "animsBackedUp", "tint", "sprite", "originMap",
       "defaultAnim", "currOrigin", "currOffset", "updateMatrix", "label", "attachedImages", "smoothMove",
       "firstMove", "snapOnSet", "drawX", "drawY", "moveMultiplier", "moveXDistance", "moveYDistance", "minMove",
       "maxMove", "behaviors", "registry", "allListeners", "allListenerReferences", "whenCreatedListeners",
       "whenUpdatedListeners", "whenDrawingListeners", "whenKilledListeners", "mouseOverListeners",
       "positionListeners", "collisionListeners", "positionListenerCount", "collisionListenerCount", "mouseState",
       "lastScreenState", "lastSceneState", "isOnScreenCache", "bodyDef", "bodyScale", "handlesCollisions",
       "collisions", "contactCount", "collisionsCount", "shape", "HITBOX", "_mask", "colMask", "_x", "_y",
       "simpleCollisions", "collidedList", "listChecked", "alpha"},
      {},
      {"GROUP_OFFSET", "lastCollided"},
      {"createBox", "scaleShape"}};
  EXPECT_EQ(actortest::missingMembers(actor), std::vector<std::string>{});
}

// Walks a pair of records through linking, sharing and clearing. Both are held by shared pointers
// from the start, which the link between them needs; the two local records at the end show the
// other case.
TEST(ByName, CollisionRecordsOfferThePoolTheTwinAndWritablePoints) {
  EXPECT_EQ(missingMethods(Collision::CLASS_NAME, {"clear", "switchData", "get", "recycle", "addResponse", "poolSize"}),
            std::vector<std::string>{});
  auto record = std::make_shared<Collision>();
  record->thisFromTop = true;
  auto twin = std::make_shared<Collision>();
  // switchData fills the record it is given with the mirrored view and hands that same record
  // back: what is thisFromTop on one side reads as otherFromTop on the other. The link is then
  // checked from both ends.
  rt::Value back = record->callMethod(rt::Name("switchData"), std::vector<rt::Value>{rt::Value(twin)});
  EXPECT_EQ(back.as<Collision>(), twin);
  EXPECT_TRUE(twin->otherFromTop);
  EXPECT_EQ(record->getField(rt::Name("linkedCollision")).as<Collision>(), twin);
  EXPECT_EQ(twin->getField(rt::Name("linkedCollision")).as<Collision>(), record);

  auto points = rt::newList();
  points->push(rt::Value(std::make_shared<CollisionPoint>(1, 2, 0, 1)));
  // The script list holds untyped values, while the record stores typed points, so the write has
  // to convert its entries. The point was made as x 1, y 2, normal (0, 1), and reading y as 2
  // shows that it arrived whole.
  record->setField(rt::Name("points"), rt::Value(points));
  ASSERT_EQ(record->points->size(), 1u);
  EXPECT_EQ(record->points->get(0).as<CollisionPoint>()->y, 2);
  // By name the points are the record's own list: a point pushed there is the record's, and the twin's.
  rt::ListPtr live = record->getField(rt::Name("points")).asList();
  // This compares the list pointers, not their contents. The steps below depend on it: a push into
  // a copy of equal content would not reach the record.
  ASSERT_EQ(live, record->points);
  // The twin was linked before the list was replaced, so the switch is run again to hand it the
  // current list. One point set above plus one pushed below makes the 2 expected on the twin.
  record->switchData(twin.get());
  live->push(rt::Value(std::make_shared<CollisionPoint>(3, 4, 1, 0)));
  EXPECT_EQ(twin->points->size(), 2u) << "the twins share one list";
  // The record sees the clearing because the shared list is emptied in place. Had clear given the
  // twin a fresh list, the record would still hold its two points.
  twin->clear();
  EXPECT_TRUE(record->getField(rt::Name("points")).asList()->empty()) << "clearing a twin empties both";

  // A record outside a shared pointer is filled without a link.
  Collision local;
  local.thisFromLeft = true;
  Collision other;
  EXPECT_EQ(local.switchData(&other), &other);
  EXPECT_TRUE(other.otherFromLeft);
}

// Builds a triangle through script calls alone and checks that it ends up on the Box2D body. The
// world is made without the simple-collision switch, since a fixture needs a body to belong to.
TEST(ByName, PolygonShapesBuiltByNameFromVertexPairs) {
  ActorWorld w;
  auto type = w.addType(10, "Ship", 5, 0);
  ActorPtr a = w.engine->createActorOfType(type, 100, 100, 0);
  ASSERT_TRUE(a && a->body);
  auto vertices = rt::newList();
  // The first pair spells out its type so that the bare braces after it are read as pairs too.
  // addVertex appends to the list passed in, so the same list collects the three corners, the
  // fewest a Box2D polygon can have.
  for (auto [x, y] : {std::pair{0, 0}, {20, 0}, {20, 20}})
    a->callMethod(rt::Name("addVertex"), std::vector<rt::Value>{rt::Value(vertices), rt::Value(x), rt::Value(y)});
  ASSERT_EQ(vertices->items.size(), 3u);
  int before = 0;
  // The body may already carry fixtures from its actor type, so the list is walked before and
  // after the call and the difference is checked instead of a fixed total.
  for (b2Fixture* f = a->body->GetFixtureList(); f; f = f->GetNext()) ++before;
  a->callMethod(rt::Name("addPolygonalShape"), std::vector<rt::Value>{rt::Value(vertices)});
  int after = 0;
  for (b2Fixture* f = a->body->GetFixtureList(); f; f = f->GetNext()) ++after;
  EXPECT_EQ(after, before + 1);
}

namespace {
// Shorthand for calling an operation on a value that holds an object. The object is used without a
// null check, so a test that is unsure of its value has to assert it first.
rt::Value call(const rt::Value& o, const char* name, const std::vector<rt::Value>& args = {}) {
  return o.asObject()->callMethod(rt::Name(name), args);
}
rt::Value get(const rt::Value& o, const char* name) { return o.asObject()->getField(rt::Name(name)); }
}  // namespace

TEST(ByName, EveryMemberOfTheCollisionClassesIsInItsTable) {
  // Rows use the same order as the actor table above: name, fields, operations, class values,
  // class functions. Trailing lists left out of a row are empty. Names such as Collision's get and
  // recycle stand in two lists because they must be found both on a record and on the class.
  const actortest::ClassTable tables[] = {
      // `_check`, the test table, is the kind dispatch behind `collide` (code, not stored functions).
      {"com.orlinth.models.collision.Mask",
       {"parent", "groupID", "list", "lastBounds", "lastCheckedMask", "lastColID", "solid", "collideTypes", "_class"},
       {"collide", "collideMask", "collideMasklist", "assignTo", "debugDraw", "update", "projectMask"}},
      // The stored _x, _y, _width, _height are reached through x, y, width, height.
      {"com.orlinth.models.collision.Hitbox",
       {"x", "y", "width", "height", "solid", "lastBounds"},
       {"clone", "collideHitbox", "collideMask", "update", "get_x", "set_x", "get_y", "set_y", "get_width",
        "set_width", "get_height", "set_height", "collide"}},
      {"com.orlinth.models.collision.Masklist",
       {"count", "width"},
       {"add", "remove", "removeAt", "removeAll", "getMask"}},
      {"com.orlinth.models.collision.Grid",
       {"usePositions", "columns", "rows", "tileWidth", "tileHeight"},
       {"setTile", "clearTile", "checkTile", "getTile", "setRect", "clearRect"}},
      {"com.orlinth.models.collision.Pixelmask", {"threshold", "data"}, {"get_data", "set_data"}},
      {CollisionInfo::CLASS_NAME,
       {"max", "min", "maskA", "maskB", "solidCollision"},
       {"reset"},
       {"infoArray"},
       {"getCollisionInfo", "recycle"}},
      {CollisionPoint::CLASS_NAME, {"x", "y", "normalX", "normalY"}, {}},
      // thisShape and otherShape are Box2D fixtures, which are no script values.
      {Collision::CLASS_NAME,
       {"thisFromTop", "thisFromLeft", "thisFromBottom", "thisFromRight", "thisCollidedWithActor",
        "thisCollidedWithTile", "thisCollidedWithSensor", "thisCollidedWithTerrain", "otherFromTop", "otherFromLeft",
        "otherFromBottom", "otherFromRight", "otherCollidedWithActor", "otherCollidedWithTile",
        "otherCollidedWithSensor", "otherCollidedWithTerrain", "points", "thisActor", "otherActor", "actorA", "actorB",
        "maskA", "maskB", "groupA", "groupB", "bounds", "useBounds", "remove", "solidCollision", "linkedCollision"},
       {"clear", "switchData", "get", "recycle", "addResponse"},
       {"recycledCollisions", "collisionResponses"},
       {"get", "recycle", "addResponse"}},
      {"com.orlinth.utils.PolyDecompBayazit",
       {"points"},
       {"combineColinearPoints", "combineClosePoints", "at", "isReflex", "polyFromRange", "decompose", "makeCCW"},
       {},
       {"area", "right", "rightOn", "left", "leftOn", "sqdist", "getIntersection"}},
      {Group::CLASS_NAME, {"list", "name", "ID", "sID"}, {"addChild", "removeChild", "toString"}},
  };
  // The class name is added to the message because the loop compares many tables on one line, and
  // the missing names alone would not tell which class they belong to.
  for (const auto& t : tables) EXPECT_EQ(actortest::missingMembers(t), std::vector<std::string>{}) << t.className;
}

// Two 20 x 20 simple-collision actors 10 pixels apart: their shapes by name are the actors' own masks.
TEST(ByName, AnActorsShapeByNameIsItsOwnMaskAndActsOnIt) {
  ActorWorld w(true);
  auto type = w.addType(10, "Ship", 5, 1);
  // Boxes 20 pixels wide whose actors stand 10 pixels apart overlap by 10 pixels, so the first
  // collide call must answer true.
  ActorPtr a = w.place(type, 1, 100, 100), b = w.place(type, 2, 110, 100);
  rt::Value shapeA = a->getField(rt::Name("shape")), shapeB = b->getField(rt::Name("shape"));
  ASSERT_TRUE(shapeA.asObject());
  EXPECT_EQ(shapeA.asObject()->classInfo()->name(), "com.orlinth.models.collision.Masklist");
  // The raw pointers are compared to show that the value wraps the actor's own mask. With a copy,
  // the narrowing below would not change how the actor collides.
  EXPECT_EQ(rt::Conv<MaskPtr>::from(shapeA).get(), a->get_shape());
  EXPECT_EQ(get(shapeA, "parent").as<Actor>(), a);
  EXPECT_EQ(get(shapeA, "count").toInt(), 1);
  EXPECT_EQ(get(shapeA, "_class").toString(), "com.orlinth.models.collision.Masklist");
  EXPECT_TRUE(call(shapeA, "collide", {shapeB}).toBool());

  // Narrowing the member box by name: the actors no longer overlap.
  rt::Value box = call(shapeA, "getMask");
  EXPECT_EQ(box.asObject()->classInfo()->name(), "com.orlinth.models.collision.Hitbox");
  // The list field must lead back to the mask list that holds the box. A null field is turned into
  // nullptr, so it shows up as a failed comparison.
  EXPECT_EQ(get(box, "list").asObject() ? rt::Conv<MaskPtr>::from(get(box, "list")).get() : nullptr, a->get_shape());
  // With a width of 5 the box of a ends 5 pixels before the box of b begins (10 apart, minus 5),
  // so the overlap is gone. The test asks the mask list, not the box, which shows that the list
  // works with the changed member.
  box.asObject()->setField(rt::Name("width"), rt::Value(5));
  EXPECT_EQ(call(box, "get_width").toInt(), 5);
  EXPECT_FALSE(call(shapeA, "collide", {shapeB}).toBool());
  EXPECT_FALSE(call(shapeA, "collide", {rt::Value()}).toBool()) << "no mask to test";

  // A copy of b's box becomes a's shape through the property; the copy is a plain hitbox bound to a.
  rt::Value copy = call(call(shapeB, "getMask"), "clone");
  // Writing the property has to do two things: make the mask the actor's shape and set the mask's
  // parent to that actor. The clone has b's full width of 20, not the 5 set above, so a overlaps b
  // again.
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
  // 64 by 32 pixels in cells of 16 by 16 gives 4 columns and 2 rows, so valid columns run from 0
  // to 3 and valid rows from 0 to 1.
  auto grid = std::make_shared<Grid>(64, 32, 16, 16);
  rt::Value g = rt::Conv<MaskPtr>::to(grid);
  EXPECT_EQ(get(g, "columns").toInt(), 4);
  EXPECT_EQ(get(g, "tileWidth").toInt(), 16);
  call(g, "setTile", {rt::Value(2), rt::Value(1)});  // solid by default
  EXPECT_TRUE(grid->getTile(2, 1));
  EXPECT_TRUE(call(g, "getTile", {rt::Value(2), rt::Value(1)}).toBool());
  // The height is left out and falls back to one row: cells (0, 0) and (1, 0) become solid and (1,
  // 1) stays open.
  call(g, "setRect", {rt::Value(0), rt::Value(0), rt::Value(2)});  // two cells wide, one high
  EXPECT_TRUE(grid->getTile(1, 0));
  EXPECT_FALSE(grid->getTile(1, 1));
  call(g, "clearRect");  // the cell (0, 0) only
  EXPECT_FALSE(grid->getTile(0, 0));
  EXPECT_TRUE(grid->getTile(1, 0));
  // Column 4 is one past the last. checkTile answers false for it instead of raising an error.
  EXPECT_FALSE(call(g, "checkTile", {rt::Value(4), rt::Value(0)}).toBool());
}

// The decomposer made and run by name: an L-shaped outline of [x, y] pairs comes back as convex pieces that cover it.
TEST(ByName, TheDecomposerCutsAnOutlineIntoConvexPiecesByName) {
  auto outline = rt::newList();
  // The corners run round an L made of a 20 x 10 and a 10 x 10 block. The one that points inwards
  // is (10, 10), at index 3.
  for (auto [x, y] : {std::pair{0, 0}, {20, 0}, {20, 10}, {10, 10}, {10, 20}, {0, 20}})
    outline->push(rt::Value(rt::newList({rt::Value(x), rt::Value(y)})));
  const rt::Value arg(outline);
  // The argument view is built from an address and a length, so the outline is first put in a
  // named value that outlives the call.
  rt::ObjectPtr made = rt::Registry::instance().create("com.orlinth.utils.PolyDecompBayazit", rt::Args(&arg, 1));
  ASSERT_TRUE(made);
  const rt::Value poly(made);
  EXPECT_EQ(get(poly, "points").asList()->size(), 6u);
  // An index before the first point must still give an [x, y] pair, which is what a walk round a
  // closed outline needs at its ends.
  EXPECT_EQ(call(poly, "at", {rt::Value(-1)}).asList()->size(), 2u);
  int reflex = 0;
  for (int i = 0; i < 6; ++i) reflex += call(poly, "isReflex", {rt::Value(i)}).toBool();
  EXPECT_EQ(reflex, 1) << "the inner corner";

  std::vector<rt::Value> pieces;
  // The pieces are not returned but handed one by one to the callback, which stores them in the
  // local list. Each piece is itself a decomposer object, so it can be asked for its points and
  // its corners below.
  call(poly, "decompose", {rt::Value(rt::fn([&pieces](rt::Args a) {
         pieces.push_back(a[0]);
         return rt::Value();
       }))});
  // An outline with an inward corner is not convex, so a single piece could not be a right answer.
  ASSERT_GE(pieces.size(), 2u);
  double area = 0;
  for (const rt::Value& piece : pieces) {
    const auto pts = get(piece, "points").asList();
    const size_t n = pts->size();
    for (size_t i = 0; i < n; ++i) {
      EXPECT_FALSE(call(piece, "isReflex", {rt::Value(static_cast<int>(i))}).toBool()) << "convex";
      const auto p = pts->items[i].asList(), q = pts->items[(i + 1) % n].asList();
      // This is the shoelace sum, with the modulo above closing the outline from the last point
      // back to the first. The signed areas of the pieces are added before the absolute value is
      // taken, so either winding is accepted, but pieces wound in opposite directions would cancel
      // and miss 20 x 10 + 10 x 10 = 300.
      area += (p->items[0].toFloat() * q->items[1].toFloat() - q->items[0].toFloat() * p->items[1].toFloat()) / 2;
    }
  }
  EXPECT_NEAR(std::abs(area), 300, 1e-9) << "the pieces cover the outline";
}

// By-name construction takes its body definition and its shape: a mask-only actor collides by that mask, a body
// takes the definition's kind.
TEST(ByName, ConstructionByNameKeepsTheBodyDefinitionAndTheShape) {
  const auto make = [](std::vector<rt::Value> args) {
    // The constructor is called with 21 arguments. Padding with null values lets a case name just
    // the ones it cares about; a result that is no actor comes back as a null pointer from the
    // cast.
    args.resize(21);
    return std::dynamic_pointer_cast<Actor>(rt::Registry::instance().create(Actor::CLASS_NAME, args));
  };
  {
    ActorWorld w(true);
    auto box = std::make_shared<Hitbox>(12, 8, 0, 0, true, 0);
    std::vector<rt::Value> args{w.engine->selfValue(), rt::Value(5), rt::Value(3), rt::Value(4.0), rt::Value(6.0),
                                rt::Value(0), rt::Value(12.0), rt::Value(8.0)};
    // The resize has to come before the indexed writes: eight values are given, and the shape goes
    // in at index 16.
    args.resize(21);
    args[16] = rt::Conv<MaskPtr>::to(box);
    args[20] = rt::Value(1);
    ActorPtr a = make(args);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->get_shape(), box.get());
    // The actor must adopt the mask it was given as well as store it, since the mask's parent is
    // what ties it back to its actor.
    EXPECT_EQ(box->parent, a.get());
    EXPECT_EQ(a->cacheWidth, 12);
  }
  {
    ActorWorld w;
    auto def = std::make_shared<B2BodyDef>();
    def->type = b2_staticBody;
    std::vector<rt::Value> args{w.engine->selfValue(), rt::Value(6), rt::Value(3), rt::Value(4.0), rt::Value(6.0)};
    args.resize(21);
    // Index 11 is the place of the body definition. No shape is passed this time, and the actor is
    // expected to have a body as soon as it is constructed.
    args[11] = rt::Conv<std::shared_ptr<B2BodyDef>>::to(def);
    ActorPtr a = make(args);
    ASSERT_TRUE(a && a->body);
    EXPECT_EQ(a->body->GetType(), b2_staticBody);
  }
}

namespace {
// Throws instead of returning null, so a call can be chained straight onto the result. An
// unregistered class then ends the test with its name in the exception.
const rt::ClassInfo& classOf(const char* name) {
  const rt::ClassInfo* info = rt::Registry::instance().find(name);
  if (!info) throw std::runtime_error(std::string("no class ") + name);
  return *info;
}
// Turns a braced list into the argument vector, with plain numbers and texts converted to script
// values on the way, as in args({1, 2, 3, 4}).
std::vector<rt::Value> args(std::initializer_list<rt::Value> a) { return a; }
}  // namespace

// Both pools by name hand records back last in, first out; a reference taken before a record was recycled keeps
// it alive but reads as stale; the pool and response statics can be replaced by name.
TEST(ByName, PooledRecordsComeBackLastInFirstOutAndOldReferencesReadAsStale) {
  const rt::ClassInfo& infoClass = classOf(CollisionInfo::CLASS_NAME);
  // The pool is a class value that outlives any one test. It is emptied first so that the next
  // call has to make a record, and again once the pool checks are done.
  CollisionInfo::infoArray.clear();
  rt::Value a = infoClass.callStatic("getCollisionInfo", {});
  ASSERT_TRUE(a.as<CollisionInfo>()) << "an empty pool makes a record";
  EXPECT_TRUE(get(a, "solidCollision").toBool());
  // The value -3 is a marker: it is read again after the record has been through the pool, to show
  // whether its contents survived.
  a.set("min", rt::Value(-3));
  rt::Value b(infoClass.create({}));
  auto mask = std::make_shared<Hitbox>(4, 4);
  a.set("maskA", rt::Conv<MaskPtr>::to(mask));
  EXPECT_EQ(rt::Conv<MaskPtr>::from(get(a, "maskA")), mask);
  // The local pointer was the mask's last owner, so after this the record's field has nothing left
  // to refer to and reads as null.
  mask.reset();
  EXPECT_TRUE(get(a, "maskA").isNull()) << "a record does not keep its masks alive";

  // Recycling a and then b leaves b at the end of the pool, so b is the first to be handed out
  // again and a the second.
  infoClass.callStatic("recycle", args({a}));
  infoClass.callStatic("recycle", args({b}));
  EXPECT_TRUE(a.isStale());
  // Staleness belongs to the reference, not to the record. The old value still leads to the
  // object, and a new value wrapped round that same object is not stale.
  EXPECT_FALSE(rt::Value(a.asObject()).isStale()) << "a reference taken now is current";
  EXPECT_EQ(infoClass.getStatic("infoArray").asList()->size(), 2u);
  EXPECT_TRUE(identical(infoClass.callStatic("getCollisionInfo", {}), b));
  rt::Value again = infoClass.callStatic("getCollisionInfo", {});
  EXPECT_TRUE(identical(again, a));
  EXPECT_EQ(get(again, "min").toFloat(), -3) << "taken back unchanged, not reset";
  // Two entries go in, a record and the number 7, and one is kept.
  infoClass.setStatic("infoArray", rt::Value::list({a, rt::Value(7)}));
  ASSERT_EQ(CollisionInfo::infoArray.size(), 1u) << "what is no record is skipped";
  CollisionInfo::infoArray.clear();

  const rt::ClassInfo& collisionClass = classOf(Collision::CLASS_NAME);
  // Both class values are copied here and put back at the end, because this test recycles a record
  // into the pool and replaces the whole response table.
  const auto savedPool = Collision::recycledCollisions;
  const auto savedResponses = Collision::collisionResponses;
  auto record = std::make_shared<Collision>();
  record->thisFromTop = true;
  record->groupA = 4;
  // This reference must be taken before the recycling, as it is the one expected to turn stale.
  const rt::Value held(record);
  collisionClass.callStatic("recycle", args({held}));
  EXPECT_TRUE(held.isStale());
  EXPECT_FALSE(record->thisFromTop) << "cleared";
  EXPECT_EQ(record->groupA, 4) << "the groups are kept";
  // The recycled record is found at the end of the list, and the get call that follows takes it
  // from there.
  EXPECT_TRUE(identical(collisionClass.getStatic("recycledCollisions").asList()->items.back(), held));
  EXPECT_EQ(collisionClass.callStatic("get", {}).as<Collision>(), record);

  // Responses are nested maps: the first group leads to a row, and the second group leads to the
  // response. Here (2, 3) gives "sensor" and (2, 5) gives the number 1, which is not a text and so
  // is not found.
  auto row = rt::newMap();
  row->set(rt::Value(3), rt::Value("sensor"));
  row->set(rt::Value(5), rt::Value(1));
  auto table = rt::newMap();
  table->set(rt::Value(2), rt::Value(row));
  collisionClass.setStatic("collisionResponses", rt::Value(table));
  ASSERT_TRUE(Collision::findResponse(2, 3));
  EXPECT_EQ(*Collision::findResponse(2, 3), "sensor");
  EXPECT_FALSE(Collision::findResponse(2, 5)) << "a response is a text";
  // Read back by name, the table has the same nested form it was written in.
  EXPECT_EQ(collisionClass.getStatic("collisionResponses").at(rt::Value(2)).at(rt::Value(3)).toString(), "sensor");
  Collision::recycledCollisions = savedPool;
  Collision::collisionResponses = savedResponses;
}

// A record's bounds and a mask's lastBounds by name are the objects' own rectangles (and keep their owner alive);
// a record no shared pointer holds gives a copy. Rectangles and points are made and used by name.
TEST(ByName, RectanglesByNameAreTheRecordsOwn) {
  auto record = std::make_shared<Collision>();
  rt::Value bounds = record->getField(rt::Name("bounds"));
  ASSERT_TRUE(bounds.asObject());
  EXPECT_EQ(bounds.asObject()->classInfo()->name(), "openfl.geom.Rectangle");
  // The value refers to the rectangle inside the record, so this write shows up in the record's
  // own field without assigning the bounds back.
  bounds.set("width", rt::Value(12));
  EXPECT_EQ(record->bounds.width, 12);
  record->clear();
  EXPECT_EQ(get(bounds, "width").toFloat(), 0) << "cleared in place";

  rt::ObjectPtr made = classOf("openfl.geom.Rectangle").create(args({1, 2, 3, 4}));
  // Assigning goes the other way from reading: the four numbers are copied into the record's
  // rectangle, and the one passed in stays separate. Moving its x to 50 therefore leaves the
  // record's x at 1.
  record->setField(rt::Name("bounds"), rt::Value(made));
  EXPECT_EQ(record->bounds, platform::Rectangle(1, 2, 3, 4));
  rt::Value(made).set("x", rt::Value(50));
  EXPECT_EQ(record->bounds.x, 1) << "written by copy: the record keeps its own rectangle";
  std::weak_ptr<Collision> watch = record;
  // This drops the last named owner. The bounds value taken at the start still holds the record,
  // and because the assignment above copied into the same rectangle, it now reads a height of 4.
  record.reset();
  EXPECT_FALSE(watch.expired()) << "the rectangle's value keeps its record";
  EXPECT_EQ(get(bounds, "height").toFloat(), 4);

  Collision local;
  local.bounds = platform::Rectangle(1, 1, 1, 1);
  // A record on the stack has no shared owner that the rectangle's value could keep alive, so the
  // write of 9 lands in a copy and the record's x stays 1.
  local.getField(rt::Name("bounds")).set("x", rt::Value(9));
  EXPECT_EQ(local.bounds.x, 1) << "a copy for a record outside a shared pointer";

  auto box = std::make_shared<Hitbox>(4, 6);
  rt::Value last = get(maskValue(box.get()), "lastBounds");
  EXPECT_EQ(get(last, "height").toFloat(), 6);
  // As with the record's bounds, the mask's rectangle is written through, even though the mask's
  // value was made from a raw pointer. The height of 6 read before it comes from the box's own
  // size.
  last.set("x", rt::Value(7));
  EXPECT_EQ(box->lastBounds.x, 7);

  const rt::Value r(classOf("openfl.geom.Rectangle").create(args({0, 0, 10, 5})));
  // The first rectangle covers x from 0 to 10 and the second from 5 to 15, so they share x from 5
  // to 10 over the full height of 5.
  const rt::Value s(classOf("openfl.geom.Rectangle").create(args({5, 0, 10, 5})));
  EXPECT_TRUE(call(r, "intersects", {s}).toBool());
  EXPECT_EQ(call(call(r, "intersection", {s}), "toString").toString(), "(x=5, y=0, w=5, h=5)");
  EXPECT_TRUE(call(r, "containsPoint", {rt::Value::list({2, 2})}).toBool()) << "an [x, y] pair is a point";
  const rt::Value origin(classOf("openfl.geom.Point").create({}));
  // A point made without arguments is (0, 0), which makes this the 3-4-5 triangle.
  EXPECT_EQ(classOf("openfl.geom.Point").callStatic("distance", args({origin, rt::Value::list({3, 4})})).toFloat(), 5);
}

// The decomposer's static tests by name take point values or pairs; a group by name is its record.
TEST(ByName, DecomposerStaticsAndGroupsByName) {
  const rt::ClassInfo& poly = classOf("com.orlinth.utils.PolyDecompBayazit");
  const auto pt = [](double x, double y) { return rt::Value(classOf("openfl.geom.Point").create(args({x, y}))); };
  // The first two points give one line and the last two the other; the diagonals of a 2 x 2 square
  // meet at (1, 1). The last point is passed as a plain pair to show that both forms can be mixed
  // in one call.
  rt::Value cross = poly.callStatic("getIntersection", args({pt(0, 0), pt(2, 2), pt(0, 2), rt::Value::list({2, 0})}));
  ASSERT_TRUE(cross.isList());
  EXPECT_EQ(cross.at(rt::Value(0)).toFloat(), 1);
  EXPECT_EQ(cross.at(rt::Value(1)).toFloat(), 1);
  EXPECT_TRUE(poly.callStatic("getIntersection", args({pt(0, 0), pt(1, 1), pt(0, 1), pt(1, 2)})).isNull())
      << "parallel lines";
  // The result is the cross product without the halving: 2 x 2 - 0 x 0 = 4 for a triangle whose
  // true area is 2. Its sign gives the side, so the third point counts as left of the line from
  // the first to the second.
  EXPECT_EQ(poly.callStatic("area", args({pt(0, 0), pt(2, 0), pt(0, 2)})).toFloat(), 4);
  EXPECT_TRUE(poly.callStatic("left", args({pt(0, 0), pt(2, 0), pt(0, 2)})).toBool());
  EXPECT_FALSE(poly.callStatic("right", args({pt(0, 0), pt(2, 0), pt(0, 2)})).toBool());
  // This is the squared distance, with no root taken: 3 x 3 + 4 x 4 = 25.
  EXPECT_EQ(poly.callStatic("sqdist", args({pt(1, 1), pt(4, 5)})).toFloat(), 25);

  ActorWorld w(true);
  auto type = w.addType(10, "Ship", 3, 1);
  ActorPtr a = w.engine->createActorOfType(type, 0, 0, 0);
  rt::Value group(classOf(Group::CLASS_NAME).create(args({7, "EnemyShots"})));
  EXPECT_EQ(call(group, "toString").toString(), "[Group 7,EnemyShots]");
  call(group, "addChild", {rt::Value(a)});
  call(group, "removeChild", {rt::Value(a)});
  ASSERT_EQ(get(group, "list").asList()->size(), 1u) << "removeChild keeps the member";
  EXPECT_EQ(get(group, "list").at(rt::Value(0)).as<Actor>(), a);
  // The field is optional on the actor. By name it must be null exactly when it is unset, so the
  // check follows the actor's state instead of assuming one.
  EXPECT_EQ(rt::Value(a).get("groupsToCollideWith").isNull(), !a->groupsToCollideWith.has_value());
}

// The script base's class values by name: every listed one is found (`lastCreatedJoint`, a Box2D joint, and `ma`,
// a framework matrix, are no script values); the scratch rectangle is the class's own, the mouse positions write.
TEST(ByName, ScriptClassValuesByName) {
  const actortest::ClassTable script{
      Script::CLASS_NAME,
      {"wrapper", "propertyChangeListeners", "equalityPairs", "checkProperties", "nameMap", "scriptInit"},
      {"toInternalName", "forwardMessage", "clearListeners", "init", "disableThisBehavior", "tweenNumber"},
      {"FRONT", "MIDDLE", "BACK", "CHANNELS", "engine", "lastCreatedActor", "lastCreatedRegion",
       "lastCreatedTerrainRegion", "mpx", "mpy", "mrx", "mry", "dummyVec", "drawData", "dummyRect", "dummyPoint",
       "BASE_64_ENCODINGS", "BASE_64_PADDING"}};
  EXPECT_EQ(actortest::missingMembers(script), std::vector<std::string>{});
  const rt::ClassInfo& s = classOf(Script::CLASS_NAME);
  EXPECT_EQ(s.getStatic("CHANNELS").toInt(), 32);
  // A constant is found and read like other class values, but writing it raises a script error
  // instead of being ignored.
  EXPECT_THROW(s.setStatic("CHANNELS", rt::Value(4)), rt::ScriptError) << "a constant";
  s.getStatic("dummyRect").set("width", rt::Value(9));
  EXPECT_EQ(Script::dummyRect.width, 9);
  s.setStatic("mpx", rt::Value(12.5));
  EXPECT_EQ(Script::mpx, 12.5);
  // These are class values shared beyond this test, so they are set back before it ends.
  Script::dummyRect = {};
  Script::mpx = 0;
}

namespace {
// The text of the error a call by name is refused with; empty when it was not refused.
std::string refusal(const std::function<void()>& call) {
  // Script errors alone are caught; another kind of exception passes through and fails the test.
  // The empty text of a call that went through contains none of the words the callers search for,
  // so a missing refusal fails their checks too.
  try {
    call();
  } catch (const rt::ScriptError& e) {
    return e.text();
  }
  return "";
}
}  // namespace

// Two 20 x 20 simple-collision actors: a moves into b. The pair's record is found by name with the masks in either
// order, from either side; a pair never met answers -1; what is no mask is refused.
TEST(ByName, AlreadyCollidedFindsThePairsRecordByName) {
  ActorWorld w(true);
  auto type = w.addType(10, "Ship", 5, 1);
  ActorPtr a = w.place(type, 1, 100, 100), b = w.place(type, 2, 125, 100), c = w.place(type, 3, 300, 300);
  // The boxes are 20 wide and start 25 apart, which leaves a gap of 5. Moving a by 10 closes it
  // and makes the pair meet, while c stands far from both.
  a->moveActorBy(10, 0, true);
  ASSERT_GE(a->collisionsCount, 1) << "the move met b";
  const rt::Value shapeA = a->getField(rt::Name("shape")), shapeB = b->getField(rt::Name("shape")),
                  shapeC = c->getField(rt::Name("shape"));
  const auto alreadyCollided = [](const ActorPtr& actor, const rt::Value& m1, const rt::Value& m2) {
    return actor->callMethod(rt::Name("alreadyCollided"), std::vector<rt::Value>{m1, m2});
  };
  const int key = alreadyCollided(a, shapeA, shapeB).toInt();
  ASSERT_GE(key, 0);
  // The answer is a key into the asking actor's own collision table, so the record found under it
  // must name the other actor.
  EXPECT_EQ(a->simpleCollisions->get(key)->otherActor, b);
  EXPECT_EQ(alreadyCollided(a, shapeB, shapeA).toInt(), key) << "either order";
  // The keys of b belong to its own table and need not match those of a, so just the fact that a
  // record is found is checked.
  EXPECT_GE(alreadyCollided(b, shapeB, shapeA).toInt(), 0) << "the mirror in b's table";
  EXPECT_EQ(alreadyCollided(a, shapeA, shapeC).toInt(), -1);
  EXPECT_EQ(alreadyCollided(c, shapeA, shapeB).toInt(), -1) << "c met nobody";
  EXPECT_EQ(alreadyCollided(a, shapeA, rt::Value()).toInt(), -1);
  // A null mask above is a valid question with the answer -1, while a number is a wrong argument
  // and is refused. The message must name both the operation and the kind expected.
  const std::string refused = refusal([&] { alreadyCollided(a, shapeA, rt::Value(5)); });
  EXPECT_NE(refused.find("alreadyCollided"), std::string::npos) << refused;
  EXPECT_NE(refused.find("mask"), std::string::npos) << refused;
}

// An actor's current image by name is a new image of its current frame.
TEST(ByName, TheCurrentImageByNameIsTheCurrentFrame) {
  ActorWorld w(true);
  auto type = w.addType(10, "Ship", 5, 1);
  ActorPtr a = w.place(type, 1, 100, 100);
  const rt::Value image = a->callMethod(rt::Name("getCurrentImage"), {});
  const platform::BitmapDataPtr frame = rt::Conv<platform::BitmapDataPtr>::from(image);
  ASSERT_TRUE(frame) << image.toString();
  EXPECT_EQ(frame->width(), a->currAnimation->frameWidth);
  EXPECT_EQ(frame->height(), a->currAnimation->frameHeight);
  // The pixel is read as alpha, red, green, blue, so the leading FF asks for full opacity as well
  // as the right colour.
  EXPECT_EQ(frame->getPixel32(frame->width() / 2, frame->height() / 2), 0xFF3366CCu) << "the sheet's colour";
  // The first image is still held while the second is made, so the two pointers can differ only if
  // a separate image was created.
  EXPECT_NE(rt::Conv<platform::BitmapDataPtr>::from(a->callMethod(rt::Name("getCurrentImage"), {})), frame)
      << "a new image on every call";
}

// A body made by name from a body definition: an actor made of a mask has none until then. The body is made from
// the definition, with the actor as its owner, never sleeping and without fixtures; a second body is refused, as
// is what is no body definition.
TEST(ByName, InitFromBodyByNameMakesTheBodyFromTheDefinition) {
  ActorWorld w;
  std::vector<rt::Value> made{w.engine->selfValue(), rt::Value(6), rt::Value(3), rt::Value(4.0), rt::Value(6.0),
                              rt::Value(0), rt::Value(12.0), rt::Value(8.0)};
  made.resize(21);
  made[16] = rt::Conv<MaskPtr>::to(std::make_shared<Hitbox>(12, 8, 0, 0, true, 0));
  ActorPtr a = std::dynamic_pointer_cast<Actor>(rt::Registry::instance().create(Actor::CLASS_NAME, made));
  ASSERT_TRUE(a);
  // The world has physics, but the shape passed at index 16 leaves the actor without a body. This
  // must hold before the call, because initFromBody refuses an actor that already has one.
  ASSERT_EQ(a->body, nullptr) << "a mask, no body";
  auto def = std::make_shared<B2BodyDef>();
  def->type = b2_kinematicBody;
  def->position.Set(3, 4);
  // Sleeping is allowed in the definition on purpose, so that the check further down shows the
  // actor overriding it.
  def->allowSleep = true;
  const rt::Value definition = rt::Conv<std::shared_ptr<B2BodyDef>>::to(def);
  const int bodies = w.engine->world->GetBodyCount();
  a->callMethod(rt::Name("initFromBody"), std::vector<rt::Value>{definition});
  EXPECT_EQ(w.engine->world->GetBodyCount(), bodies + 1);
  ASSERT_TRUE(a->body);
  EXPECT_EQ(a->body->GetType(), b2_kinematicBody);
  // The position is the definition's (3, 4), not the 4 and 6 passed when the actor was
  // constructed.
  EXPECT_FLOAT_EQ(a->body->GetPosition().x, 3);
  EXPECT_FLOAT_EQ(a->body->GetPosition().y, 4);
  EXPECT_FALSE(a->body->IsSleepingAllowed());
  EXPECT_EQ(a->body->GetFixtureList(), nullptr) << "no fixture is added";
  // The cast makes the comparison use the address of the actor's owner part, which is the type the
  // body's owner is read back as.
  EXPECT_EQ(physics::bodyOwner(*a->body), static_cast<physics::BodyOwner*>(a.get()));
  EXPECT_EQ(a->bodyDef->type, b2_kinematicBody);

  const b2Body* first = a->body;
  std::string refused = refusal([&] { a->callMethod(rt::Name("initFromBody"), std::vector<rt::Value>{definition}); });
  EXPECT_NE(refused.find("initFromBody"), std::string::npos) << refused;
  EXPECT_EQ(a->body, first);
  // The world's body count is checked as well as the actor's pointer, since a body made and then
  // dropped would leave the pointer unchanged and still remain in the world.
  EXPECT_EQ(w.engine->world->GetBodyCount(), bodies + 1) << "no second body in the world";
  refused = refusal([&] { a->callMethod(rt::Name("initFromBody"), std::vector<rt::Value>{rt::Value("body")}); });
  EXPECT_NE(refused.find("body definition"), std::string::npos) << refused;
}

// Shape scaling by name (a class operation): a polygon's vertices move from the centre by the factor, in order;
// a circle's radius grows and its centre stays.
TEST(ByName, ScaleShapeByNameScalesPolygonsAboutTheCentreAndCircleRadii) {
  const rt::ClassInfo& actorClass = *rt::Registry::instance().find(Actor::CLASS_NAME);
  // createBox by name: 20 x 10 pixels, half-extents 1 and 0.5 physics units.
  const rt::Value box = actorClass.callStatic("createBox", std::vector<rt::Value>{rt::Value(20), rt::Value(10)});
  auto poly = std::dynamic_pointer_cast<b2PolygonShape>(rt::Conv<std::shared_ptr<b2Shape>>::from(box));
  ASSERT_TRUE(poly);
  // The vertices are copied because scaleShape works in place, and the formula below needs the old
  // positions. The value and this pointer share one shape, so changes made through the script call
  // are seen here.
  std::vector<b2Vec2> before(poly->m_vertices, poly->m_vertices + poly->m_count);
  actorClass.callStatic("scaleShape", std::vector<rt::Value>{box, rt::Value::list({1, 0}), rt::Value(2)});
  ASSERT_EQ(poly->m_count, 4);
  for (int i = 0; i < 4; ++i) {
    EXPECT_FLOAT_EQ(poly->m_vertices[i].x, 1 + (before[i].x - 1) * 2) << i;
    EXPECT_FLOAT_EQ(poly->m_vertices[i].y, before[i].y * 2) << i;
  }
  // The first corner was (-1, -0.5). Scaled by 2 about (1, 0) it goes to x = 1 + (-1 - 1) x 2 = -3
  // and y = -0.5 x 2 = -1. The fixed numbers also pin which corner comes first.
  EXPECT_FLOAT_EQ(poly->m_vertices[0].x, -3);
  EXPECT_FLOAT_EQ(poly->m_vertices[0].y, -1);

  auto circle = std::make_shared<b2CircleShape>();
  circle->m_radius = 1.5f;
  circle->m_p.Set(2, 3);
  const rt::Value round = rt::Conv<std::shared_ptr<b2Shape>>::to(circle);
  const rt::Value centre(rt::Registry::instance().find("openfl.geom.Point")->create(std::vector<rt::Value>{5, 5}));
  // The radius becomes 1.5 x 3 = 4.5. The circle's own centre stays at (2, 3) although the scaling
  // centre is (5, 5); treated like a polygon's vertex it would have moved to (-4, -1).
  actorClass.callStatic("scaleShape", std::vector<rt::Value>{round, centre, rt::Value(3)});
  EXPECT_FLOAT_EQ(circle->m_radius, 4.5f);
  EXPECT_FLOAT_EQ(circle->m_p.x, 2);
  EXPECT_FLOAT_EQ(circle->m_p.y, 3);

  // Both calls have one wrong argument among good ones: first a number as the shape, then a text
  // as the centre. The refusal must name the one that is wrong.
  for (const auto& [args, named] : std::vector<std::pair<std::vector<rt::Value>, std::string>>{
           {{rt::Value(7), centre, rt::Value(2)}, "shape"}, {{round, rt::Value("middle"), rt::Value(2)}, "centre"}}) {
    const std::string refused = refusal([&] { actorClass.callStatic("scaleShape", args); });
    EXPECT_NE(refused.find("scaleShape"), std::string::npos) << refused;
    EXPECT_NE(refused.find(named), std::string::npos) << refused;
  }
  // The second refused call was given this circle and the factor 2, so scaling before checking the
  // centre would have left a radius of 9.
  EXPECT_FLOAT_EQ(circle->m_radius, 4.5f) << "a refused call changes nothing";
}

// Box2D bodies, fixtures and contacts are no script values: a call by name that would hand one out or need one is
// refused with the operation named. In the simple modes there is no body, and the answer is null.
TEST(ByName, BodiesFixturesAndContactsByNameAreRefusedWithTheOperationNamed) {
  {
    ActorWorld w;
    auto type = w.addType(10, "Ship", 5, 0);
    ActorPtr a = w.engine->createActorOfType(type, 100, 100, 0);
    // The body and a fixture must exist here, so that the refusals below are about handing them
    // out and not about having nothing to give.
    ASSERT_TRUE(a && a->body && a->body->GetFixtureList());
    struct Case {
      const char* operation;
      const char* names;
    } cases[] = {{"getBody", "Box2D body"},
                 {"getLastCreatedFixture", "Box2D fixture"},
                 {"addContact", "Box2D contact"},
                 {"removeContact", "Box2D contact"},
                 {"addRegionContact", "Box2D contact"},
                 {"removeRegionContact", "Box2D contact"}};
    for (const Case& c : cases) {
      // The contact operations are called without arguments, and the refusal must still say which
      // operation it was and that a Box2D contact is the obstacle.
      const std::string refused = refusal([&] { a->callMethod(rt::Name(c.operation), {}); });
      // The class prefix and the colon pin the whole name, so a message about another operation
      // whose name merely contains this one would not pass.
      EXPECT_NE(refused.find(std::string("Actor.") + c.operation + ":"), std::string::npos) << c.operation;
      EXPECT_NE(refused.find(c.names), std::string::npos) << refused;
    }
  }
  // The first world was closed with its block, so the two are not alive together. This one uses
  // simple collisions, where the same two getters answer null instead of refusing.
  ActorWorld w(true);
  auto type = w.addType(10, "Ship", 5, 1);
  ActorPtr a = w.place(type, 1, 100, 100);
  EXPECT_TRUE(a->callMethod(rt::Name("getBody"), {}).isNull());
  EXPECT_TRUE(a->callMethod(rt::Name("getLastCreatedFixture"), {}).isNull());
}

// A ready animation stored by name; what is no animation is refused.
TEST(ByName, AddAnimationByNameStoresTheAnimation) {
  ActorWorld w(true);
  auto type = w.addType(10, "Ship", 5, 1);
  ActorPtr a = w.place(type, 1, 100, 100), b = w.place(type, 2, 200, 100);
  // The animation is borrowed from another live actor, so after the call both actors hold the same
  // object; the pointer comparison below shows that it is stored as it is, without copying.
  const SheetAnimationPtr lent = a->currAnimation;
  ASSERT_TRUE(lent);
  b->callMethod(rt::Name("addAnimation"),
                std::vector<rt::Value>{rt::Value("borrowed"), rt::Conv<SheetAnimationPtr>::to(lent)});
  // The name is asserted first because indexing the map would itself add an empty entry for a
  // missing name.
  ASSERT_TRUE(b->animationMap.count("borrowed"));
  EXPECT_EQ(b->animationMap["borrowed"], lent);
  EXPECT_FALSE(b->originMap.count("borrowed")) << "no origin is stored";
  const std::string refused = refusal(
      [&] { b->callMethod(rt::Name("addAnimation"), std::vector<rt::Value>{rt::Value("none"), rt::Value(3)}); });
  EXPECT_NE(refused.find("addAnimation"), std::string::npos) << refused;
  // The refused call must leave no trace. Counting is used here because, unlike indexing, it does
  // not create the entry it looks for.
  EXPECT_FALSE(b->animationMap.count("none"));
}
