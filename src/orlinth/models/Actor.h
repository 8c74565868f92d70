#pragma once
// Actor: one game object of a scene (a ship, a shot, a button, the camera, a region, a terrain piece). It owns its
// display object (the view the layer shows), its animations, its collision masks or Box2D body with the records
// kept beside the body, its contact and collision tables, its behaviours, named values and listener lists, and the
// registration book that takes its scripts' listeners back when it dies or is recycled.
//
// Lifetime: made with Actor::create (two steps, so that the behaviours can hold the actor); registered and placed
// by the engine; `destroy` releases everything once (the body first, so Box2D ends its contacts while the tables
// still exist); the memory lives on while any handle holds it, and an operation on a destroyed or recycled actor is
// harmless. Recycling bumps the generation so that values taken in an earlier life are stale.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <box2d/b2_body.h>
#include <box2d/b2_collision.h>
#include <box2d/b2_shape.h>

#include "orlinth/models/MouseState.h"
#include "orlinth/models/actor/B2BodyDef.h"
#include "orlinth/models/collision/B2FixtureDef.h"
#include "physics/BodyRecords.h"
#include "physics/PhysicsWorld.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Sprite.h"
#include "platform/geom/Matrix.h"
#include "platform/tween/Easing.h"
#include "platform/tween/TweenTarget.h"
#include "runtime/IntHashTable.h"
#include "runtime/Registry.h"
#include "runtime/Value.h"

class b2Contact;
class b2Fixture;

namespace orlinth {

class ActorType;
class Animation;
class BehaviorManager;
class Collision;
class Engine;
class Field;
class G;
class Group;
class GroupGrid;
class Mask;
class Masklist;
class SheetAnimation;
class Sprite;
using CollisionPtr = std::shared_ptr<Collision>;
using MaskPtr = std::shared_ptr<Mask>;
using MasklistPtr = std::shared_ptr<Masklist>;
using SheetAnimationPtr = std::shared_ptr<SheetAnimation>;

class Actor;

// The display object of an actor: the layer's actor container holds it; its children are the current animation,
// attached images and placeholders. Knows its actor (not owned).
class ActorView : public platform::Sprite {
public:
  explicit ActorView(Actor* owner) : actor(owner) {}
  Actor* actor;
};

// A tweened number (the actor's tweened angle, in degrees).
class AngleHolder : public platform::tween::TweenTarget {
public:
  double angle = 0;
  double getTweenProperty(std::string_view name) override { return name == "angle" ? angle : 0; }
  void setTweenProperty(std::string_view name, double v) override {
    if (name == "angle") angle = v;
  }
};

// The tweened top-left corner of an actor, scene pixels.
class PointHolder : public platform::tween::TweenTarget {
public:
  double x = 0, y = 0;
  double getTweenProperty(std::string_view name) override { return name == "x" ? x : name == "y" ? y : 0; }
  void setTweenProperty(std::string_view name, double v) override {
    if (name == "x") x = v;
    else if (name == "y") y = v;
  }
};

// The constructor's arguments; optional ones keep the defaults shown.
struct ActorArgs {
  enum class Kind { Plain, Region, Terrain };
  Engine* engine = nullptr;
  int ID = 0;
  int groupID = 0;
  double x = 0, y = 0;  // physics units
  int layerID = 0;
  double width = 32, height = 32;  // pixels
  std::shared_ptr<Sprite> sprite;
  rt::MapPtr behaviorValues;
  std::shared_ptr<ActorType> actorType;
  std::shared_ptr<B2BodyDef> bodyDef;
  bool isSensor = false, isStationary = false, isKinematic = false, canRotate = false;
  // The shape: one Box2D shape, a list of shapes (terrain pieces: solid, in the terrain group), or a mask.
  std::shared_ptr<b2Shape> shape;
  std::vector<std::shared_ptr<b2Shape>> shapeList;
  MaskPtr mask;
  int typeID = 0;
  bool autoScale = true;
  bool ignoreGravity = false;
  int physicsMode = 0;
  Kind kind = Kind::Plain;
};

class Actor : public rt::Registered<Actor>, public platform::tween::TweenTarget, public physics::BodyOwner {
public:
  static constexpr const char* CLASS_NAME = "com.orlinth.models.Actor";
  // Added to a group id to form its key in the engine's integer-keyed listener tables.
  static constexpr int GROUP_OFFSET = 1000000;
  static constexpr double RAD_TO_DEG = 57.29577951308402;
  static constexpr double DEG_TO_RAD = 0.01745329251994278;

