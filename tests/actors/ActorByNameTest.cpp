// Operations and fields reached by name: every member the actor and collision tables list is found, and the ones
// that take script values act through the table.
#include <gtest/gtest.h>

#include <box2d/b2_fixture.h>

#include "../support/ActorWorld.h"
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
  EXPECT_EQ(record->points->front()->y, 2);
  EXPECT_EQ(record->getField(rt::Name("points")).asList()->items.size(), 1u);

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
