// The actor's name-to-member table: fields read and written by name, operations called by name.
#include <optional>
#include <string>

#include <box2d/b2_shape.h>

#include "orlinth/Engine.h"
#include "orlinth/behavior/Behavior.h"
#include "orlinth/behavior/BehaviorManager.h"
#include "orlinth/graphics/G.h"
#include "orlinth/graphics/SheetAnimation.h"
#include "orlinth/models/collision/Collision.h"
#include "orlinth/models/collision/Mask.h"
#include "orlinth/models/Actor.h"
#include "orlinth/models/actor/ActorType.h"
#include "orlinth/models/actor/B2BodyDef.h"
#include "orlinth/models/actor/Group.h"
#include "orlinth/models/actor/Sprite.h"
#include "platform/display/BitmapData.h"
#include "platform/geom/GeomByName.h"
#include "runtime/ScriptError.h"

namespace orlinth {

namespace {
// A missing argument gives null, so the callee has to accept null, as follow does. The pointer
// does not own the actor; something else, such as the argument list, has to hold it during the
// call.
Actor* actorArg(rt::Args a, size_t i) { return i < a.size() ? a[i].as<Actor>().get() : nullptr; }
// An explicit null counts as missing and picks the default: for num(a, 1, 1), both [5] and [5,
// null] give 1.
double num(rt::Args a, size_t i, double d = 0) { return i < a.size() && !a[i].isNull() ? a[i].toFloat() : d; }
// Same rule for flags: an explicit false is kept, while null gives d.
bool flag(rt::Args a, size_t i, bool d = false) { return i < a.size() && !a[i].isNull() ? a[i].toBool() : d; }

// Shared by the four contact operations, which refuse every call.
constexpr const char* kContact = "a Box2D contact is no script value";

// A call by name that cannot be served: its arguments or its result are no script values.
[[noreturn]] void refuse(const char* operation, const std::string& why) {
  // Does not return, so a lambda that must yield a value can consist of this call alone. Messages
  // read like "Actor.addContact: a Box2D contact is no script value".
  throw rt::ScriptError(std::string("Actor.") + operation + ": " + why);
}
// Argument i as a mask: null for none; refused when it is something else.
MaskPtr maskArg(rt::Args a, size_t i, const char* operation) {
  // The null test comes first because a failed conversion also gives null; without it, no mask and
  // a wrong argument would look alike.
  if (i >= a.size() || a[i].isNull()) return nullptr;
  MaskPtr mask = rt::Conv<MaskPtr>::from(a[i]);
  // The message counts from one: index 0 is reported as argument 1.
  if (!mask) refuse(operation, "argument " + std::to_string(i + 1) + " is no mask: " + a[i].toString());
  return mask;
}
}  // namespace

// Fills the table in stages: the factory, plain fields bound by member pointer, fields with
// hand-written accessors, methods bound directly, methods that take raw arguments, and class
// statics. A member whose type needs a conversion, or whose arguments are optional, goes through
// one of the hand-written forms. The names are strings, so renaming a C++ member leaves the name
// that scripts use as it was.
RT_REGISTER {
  rt::ClassBuilder<Actor> b(Actor::CLASS_NAME);
  // Construction by name: the 21 values of the constructor, in order; missing ones count as null.
  b.factory([](rt::Args a) -> rt::ObjectPtr {
    ActorArgs x;
    // Past the end this yields a null value rather than reading beyond the list, so the
    // conversions below can run for each slot.
    auto v = [&](size_t i) { return i < a.size() ? a[i] : rt::Value(); };
    // A bare pointer is stored, so the engine is borrowed here, not owned.
    x.engine = v(0).as<Engine>().get();
    x.ID = v(1).toInt();
    x.groupID = v(2).toInt();
    // Missing coordinates become 0 and missing sizes 32, so a short list still describes an actor
    // of 32 by 32.
    x.x = num(a, 3);
    x.y = num(a, 4);
    x.layerID = v(5).toInt();
    x.width = num(a, 6, 32);
    x.height = num(a, 7, 32);
    x.sprite = v(8).as<Sprite>();
    x.behaviorValues = v(9).asMap();
    x.actorType = v(10).as<ActorType>();
    x.bodyDef = rt::Conv<std::shared_ptr<B2BodyDef>>::from(v(11));
    x.isSensor = flag(a, 12);
    x.isStationary = flag(a, 13);
    x.isKinematic = flag(a, 14);
    x.canRotate = flag(a, 15);
    // The shape: a mask, or a Box2D shape carried as a value.
    x.mask = rt::Conv<MaskPtr>::from(v(16));
    // Tried when slot 16 gave no mask, so one slot serves two types and fills at most one of the
    // two fields.
    if (!x.mask) x.shape = rt::Conv<std::shared_ptr<b2Shape>>::from(v(16));
    x.typeID = v(17).toInt();
    // The one flag here that defaults to true: leaving it out and passing null both switch it on.
    x.autoScale = flag(a, 18, true);
    x.ignoreGravity = flag(a, 19);
    // Mode 0 is the one driven by a Box2D body; for other values the motion code works on the
    // actor's own speed and position fields.
    x.physicsMode = v(20).toInt();
    return Actor::create(x);
  });
  b.field("ID", &Actor::ID)
      .field("typeID", &Actor::typeID)
      .field("groupID", &Actor::groupID)
      .field("layerID", &Actor::layerID)
      .field("createTime", &Actor::createTime)
      .field("physicsMode", &Actor::physicsMode)
      .field("recycled", &Actor::recycled)
      .field("isRegion", &Actor::isRegion)
      .field("isTerrainRegion", &Actor::isTerrainRegion)
      .field("destroyed", &Actor::destroyed)
      .field("drawActor", &Actor::drawActor)
      .field("isHUD", &Actor::isHUD)
      .field("alwaysSimulate", &Actor::alwaysSimulate)
      .field("isCamera", &Actor::isCamera)
      .field("killLeaveScreen", &Actor::killLeaveScreen)
      .field("autoScale", &Actor::autoScale)
      .field("fixedRotation", &Actor::fixedRotation)
      .field("ignoreGravity", &Actor::ignoreGravity)
      .field("collidable", &Actor::collidable)
      .field("solid", &Actor::solid)
      .field("handlesCollisions", &Actor::handlesCollisions)
      .field("realX", &Actor::realX)
      .field("realY", &Actor::realY)
      .field("realAngle", &Actor::realAngle)
      .field("realScaleX", &Actor::realScaleX)
      .field("realScaleY", &Actor::realScaleY)
      .field("colX", &Actor::colX)
      .field("colY", &Actor::colY)
      .field("xSpeed", &Actor::xSpeed)
      .field("ySpeed", &Actor::ySpeed)
      .field("rSpeed", &Actor::rSpeed)
      .field("cacheWidth", &Actor::cacheWidth)
      .field("cacheHeight", &Actor::cacheHeight)
      .field("currAnimationName", &Actor::currAnimationName)
      .field("smoothMove", &Actor::smoothMove)
      .field("snapOnSet", &Actor::snapOnSet)
      .field("drawX", &Actor::drawX)
      .field("drawY", &Actor::drawY)
      .field("moveMultiplier", &Actor::moveMultiplier)
      .field("minMove", &Actor::minMove)
      .field("maxMove", &Actor::maxMove)
      .field("registry", &Actor::registry)
      .field("whenCreatedListeners", &Actor::whenCreatedListeners)
      .field("whenUpdatedListeners", &Actor::whenUpdatedListeners)
      .field("whenDrawingListeners", &Actor::whenDrawingListeners)
      .field("whenKilledListeners", &Actor::whenKilledListeners)
      .field("mouseOverListeners", &Actor::mouseOverListeners)
      .field("positionListeners", &Actor::positionListeners)
      .field("collisionListeners", &Actor::collisionListeners)
      .field("positionListenerCount", &Actor::positionListenerCount)
      .field("collisionListenerCount", &Actor::collisionListenerCount)
      .field("mouseState", &Actor::mouseState, "Int")
      .field("contactCount", &Actor::contactCount)
      .field("collisionsCount", &Actor::collisionsCount)
      .field("type", &Actor::type)
      .field("behaviors", &Actor::behaviors);
  rt::FieldInfo alpha;
  alpha.name = rt::Name("alpha");
  alpha.type = "Float";
  alpha.get = [](const rt::Object& o) { return rt::Value(static_cast<const Actor&>(o).alpha()); };
  alpha.set = [](rt::Object& o, const rt::Value& v) { static_cast<Actor&>(o).setAlpha(v.toFloat()); };
  b.info().addField(std::move(alpha));
  rt::FieldInfo dead;
  dead.name = rt::Name("dead");
  dead.type = "Bool";
  dead.get = [](const rt::Object& o) { return rt::Value(static_cast<const Actor&>(o).isDead()); };
  dead.set = [](rt::Object& o, const rt::Value& v) { static_cast<Actor&>(o).setDead(v.toBool()); };
  b.info().addField(std::move(dead));
  // No storage of its own: read through get_shape, written through set_shape.
  rt::FieldInfo shape;
  shape.name = rt::Name("shape");
  shape.get = [](const rt::Object& o) { return maskValue(static_cast<const Actor&>(o).get_shape()); };
  shape.set = [](rt::Object& o, const rt::Value& v) {
    // Null is passed on as no mask without trying the conversion.
    static_cast<Actor&>(o).set_shape(v.isNull() ? nullptr : rt::Conv<MaskPtr>::from(v));
  };
  b.info().addField(std::move(shape));

  // The rest of the record. Pairs of numbers (scales, origins, the tween corner) read as fresh points and take a
  // point or an [x, y] pair; physics vectors read as [x, y] pairs; tables read as fresh lists and maps whose
  // objects keep their identity. Not listed, as they are no script values: the Box2D body, its mass data, the
  // contact tables (Box2D contacts), the shape map (Box2D shapes), the current animation and the animation map
  // (sheet animations), the scratch vectors and the transform matrices.
  b.field("isTerrain", &Actor::isTerrain)
      .field("defaultGravity", &Actor::defaultGravity)
      .field("resetOrigin", &Actor::resetOrigin)
      .field("originX", &Actor::originX)
      .field("originY", &Actor::originY)
      .field("lastX", &Actor::lastX)
      .field("lastY", &Actor::lastY)
      .field("lastAngle", &Actor::lastAngle)
      .field("continuousCollision", &Actor::continuousCollision)
      .field("activeAngleTweens", &Actor::activeAngleTweens)
      .field("activePositionTweens", &Actor::activePositionTweens)
      .field("animsBackedUp", &Actor::animsBackedUp)
      .field("tint", &Actor::tint)
      .field("sprite", &Actor::sprite)
      .field("defaultAnim", &Actor::defaultAnim)
      .field("updateMatrix", &Actor::updateMatrix)
      .field("firstMove", &Actor::firstMove)
      .field("moveXDistance", &Actor::moveXDistance)
      .field("moveYDistance", &Actor::moveYDistance)
      .field("lastScreenState", &Actor::lastScreenState)
      .field("lastSceneState", &Actor::lastSceneState)
      .field("isOnScreenCache", &Actor::isOnScreenCache)
      .field("_x", &Actor::_x)
      .field("_y", &Actor::_y)
      .field("listChecked", &Actor::listChecked)
      .field("bodyDef", &Actor::bodyDef);
  const auto addField = [&b](const char* name, std::function<rt::Value(const Actor&)> get,
                             std::function<void(Actor&, const rt::Value&)> set = nullptr) {
    // Serves members the builder is not given a plain member pointer for: values that need
    // conversion, values computed by a getter, and tables that are copied out.
    rt::FieldInfo f;
    f.name = rt::Name(name);
    f.type = "Dynamic";
    // get is captured by copy, because the stored function outlives this registration block. The
    // cast is unchecked and relies on o being an Actor.
    f.get = [get](const rt::Object& o) { return get(static_cast<const Actor&>(o)); };
    // Without a setter f.set stays empty, which is how engine, dying and the mask fields are kept
    // read only.
    if (set) f.set = [set](rt::Object& o, const rt::Value& v) { set(static_cast<Actor&>(o), v); };
    b.info().addField(std::move(f));
  };
  const auto pairField = [&addField](const char* name, double Actor::*px, double Actor::*py) {
    // The member pointers are captured, so one pair of functions serves any two doubles of Actor;
    // a.*px reads whichever was named.
    addField(
        name, [px, py](const Actor& a) { return platform::pointValue(platform::Point(a.*px, a.*py)); },
        [px, py](Actor& a, const rt::Value& v) {
          // Both coordinates change together or not at all: a value that is no point is ignored.
          if (auto p = platform::pointOf(v)) {
            a.*px = p->x;
            a.*py = p->y;
          }
        });
  };
  pairField("lastScale", &Actor::lastScaleX, &Actor::lastScaleY);
  pairField("currOrigin", &Actor::currOriginX, &Actor::currOriginY);
  pairField("currOffset", &Actor::currOffsetX, &Actor::currOffsetY);
  pairField("bodyScale", &Actor::bodyScaleX, &Actor::bodyScaleY);
  addField(
      "tweenLoc", [](const Actor& a) { return platform::pointValue(platform::Point(a.tweenLoc.x, a.tweenLoc.y)); },
      [](Actor& a, const rt::Value& v) {
        // Written out by hand since pairField takes members of Actor itself, and x and y belong to
        // tweenLoc. As there, a value that is no point changes nothing.
        if (auto p = platform::pointOf(v)) {
          a.tweenLoc.x = p->x;
          a.tweenLoc.y = p->y;
        }
      });
  addField("engine", [](const Actor& a) { return a.engine ? a.engine->selfValue() : rt::Value(); });
  addField(
      "paused", [](const Actor& a) { return rt::Value(a.isPaused()); },
      [](Actor& a, const rt::Value& v) { v.toBool() ? a.pause() : a.unpause(); });
  addField("dying", [](const Actor& a) { return rt::Value(a.isDying()); });
  addField("groupsToCollideWith", [](const Actor& a) {
    // Null tells the script that the actor has no group list, which differs from a list that
    // exists but names no groups.
    if (!a.groupsToCollideWith) return rt::Value();
    auto list = rt::newList();
    for (int g : *a.groupsToCollideWith) list->push(rt::Value(g));
    return rt::Value(list);
  });
  addField(
      "label", [](const Actor& a) { return rt::Conv<platform::DisplayObjectPtr>::to(a.label); },
      [](Actor& a, const rt::Value& v) { a.label = rt::Conv<platform::DisplayObjectPtr>::from(v); });
  addField("attachedImages", [](const Actor& a) {
    auto list = rt::newList();
    for (const auto& image : a.attachedImages) list->push(rt::Conv<platform::DisplayObjectPtr>::to(image));
    return rt::Value(list);
  });
  addField("backupAnimationMap", [](const Actor& a) {
    auto map = rt::newMap();
    for (const auto& [name, image] : a.backupAnimationMap)
      map->set(rt::Value(name), rt::Conv<platform::BitmapDataPtr>::to(image));
    return rt::Value(map);
  });
  addField("originMap", [](const Actor& a) {
    // Each origin becomes an [x, y] pair, unlike the fields made by pairField, which read as
    // points.
    auto map = rt::newMap();
    for (const auto& [name, o] : a.originMap)
      map->set(rt::Value(name), rt::Value::list({rt::Value(o.x), rt::Value(o.y)}));
    return rt::Value(map);
  });
  // The masks are read only: set_shape (or `shape`) is how an actor's mask changes.
  addField("HITBOX", [](const Actor& a) { return maskValue(a.HITBOX.get()); });
  addField("_mask", [](const Actor& a) { return maskValue(a._mask.get()); });
  addField("colMask", [](const Actor& a) { return maskValue(a.colMask); });
  addField("collidedList", [](const Actor& a) {
    auto list = rt::newList();
    // collidedList holds bare pointers; self() turns each into a value for the script, and a null
    // entry stays null so that the positions are kept.
    for (Actor* other : a.collidedList) list->push(other ? other->self() : rt::Value());
    return rt::Value(list);
  });
  const auto recordTable = [](const std::shared_ptr<Actor::CollisionTable>& table) {
    // Null means there is no table, which differs from an empty map for a table with no records.
    if (!table) return rt::Value();
    auto map = rt::newMap();
    // Looks up each key in turn, so the script's map holds the same records under the same int
    // keys, while the map itself is new.
    for (int key : table->keys()) map->set(rt::Value(key), rt::Value(table->get(key)));
    return rt::Value(map);
  };
  addField("collisions", [recordTable](const Actor& a) { return recordTable(a.collisions); });
  addField("simpleCollisions", [recordTable](const Actor& a) { return recordTable(a.simpleCollisions); });
  addField("allListenerReferences", [](const Actor& a) {
    auto list = rt::newList();
    // The outer list is new, but each entry shares the list object that recordedLists gives, where
    // allListeners wraps its entries in new lists.
    for (const rt::ListPtr& l : a.recordedLists()) list->push(rt::Value(l));
    return rt::Value(list);
  });
  addField("allListeners", [](const Actor& a) {
    auto map = rt::newMap();
    // Positions serve as keys: 0 for the first set of listeners, 1 for the next.
    int i = 0;
    for (const auto& fns : a.recordedListeners()) map->set(rt::Value(i++), rt::Value(std::make_shared<rt::List>(fns)));
    return rt::Value(map);
  });

  b.method("isAlive", &Actor::isAlive)
      .method("isDying", &Actor::isDying)
      .method("die", &Actor::die)
      .method("isPaused", &Actor::isPaused)
      .method("pause", &Actor::pause)
      .method("unpause", &Actor::unpause)
      .method("isPausable", &Actor::isPausable)
      .method("initScripts", &Actor::initScripts)
      .method("removeAllListeners", &Actor::removeAllListeners)
      .method("resetListeners", &Actor::resetListeners)
      .method("registerListener", &Actor::registerListener)
      .method("hasBehavior", &Actor::hasBehavior)
      .method("enableBehavior", &Actor::enableBehavior)
      .method("disableBehavior", &Actor::disableBehavior)
      .method("isBehaviorEnabled", &Actor::isBehaviorEnabled)
      .method("enableAllBehaviors", &Actor::enableAllBehaviors)
      .method("getValue", static_cast<rt::Value (Actor::*)(const std::string&, const std::string&)>(&Actor::getValue))
      .method("setValue", static_cast<void (Actor::*)(const std::string&, const std::string&, const rt::Value&)>(
                              &Actor::setValue))
      .method("setActorValue", &Actor::setActorValue)
      .method("getActorValue", &Actor::getActorValue)
      .method("hasActorValue", &Actor::hasActorValue)
      .method("getID", &Actor::getID)
      .method("getName", &Actor::getName)
      .method("getGroupID", &Actor::getGroupID)
      .method("getLayerID", &Actor::getLayerID)
      .method("getType", &Actor::getType)
      .method("getGroup", &Actor::getGroup)
      .method("getIsRegion", &Actor::getIsRegion)
      .method("getIsTerrainRegion", &Actor::getIsTerrainRegion)
      .method("update", &Actor::update)
      .method("innerUpdate", &Actor::innerUpdate)
      .method("getXCenter", &Actor::getXCenter)
      .method("getYCenter", &Actor::getYCenter)
      .method("getScreenX", &Actor::getScreenX)
      .method("getScreenY", &Actor::getScreenY)
      .method("setLocation", &Actor::setLocation)
      .method("resetReal", &Actor::resetReal)
      .method("setOriginPoint", &Actor::setOriginPoint)
      .method("enableSmoothMotion", &Actor::enableSmoothMotion)
      .method("getXVelocity", &Actor::getXVelocity)
      .method("getYVelocity", &Actor::getYVelocity)
      .method("setXVelocity", &Actor::setXVelocity)
      .method("setYVelocity", &Actor::setYVelocity)
      .method("setVelocity", &Actor::setVelocity)
      .method("accelerateX", &Actor::accelerateX)
      .method("accelerateY", &Actor::accelerateY)
      .method("accelerate", &Actor::accelerate)
      .method("getAngle", &Actor::getAngle)
      .method("getAngleInDegrees", &Actor::getAngleInDegrees)
      .method("getAngularVelocity", &Actor::getAngularVelocity)
      .method("setAngularVelocity", &Actor::setAngularVelocity)
      .method("changeAngularVelocity", &Actor::changeAngularVelocity)
      .method("push", &Actor::push)
      .method("pushInDirection", &Actor::pushInDirection)
      .method("applyImpulse", &Actor::applyImpulse)
      .method("applyImpulseInDirection", &Actor::applyImpulseInDirection)
      .method("applyTorque", &Actor::applyTorque)
      .method("getPhysicsWidth", &Actor::getPhysicsWidth)
      .method("getPhysicsHeight", &Actor::getPhysicsHeight)
      .method("enableRotation", &Actor::enableRotation)
      .method("disableRotation", &Actor::disableRotation)
      .method("setIgnoreGravity", &Actor::setIgnoreGravity)
      .method("ignoresGravity", &Actor::ignoresGravity)
      .method("getFriction", &Actor::getFriction)
      .method("getBounciness", &Actor::getBounciness)
      .method("getMass", &Actor::getMass)
      .method("getAngularMass", &Actor::getAngularMass)
      .method("getLinearDamping", &Actor::getLinearDamping)
      .method("getAngularDamping", &Actor::getAngularDamping)
      .method("setFriction", &Actor::setFriction)
      .method("setBounciness", &Actor::setBounciness)
      .method("setMass", &Actor::setMass)
      .method("setAngularMass", &Actor::setAngularMass)
      .method("setLinearDamping", &Actor::setLinearDamping)
      .method("setAngularDamping", &Actor::setAngularDamping)
      .method("addRectangularShape", &Actor::addRectangularShape)
      .method("addCircularShape", &Actor::addCircularShape)
      .method("scaleBody", &Actor::scaleBody)
      .method("cancelTweens", &Actor::cancelTweens)
      .method("onTweenPositionComplete", &Actor::onTweenPositionComplete)
      .method("onTweenAngleComplete", &Actor::onTweenAngleComplete)
      .method("isOnScreen", &Actor::isOnScreen)
      .method("isInScene", &Actor::isInScene)
      .method("killSelfAfterLeavingScreen", &Actor::killSelfAfterLeavingScreen)
      .method("anchorToScreen", &Actor::anchorToScreen)
      .method("unanchorFromScreen", &Actor::unanchorFromScreen)
      .method("isAnchoredToScreen", &Actor::isAnchoredToScreen)
      .method("alwaysSimulates", &Actor::alwaysSimulates)
      .method("isMouseOver", &Actor::isMouseOver)
      .method("isMouseHover", &Actor::isMouseHover)
      .method("isMouseDown", &Actor::isMouseDown)
      .method("isMousePressed", &Actor::isMousePressed)
      .method("isMouseReleased", &Actor::isMouseReleased)
      .method("getAnimation", &Actor::getAnimation)
      .method("setAnimation", &Actor::setAnimation)
      .method("switchAnimation", &Actor::switchAnimation)
      .method("switchToDefaultAnimation", &Actor::switchToDefaultAnimation)
      .method("isAnimationPlaying", &Actor::isAnimationPlaying)
      .method("getCurrentFrame", &Actor::getCurrentFrame)
      .method("setCurrentFrame", &Actor::setCurrentFrame)
      .method("getNumFrames", &Actor::getNumFrames)
      .method("removeAttachedImages", &Actor::removeAttachedImages)
      .method("enableActorDrawing", &Actor::enableActorDrawing)
      .method("disableActorDrawing", &Actor::disableActorDrawing)
      .method("drawsImage", &Actor::drawsImage)
      .method("setFilter", &Actor::setFilter)
      .method("clearFilters", &Actor::clearFilters)
      .method("setBlendMode", &Actor::setBlendMode)
      .method("resetBlendMode", &Actor::resetBlendMode)
      .method("moveToLayer", &Actor::moveToLayer)
      .method("bringToFront", &Actor::bringToFront)
      .method("bringForward", &Actor::bringForward)
      .method("sendToBack", &Actor::sendToBack)
      .method("sendBackward", &Actor::sendBackward)
      .method("moveToTop", &Actor::moveToTop)
      .method("moveToBottom", &Actor::moveToBottom)
      .method("moveUp", &Actor::moveUp)
      .method("moveDown", &Actor::moveDown)
      .method("getZIndex", &Actor::getZIndex)
      .method("setZIndex", &Actor::setZIndex)
      .method("getLayerOrder", &Actor::getLayerOrder)
      .method("getLayerName", &Actor::getLayerName)
      .method("getLastCollidedActor", &Actor::getLastCollidedActor)
      .method("clearCollisionInfoList", &Actor::clearCollisionInfoList)
      .method("clearCollidedList", &Actor::clearCollidedList)
      .method("handleCollisions", &Actor::handleCollisions)
      .method("handleCollisionsSimple", &Actor::handleCollisionsSimple)
      .method("checkScreenState", &Actor::checkScreenState)
      .method("updateTweenProperties", &Actor::updateTweenProperties)
      .method("updateDrawingMatrix", &Actor::updateDrawingMatrix)
      .method("destroy", &Actor::destroy);
  // Operations with optional arguments take the raw argument list.
  b.rawMethod("getX", [](Actor& s, rt::Args a) { return rt::Value(s.getX(flag(a, 0, true))); })
      .rawMethod("getY", [](Actor& s, rt::Args a) { return rt::Value(s.getY(flag(a, 0, true))); })
      .rawMethod("getWidth", [](Actor& s, rt::Args) { return rt::Value(s.getWidth()); })
      .rawMethod("getHeight", [](Actor& s, rt::Args) { return rt::Value(s.getHeight()); })
      .rawMethod("setX", [](Actor& s, rt::Args a) { s.setX(num(a, 0), flag(a, 1), flag(a, 2)); return rt::Value(); })
      .rawMethod("setY", [](Actor& s, rt::Args a) { s.setY(num(a, 0), flag(a, 1), flag(a, 2)); return rt::Value(); })
      .rawMethod("setAngle", [](Actor& s, rt::Args a) { s.setAngle(num(a, 0), flag(a, 1, true)); return rt::Value(); })
      .rawMethod("rotate", [](Actor& s, rt::Args a) { s.rotate(num(a, 0), flag(a, 1, true)); return rt::Value(); })
      .rawMethod("follow", [](Actor& s, rt::Args a) { s.follow(actorArg(a, 0)); return rt::Value(); })
      .rawMethod("followWithOffset", [](Actor& s, rt::Args a) {
        // The offsets are cut to whole numbers toward zero: 2.9 becomes 2 and -2.9 becomes -2.
        s.followWithOffset(actorArg(a, 0), static_cast<int>(num(a, 1)), static_cast<int>(num(a, 2)));
        return rt::Value();
      })
      .rawMethod("fadeTo", [](Actor& s, rt::Args a) { s.fadeTo(num(a, 0), num(a, 1, 1)); return rt::Value(); })
      .rawMethod("growTo",
                 [](Actor& s, rt::Args a) { s.growTo(num(a, 0, 1), num(a, 1, 1), num(a, 2, 1)); return rt::Value(); })
      .rawMethod("spinTo", [](Actor& s, rt::Args a) { s.spinTo(num(a, 0), num(a, 1, 1)); return rt::Value(); })
      .rawMethod("spinBy", [](Actor& s, rt::Args a) { s.spinBy(num(a, 0), num(a, 1, 1)); return rt::Value(); })
      .rawMethod("moveTo",
                 [](Actor& s, rt::Args a) { s.moveTo(num(a, 0), num(a, 1), num(a, 2, 1)); return rt::Value(); })
      .rawMethod("moveBy",
                 [](Actor& s, rt::Args a) { s.moveBy(num(a, 0), num(a, 1), num(a, 2, 1)); return rt::Value(); })
      .rawMethod("makeAlwaysSimulate", [](Actor& s, rt::Args a) { s.makeAlwaysSimulate(flag(a, 0, true)); return rt::Value(); })
      .rawMethod("makeSometimesSimulate",
                 [](Actor& s, rt::Args a) { s.makeSometimesSimulate(flag(a, 0, true)); return rt::Value(); })
      .rawMethod("shout", [](Actor& s, rt::Args a) {
        // l stays in scope until shout returns, because rt::Args is built from the address and
        // length of the list's own storage. Without a list shout gets an empty argument set.
        auto l = a.size() > 1 ? a[1].asList() : nullptr;
        return s.shout(rt::Name(a.empty() ? "" : a[0].toString()),
                       l ? rt::Args(l->items.data(), l->items.size()) : rt::Args());
      })
      .rawMethod("say", [](Actor& s, rt::Args a) {
        // say takes one more leading text than shout, so its argument list sits at index 2.
        // Missing texts are passed as empty ones.
        auto l = a.size() > 2 ? a[2].asList() : nullptr;
        return s.say(a.empty() ? "" : a[0].toString(), rt::Name(a.size() > 1 ? a[1].toString() : ""),
                     l ? rt::Args(l->items.data(), l->items.size()) : rt::Args());
      })
      .rawMethod("collideWith", [](Actor& s, rt::Args a) {
        // The result is a bare pointer, so self() turns it into a value for the script; null
        // stands for no actor.
        Actor* r = s.collideWith(actorArg(a, 0), num(a, 1), num(a, 2));
        return r ? r->self() : rt::Value();
      })
      .rawMethod("collide", [](Actor& s, rt::Args a) {
        // The first argument is cut to an int, 0 when missing; collideTypes below takes its first
        // argument as an unconverted value instead.
        Actor* r = s.collide(static_cast<int>(num(a, 0)), num(a, 1), num(a, 2));
        return r ? r->self() : rt::Value();
      })
      .rawMethod("addAnim", [](Actor& s, rt::Args a) {
        // By name there is no image: the animation is the placeholder frame.
        auto durations = std::make_shared<std::vector<int>>();
        // durations exists in every case, so without a list at index 11 addAnim gets an empty
        // vector rather than a null pointer.
        if (auto l = a.size() > 11 ? a[11].asList() : nullptr)
          for (const rt::Value& d : l->items) durations->push_back(d.toInt());
        // Values at indexes 2, 4, 5 and 10 are accepted but not read, so the later arguments keep
        // their positions. The first null stands where the image would be. The numbers at 3, 6 and
        // 7 default to 1, those at 8 and 9 to 0.
        s.addAnim(static_cast<int>(num(a, 0)), a.size() > 1 ? a[1].toString() : std::string(), nullptr,
                  static_cast<int>(num(a, 3, 1)), static_cast<int>(num(a, 6, 1)), static_cast<int>(num(a, 7, 1)),
                  num(a, 8), num(a, 9), durations, flag(a, 12, true), nullptr, false);
        return rt::Value();
      })
      .rawMethod("addAnimation", [](Actor& s, rt::Args a) {
        // Asking for a size above 1 also covers the a[0] used below: with one argument the
        // animation is null and the call is refused before a[0] is read.
        auto animation = a.size() > 1 ? rt::Conv<SheetAnimationPtr>::from(a[1]) : nullptr;
        if (!animation) refuse("addAnimation", "the animation is no sheet animation");
        // A null name is passed as an empty string rather than converted to text.
        s.addAnimation(a[0].isNull() ? std::string() : a[0].toString(), animation);
        return rt::Value();
      })
      .rawMethod("initFromBody", [](Actor& s, rt::Args a) {
        // A missing argument and one that cannot be converted both end as null here, so one test
        // refuses both.
        auto definition = a.empty() ? nullptr : rt::Conv<std::shared_ptr<B2BodyDef>>::from(a[0]);
        if (!definition) refuse("initFromBody", "the argument is no body definition");
        // A second body would stay in the world, owned by an actor that no longer knows it.
        if (s.body) refuse("initFromBody", "the actor has a body already");
        // In the other modes the call returns without effect, but the checks above have already
        // run, so a wrong argument is refused in every mode.
        if (s.physicsMode == 0) s.initFromBody(definition);
        return rt::Value();
      })
      .rawMethod("initBody", [](Actor& s, rt::Args a) {
        // The last argument is fixed at null, as a call by name has no slot for it: a sixth
        // argument is not read.
        s.initBody(static_cast<int>(num(a, 0)), flag(a, 1), flag(a, 2), flag(a, 3), flag(a, 4), nullptr);
        return rt::Value();
      })
      .rawMethod("internalUpdate", [](Actor& s, rt::Args a) {
        // With no arguments elapsed is 0 and the animation flag false: the speeds then move
        // nothing, though for an active actor the body's position is still copied and the tween
        // step still runs.
        s.internalUpdate(num(a, 0), flag(a, 1));
        return rt::Value();
      })
      // Physics contacts come from the physics world only: by name there is none to pass.
      .rawMethod("addContact", [](Actor&, rt::Args) -> rt::Value { refuse("addContact", kContact); })
      .rawMethod("removeContact", [](Actor&, rt::Args) -> rt::Value { refuse("removeContact", kContact); })
      .rawMethod("addRegionContact", [](Actor&, rt::Args) -> rt::Value { refuse("addRegionContact", kContact); })
      .rawMethod("removeRegionContact",
                 [](Actor&, rt::Args) -> rt::Value { refuse("removeRegionContact", kContact); })
      // Null in the simple modes, where there is no body and so no fixture.
      .rawMethod("getBody", [](Actor& s, rt::Args) {
        // An existing body raises an error instead of giving null, so a script can read null as
        // proof that there is none.
        if (s.getBody()) refuse("getBody", "a Box2D body is no script value");
        return rt::Value();
      })
      .rawMethod("getLastCreatedFixture", [](Actor& s, rt::Args) {
        // As with getBody, null is returned when there is no fixture, and an existing one is
        // refused.
        if (s.getLastCreatedFixture()) refuse("getLastCreatedFixture", "a Box2D fixture is no script value");
        return rt::Value();
      })
      .rawMethod("getCurrentImage",
                 [](Actor& s, rt::Args) { return rt::Conv<platform::BitmapDataPtr>::to(s.getCurrentImage()); })
      .rawMethod("drawImage", [](Actor& s, rt::Args a) {
        // Without a usable argument nothing happens and null is returned; g holds the object for
        // the duration of the call.
        if (auto g = a.empty() ? nullptr : a[0].as<G>()) s.drawImage(*g);
        return rt::Value();
      })
      .rawMethod("addBehavior", [](Actor& s, rt::Args a) {
        // A missing or unusable argument is passed over in silence, unlike in addAnimation, which
        // throws.
        if (auto behavior = a.empty() ? nullptr : a[0].as<Behavior>()) s.addBehavior(behavior);
        return rt::Value();
      })
      // By name a vertex list is a list of [x, y] pairs in physics units.
      .rawMethod("addVertex", [](Actor& s, rt::Args a) {
        auto list = a.empty() ? nullptr : a[0].asList();
        // The list is where the result goes, so without one nothing is computed.
        if (!list) return rt::Value();
        // addVertex writes to a C++ vector, so a vector made for this call catches the vertex. Any
        // conversion of the coordinates thus stays in Actor::addVertex; reading one[0] relies on
        // it having appended one.
        std::vector<b2Vec2> one;
        s.addVertex(one, num(a, 1), num(a, 2));
        // Built as an [x, y] pair, the form addPolygonalShape reads, so one list can be filled by
        // repeated addVertex calls and then passed on.
        auto pair = rt::newList();
        pair->push(rt::Value(static_cast<double>(one[0].x)));
        pair->push(rt::Value(static_cast<double>(one[0].y)));
        list->push(rt::Value(pair));
        return rt::Value();
      })
      .rawMethod("addPolygonalShape", [](Actor& s, rt::Args a) {
        // Entries that are no list or have fewer than two numbers are skipped, and extra numbers
        // are ignored: [[0, 0], [1], [1, 0, 9]] gives the vertices (0, 0) and (1, 0).
        std::vector<b2Vec2> vertices;
        if (auto list = a.empty() ? nullptr : a[0].asList())
          for (const rt::Value& v : list->items)
            if (auto pair = v.asList(); pair && pair->items.size() >= 2)
              vertices.emplace_back(static_cast<float>(pair->items[0].toFloat()),
                                    static_cast<float>(pair->items[1].toFloat()));
        // Called even when no entry was usable, so addPolygonalShape can receive an empty vector.
        s.addPolygonalShape(vertices);
        return rt::Value();
      })
      .rawMethod("get_shape", [](Actor& s, rt::Args) { return maskValue(s.get_shape()); })
      .rawMethod("set_shape", [](Actor& s, rt::Args a) {
        // Null and no argument both mean no mask; they are handled first, because the conversion
        // below gives null for a wrong value as well.
        if (a.empty() || a[0].isNull()) return maskValue(s.set_shape(nullptr));
        MaskPtr mask = rt::Conv<MaskPtr>::from(a[0]);
        // A value that is no mask leaves the shape as it is, and the current one is returned.
        return mask ? maskValue(s.set_shape(mask)) : maskValue(s.get_shape());
      })
      .rawMethod("collideTypes", [](Actor& s, rt::Args a) {
        Actor* r = s.collideTypes(a.empty() ? rt::Value() : a[0], num(a, 1), num(a, 2));
        return r ? r->self() : rt::Value();
      })
      .rawMethod("collideInto", [](Actor& s, rt::Args a) {
        // collideInto fills a C++ vector, so the actors are gathered here and then handed over as
        // script values.
        std::vector<Actor*> found;
        s.collideInto(static_cast<int>(num(a, 0)), num(a, 1), num(a, 2), found);
        // The actors are appended, so entries already in the list stay. Without a list the search
        // still runs but its results are dropped.
        if (auto list = a.size() > 3 ? a[3].asList() : nullptr)
          for (Actor* x : found) list->push(x ? x->self() : rt::Value());
        return rt::Value();
      })
      .rawMethod("addCollision", [](Actor& s, rt::Args a) {
        auto c = a.empty() ? nullptr : a[0].as<Collision>();
        // Null is the answer when there is no collision to add, so addCollision is not called with
        // a null pointer.
        return c ? rt::Value(s.addCollision(c)) : rt::Value();
      })
      .rawMethod("alreadyCollided", [](Actor& s, rt::Args a) {
        // Both masks are held here while alreadyCollided works with the bare pointers. A null or
        // missing mask is passed on as null; anything else that is no mask is refused, and the
        // message says which argument it was.
        const MaskPtr maskA = maskArg(a, 0, "alreadyCollided"), maskB = maskArg(a, 1, "alreadyCollided");
        return rt::Value(s.alreadyCollided(maskA.get(), maskB.get()));
      })
      .rawMethod("adjustByWidth", [](Actor& s, rt::Args a) { return rt::Value(s.adjustByWidth(flag(a, 0))); })
      .rawMethod("adjustByHeight", [](Actor& s, rt::Args a) { return rt::Value(s.adjustByHeight(flag(a, 0))); })
      .rawMethod("getAllCollisionInfo",
                 [](Actor& s, rt::Args a) { return rt::Value(s.getAllCollisionInfo(num(a, 0), num(a, 1))); })
      .rawMethod("fillCollisionInfo", [](Actor& s, rt::Args a) {
        // A missing collision makes this call do nothing, while a missing actor is passed on as
        // null. The record itself is handed over, so there is no result to return.
        if (auto c = a.empty() ? nullptr : a[0].as<Collision>()) s.fillCollisionInfo(*c, actorArg(a, 1), num(a, 2), num(a, 3));
        return rt::Value();
      })
      .rawMethod("moveActorTo", [](Actor& s, rt::Args a) {
        // Only the presence of the third argument counts: 0, false or an empty list all switch it
        // on, while null or leaving it out switches it off.
        s.moveActorTo(num(a, 0), num(a, 1), a.size() > 2 && !a[2].isNull(), flag(a, 3));
        return rt::Value();
      })
      .rawMethod("moveActorTowards", [](Actor& s, rt::Args a) {
        // The extra number at index 2 shifts the presence test to index 3 and the flag to index 4,
        // compared with moveActorTo.
        s.moveActorTowards(num(a, 0), num(a, 1), num(a, 2), a.size() > 3 && !a[3].isNull(), flag(a, 4));
        return rt::Value();
      })
      .rawMethod("moveCollideX", [](Actor& s, rt::Args a) {
        // The temporary behind get() lives until the call has finished, so the bare pointer stays
        // valid for it. With no argument a null collision is passed.
        return rt::Value(s.moveCollideX(a.empty() ? nullptr : a[0].as<Collision>().get(), num(a, 1)));
      })
      .rawMethod("moveCollideY", [](Actor& s, rt::Args a) {
        return rt::Value(s.moveCollideY(a.empty() ? nullptr : a[0].as<Collision>().get(), num(a, 1)));
      })
      .rawMethod("moveActorBy", [](Actor& s, rt::Args a) {
        // The third argument is the same switch that setAxis and internalUpdate pass from C++; by
        // name it is on when a value is present, as in moveActorTo.
        s.moveActorBy(num(a, 0), num(a, 1), a.size() > 2 && !a[2].isNull(), flag(a, 3));
        return rt::Value();
      });
  // Class statics. `manifold` (Box2D's world manifold) is not a script value; the tween clean-up is not a
  // separate operation here (cancelTweens does that work).
  b.staticField("GROUP_OFFSET", &Actor::GROUP_OFFSET, "Int")
      .staticProperty(
          "lastCollided", [] { return rt::Value(Actor::lastCollided.lock()); },
          [](const rt::Value& v) { Actor::lastCollided = v.as<Actor>(); })
      .staticMethod("createBox", rt::fn([](double w, double h) { return Actor::createBox(w, h); }))
      // (shape, centre, factor): the shape a Box2D shape as createBox makes, the centre a point or [x, y] pair.
      .staticMethod("scaleShape", rt::fn([](rt::Args a) {
        auto shape = a.empty() ? nullptr : rt::Conv<std::shared_ptr<b2Shape>>::from(a[0]);
        if (!shape) refuse("scaleShape", "the shape is no Box2D shape");
        // A missing centre and one that is no point both end as nullopt, so one test covers the
        // dereference below.
        const auto centre = a.size() > 1 ? platform::pointOf(a[1]) : std::nullopt;
        if (!centre) refuse("scaleShape", "the centre is no point");
        // The shape itself is handed over for scaling, so the call returns null. A missing factor
        // counts as 0, not 1. The coordinates are narrowed because Box2D vectors hold floats.
        Actor::scaleShape(*shape, b2Vec2(static_cast<float>(centre->x), static_cast<float>(centre->y)), num(a, 2));
        return rt::Value();
      }));
}

}  // namespace orlinth