  // The full construction: the actor, its animations, its body or masks, then its behaviours (not started).
  static std::shared_ptr<Actor> create(const ActorArgs& args);
  // A bare actor without engine, sprite or body (the engine's camera, tests of scripts).
  Actor(int id = 0, int typeID = -1, int groupID = 0);
  explicit Actor(const ActorArgs& args);
  ~Actor() override;

  // ---- identity and engine ----
  Engine* engine = nullptr;
  double createTime = 0;
  int ID;
  int typeID;
  int groupID;
  int layerID = 0;
  std::shared_ptr<ActorType> type;
  std::optional<std::vector<int>> groupsToCollideWith;

  // ---- state flags ----
  bool recycled = false;
  // Its place in its type's pool of the engine (0: in no pool), and that pool's type.
  uint64_t poolPlace = 0;
  int poolType = 0;
  bool isRegion = false;
  bool isTerrainRegion = false;
  bool isTerrain = false;
  bool destroyed = false;
  bool drawActor = true;
  bool isHUD = false;
  bool alwaysSimulate = false;
  bool isCamera = false;
  bool killLeaveScreen = false;
  // 0 moved by a physics body, 1 simple masks, 2 minimal (no scripts).
  int physicsMode = 0;
  bool autoScale = true;
  bool fixedRotation = false;
  bool ignoreGravity = false;
  bool defaultGravity = false;
  bool collidable = true;
  bool solid = true;
  bool resetOrigin = true;
  bool handlesCollisions = true;

  // ---- position, motion, angle (pixels, degrees; velocities 1 = 10 px/s) ----
  double originX = 0, originY = 0;
  double realX = 0, realY = 0;
  double realAngle = 0;
  double realScaleX = 1, realScaleY = 1;
  double lastX = -1000, lastY = -1000, lastAngle = 0;
  double lastScaleX = 1, lastScaleY = 1;
  double colX = 0, colY = 0;
  double xSpeed = 0, ySpeed = 0, rSpeed = 0;
  bool continuousCollision = false;
  PointHolder tweenLoc;
  AngleHolder tweenAngle;
  int activeAngleTweens = 0, activePositionTweens = 0;

  // ---- size, animations ----
  double cacheWidth = 0, cacheHeight = 0;
  SheetAnimationPtr currAnimation;
  std::string currAnimationName;
  std::map<std::string, SheetAnimationPtr> animationMap;
  std::map<std::string, platform::BitmapDataPtr> backupAnimationMap;
  bool animsBackedUp = false;
  bool tint = false;
  std::shared_ptr<Sprite> sprite;
  struct Shapes {
    std::vector<B2FixtureDefPtr> fixtures;  // physics mode
    MasklistPtr masks;                      // simple and minimal modes
  };
  std::map<std::string, Shapes> shapeMap;
  std::map<std::string, b2Vec2> originMap;
  std::string defaultAnim;
  std::vector<platform::DisplayObjectPtr> attachedImages;

  // ---- display transform and smooth motion ----
  double currOriginX = 0, currOriginY = 0;
  double currOffsetX = 0, currOffsetY = 0;
  platform::Matrix transformMatrix, drawMatrix;
  bool updateMatrix = true;
  bool smoothMove = false, firstMove = false, snapOnSet = false;
  double drawX = 0, drawY = 0;
  double moveMultiplier = 0.33;
  double moveXDistance = 0, moveYDistance = 0;
  double minMove = 3, maxMove = 99999;
  std::shared_ptr<platform::DisplayObject> label;
  std::shared_ptr<ActorView> view;
  double alpha() const;
  void setAlpha(double a);

  // ---- behaviours and values ----
  std::shared_ptr<BehaviorManager> behaviors;
  rt::MapPtr registry;

  // ---- listener lists; each is a shared list of function values ----
  rt::ListPtr whenCreatedListeners, whenUpdatedListeners, whenDrawingListeners, whenKilledListeners,
      mouseOverListeners, positionListeners, collisionListeners;
  int positionListenerCount = 0;
  int collisionListenerCount = 0;

  // ---- screen and mouse ----
  MouseState mouseState = MouseState::Outside;
  bool lastScreenState = false, lastSceneState = false;
  bool isOnScreenCache = false;

  // ---- physics body, contacts ----
  b2Body* body = nullptr;  // physics mode 0 only; owned by the world
  std::shared_ptr<B2BodyDef> bodyDef;
  std::optional<b2MassData> md;
  double bodyScaleX = 1, bodyScaleY = 1;
  using ContactTable = rt::IntHashTable<b2Contact*>;
  using CollisionTable = rt::IntHashTable<CollisionPtr>;
  std::shared_ptr<ContactTable> contacts, regionContacts;
  std::shared_ptr<CollisionTable> collisions, simpleCollisions;
  int contactCount = 0, collisionsCount = 0;

  // ---- simple-mode collision ----
  MaskPtr HITBOX;
  MaskPtr _mask;
  Mask* colMask = nullptr;
  double _x = 0, _y = 0;
  std::vector<Actor*> collidedList;
  int listChecked = 0;
  // The simple collisions' grids that hold the actor, with its slot in each (kept by GroupGrid).
  std::vector<std::pair<GroupGrid*, int>> gridSlots;

  // The other actor of the collision most recently handed to listeners (weak: it may be gone).
  static std::weak_ptr<Actor> lastCollided;

  // ==== lifecycle ====
  bool isAlive() const { return !dead_ && !dying_ && !recycled; }
  bool isDying() const { return dying_; }
  bool isDead() const { return dead_; }
  void setDead(bool d) { dead_ = d; }
  uint32_t generation() const override { return generation_; }
  virtual void initScripts();
  void die();
  virtual void destroy();
  // The actor's side of the engine's recycling and reuse (the engine calls them in its own order).
  void recycle();  // marks recycled and bumps the generation
  void revive();   // alive again
  // The killed listeners: the actor's own, then its type's and its group's from the engine's tables.
  void callKilledListeners();

  // ==== listener book ====
  void resetListeners();
  void registerListener(const rt::ListPtr& list, const rt::Value& fn);
  void removeAllListeners();
  size_t recordedListCount() const { return allListenerReferences_.size(); }
  // The lists registrations went into, and per list the functions put on it.
  const std::vector<rt::ListPtr>& recordedLists() const { return allListenerReferences_; }
  const std::vector<std::vector<rt::Value>>& recordedListeners() const { return allListeners_; }

  // ==== behaviours and values ====
  void addBehavior(const std::shared_ptr<class Behavior>& behavior);
  bool hasBehavior(const std::string& name) const;
  void enableBehavior(const std::string& name);
  void disableBehavior(const std::string& name);
  bool isBehaviorEnabled(const std::string& name) const;
  void enableAllBehaviors();
  rt::Value getValue(const std::string& behaviorName, const std::string& attributeName);
  void setValue(const std::string& behaviorName, const std::string& attributeName, const rt::Value& value);
  // By a field handle (Field.h): as by its behaviour and field names; a handle bound to no field reads null and
  // sets nothing.
  rt::Value getValue(const Field& field);
  void setValue(const Field& field, const rt::Value& value);
  rt::Value shout(rt::Name message, rt::Args args);
  rt::Value say(const std::string& behaviorName, rt::Name message, rt::Args args);
  void setActorValue(const std::string& name, const rt::Value& value);
  rt::Value getActorValue(const std::string& name) const;
  rt::Value hasActorValue(const std::string& name) const;

  // ==== identity ====
  int getID() const { return ID; }
  std::string getName() const;
  int getGroupID() const;
  int getLayerID() const { return layerID; }
  std::shared_ptr<ActorType> getType() const;
  bool isPausable() const;
  bool isPaused() const { return paused_; }
  virtual void pause();
  virtual void unpause();
  std::shared_ptr<Group> getGroup() const;
  bool getIsRegion() const { return isRegion; }
  bool getIsTerrainRegion() const { return isTerrainRegion; }
  std::string toString() const override;

  // ==== step ====
  virtual void update(double elapsed) { innerUpdate(elapsed, true); }
  virtual void innerUpdate(double elapsed, bool fromUpdate);
  void internalUpdate(double elapsed, bool updateAnimation);
  void updateDrawingMatrix();
  void updateTweenProperties();
  void checkScreenState();

  // ==== physics contacts and records ====
  void handleCollisions();
  void addContact(b2Contact* contact, int key);
  void removeContact(b2Contact* contact, int key);
  void addRegionContact(b2Contact* contact, int key);
  void removeRegionContact(b2Contact* contact, int key);
  // Ends every contact of the body through the engine's listener (before the body is parked or rebuilt).
  void endBodyContacts();

  // ==== position, velocity, angle ====
  void enableSmoothMotion() { smoothMove = true; }
  double getX(bool wholePixels = true) const;
  double getY(bool wholePixels = true) const;
  double getXCenter() const;
  double getYCenter() const;
  double getScreenX() const;
  double getScreenY() const;
  virtual void setX(double x, bool resetSpeed = false, bool noCollision = false);
  virtual void setY(double y, bool resetSpeed = false, bool noCollision = false);
  virtual void setLocation(double x, double y);
  void resetReal(double x, double y);
  // resetReal for a collision test that a resetReal undoes: the grids keep the box where it was meanwhile.
  void probeAt(double x, double y);
  virtual void follow(Actor* other);
  void followWithOffset(Actor* other, int dx, int dy);
  void setOriginPoint(int x, int y);
  double getXVelocity() const;
  double getYVelocity() const;
  void setXVelocity(double v);
  void setYVelocity(double v);
  void setVelocity(double angle, double speed);
  void accelerateX(double dv) { setXVelocity(getXVelocity() + dv); }
  void accelerateY(double dv) { setYVelocity(getYVelocity() + dv); }
  void accelerate(double angle, double speed);
  double getAngle() const;
  double getAngleInDegrees() const;
  void setAngle(double angle, bool inRadians = true);
  void rotate(double angle, bool inRadians = true);
  double getAngularVelocity() const;
  void setAngularVelocity(double w);
  void changeAngularVelocity(double dw);
  void push(double dirX, double dirY, double magnitude);
  void pushInDirection(double angle, double magnitude);
  void applyImpulse(double dirX, double dirY, double magnitude);
  void applyImpulseInDirection(double angle, double magnitude);
  void applyTorque(double torque);

  // ==== body and shapes ====
  virtual double getWidth() const { return cacheWidth; }
  virtual double getHeight() const { return cacheHeight; }
  double getPhysicsWidth() const;
  double getPhysicsHeight() const;
  b2Body* getBody() const { return body; }
  void enableRotation();
  void disableRotation();
  void setIgnoreGravity(bool b);
  bool ignoresGravity() const;
  double getFriction() const;
  double getBounciness() const;
  double getMass() const;
  double getAngularMass() const;
  double getLinearDamping() const;
  double getAngularDamping() const;
  void setFriction(double f);
  void setBounciness(double r);
  void setMass(double m);
  void setAngularMass(double i);
  void setLinearDamping(double d);
  void setAngularDamping(double d);
  void initBody(int groupID, bool isSensor, bool isStationary, bool isKinematic, bool canRotate,
                const std::shared_ptr<b2Shape>& shape, const std::vector<std::shared_ptr<b2Shape>>& shapeList = {});
  void initFromBody(const std::shared_ptr<B2BodyDef>& definition);
  static std::shared_ptr<b2Shape> createBox(double width, double height);
  // A circle's radius times factor (its centre stays); a polygon's vertices moved from centre by factor.
  static void scaleShape(b2Shape& shape, const b2Vec2& centre, double factor);
  // Creates a fixture with the engine's record beside it (group, owner); polygons over Box2D's vertex limit become
  // several fixtures. Returns the last fixture made.
  b2Fixture* createFixture(const b2FixtureDef& def, int groupID);
  // One fixture per shape, null ones passed over, in the material of drawn shapes and terrain: friction 1, no
  // bounce, density 0.1.
  void addShapeFixtures(const std::vector<std::shared_ptr<b2Shape>>& shapes, int groupID, bool isSensor);
  // Destroys every fixture of the body and their records (after the step when the world is locked).
  void destroyFixtures();
  void addRectangularShape(double x, double y, double w, double h);
  void addCircularShape(double x, double y, double r);
  void addVertex(std::vector<b2Vec2>& vertices, double x, double y) const;
  void addPolygonalShape(const std::vector<b2Vec2>& vertices);
  b2Fixture* getLastCreatedFixture() const;
  void scaleBody(double scaleX, double scaleY);
  double adjustByWidth(bool positiveSide) const;
  double adjustByHeight(bool positiveSide) const;

  // ==== tweens ====
  void cancelTweens();
  void fadeTo(double value, double duration = 1,
              const platform::tween::Easing& easing = platform::tween::Linear::easeNone);
  void growTo(double scaleX = 1, double scaleY = 1, double duration = 1,
              const platform::tween::Easing& easing = platform::tween::Linear::easeNone);
  void spinTo(double angle, double duration = 1,
              const platform::tween::Easing& easing = platform::tween::Linear::easeNone);
  void spinBy(double delta, double duration = 1,
              const platform::tween::Easing& easing = platform::tween::Linear::easeNone);
  void moveTo(double x, double y, double duration = 1,
              const platform::tween::Easing& easing = platform::tween::Linear::easeNone);
  void moveBy(double dx, double dy, double duration = 1,
              const platform::tween::Easing& easing = platform::tween::Linear::easeNone);
  void onTweenPositionComplete();
  void onTweenAngleComplete();
  double getTweenProperty(std::string_view name) override;
  void setTweenProperty(std::string_view name, double value) override;

  // ==== screen and mouse ====
  bool isOnScreen() const;
  bool isInScene() const;
  void killSelfAfterLeavingScreen() { killLeaveScreen = true; }
  void anchorToScreen();
  void unanchorFromScreen();
  bool isAnchoredToScreen() const { return isHUD; }
  void makeAlwaysSimulate(bool alterBody = true);
  void makeSometimesSimulate(bool alterBody = true);
  bool alwaysSimulates() const { return alwaysSimulate; }
  virtual bool isMouseOver();
  bool isMouseHover();
  bool isMouseDown();
  bool isMousePressed();
  bool isMouseReleased();
  // One step of the mouse-over state machine (shared with regions).
  static MouseState nextMouseState(MouseState state, bool over);

  // ==== animations ====
  void addAnim(int animID, const std::string& animName, const platform::BitmapDataPtr& imgData, int frameCount,
               int framesAcross, int framesDown, double originX, double originY,
               std::shared_ptr<std::vector<int>> durations, bool looping, const std::shared_ptr<Animation>& resource,
               bool hasShapes);
  void addAnimation(const std::string& name, const SheetAnimationPtr& animation);
  std::string getAnimation() const { return currAnimationName; }
  void setAnimation(const std::string& name) { switchAnimation(name); }
  void switchToDefaultAnimation();
  bool isAnimationPlaying() const;
  int getCurrentFrame() const;
  void setCurrentFrame(int frame);
  int getNumFrames() const;
  void switchAnimation(const std::string& name);
  void removeAttachedImages();

  // ==== drawing, filters, blend ====
  void drawImage(G& g);
  platform::BitmapDataPtr getCurrentImage();
  void enableActorDrawing();
  void disableActorDrawing();
  bool drawsImage() const { return drawActor; }
  void setFilter(const rt::ListPtr& filters);
  void clearFilters();
  void setBlendMode(const std::string& mode);
  void resetBlendMode() { setBlendMode("NORMAL"); }

  // ==== layer order ====
  void moveToLayer(int refType, const std::string& ref);
  void bringToFront();
  void bringForward();
  void sendToBack();
  void sendBackward();
  void moveToTop();
  void moveToBottom();
  void moveUp();
  void moveDown();
  int getZIndex() const;
  void setZIndex(int z);
  int getLayerOrder() const;
  std::string getLayerName() const;

  // ==== simple-mode collision ====
  Mask* get_shape() const { return _mask.get(); }
  Mask* set_shape(const MaskPtr& mask);
  Actor* collide(int groupID, double x, double y);
  void collideInto(int groupID, double x, double y, std::vector<Actor*>& list);
  Actor* collideTypes(const rt::Value& types, double x, double y);
  Actor* collideWith(Actor* other, double x, double y);
  std::shared_ptr<Actor> getLastCollidedActor() const { return lastCollided.lock(); }
  void clearCollisionInfoList();
  void clearCollidedList();
  CollisionPtr addCollision(const CollisionPtr& c);
  int alreadyCollided(Mask* maskA, Mask* maskB) const;
  CollisionPtr getAllCollisionInfo(double dx, double dy);
  void fillCollisionInfo(Collision& c, Actor* other, double dx, double dy);
  void moveActorBy(double dx, double dy, bool testCollisions, bool sweep = false);
  void moveActorTo(double x, double y, bool testCollisions, bool sweep = false);
  void moveActorTowards(double x, double y, double distance, bool testCollisions, bool sweep = false);
  bool moveCollideX(Collision*, double) { return false; }
  bool moveCollideY(Collision*, double) { return false; }
  void handleCollisionsSimple();

  // The value that refers to this actor (null while it is being constructed).
  rt::Value self() const;

protected:
  void construct(const ActorArgs& args);
  void attachBehaviors(const ActorArgs& args);
  void makeTables();
  void makeListenerLists();
  // Walks a listener list the way the engine does.
  static void walk(const rt::ListPtr& list, rt::Args values);
  bool boxTest(const Actor& other) const;
  bool maskTest(Actor& candidate);

private:
  void setAxis(bool horizontal, double v, bool resetSpeed, bool noCollision);
  bool dead_ = false;
  bool dying_ = false;
  bool paused_ = false;
  uint32_t generation_ = 0;
  std::vector<rt::ListPtr> allListenerReferences_;
  std::vector<std::vector<rt::Value>> allListeners_;  // per recorded list, the functions put on it
  std::vector<std::unique_ptr<physics::FixtureRecord>> fixtureRecords_;
};

using ActorPtr = std::shared_ptr<Actor>;

// The actor that owns a body or fixture, or null for the ground and other bodies without one.
inline Actor* bodyActor(const b2Body& body) { return static_cast<Actor*>(physics::bodyOwner(body)); }
inline Actor* fixtureActor(const b2Fixture& fixture) { return static_cast<Actor*>(physics::fixtureOwner(fixture)); }

}  // namespace orlinth
