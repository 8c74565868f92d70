#pragma once
// Script: the base of every game script (behaviours and event sheets). An instance belongs to one attached
// behaviour and holds its attribute values as fields; it owns its property-change bookkeeping and its name table.
// The static side is the scripting API that game scripts call (messages, game attributes, timing, random numbers,
// value operations, saving and loading here; actors, regions and physics in ScriptActors; scenes, layers, camera and input in ScriptScenes; sounds and fonts in ScriptSounds;
// images, filters and image text, and tiles in ScriptImages, ScriptFilters and ScriptTiles;
// URLs, text and platform services in ScriptPlatform).
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <box2d/b2_math.h>

#include "orlinth/behavior/Behavior.h"
#include "orlinth/behavior/ScriptActors.h"
#include "orlinth/behavior/ScriptFilters.h"
#include "orlinth/behavior/ScriptImages.h"
#include "orlinth/behavior/ScriptPlatform.h"
#include "orlinth/behavior/ScriptScenes.h"
#include "orlinth/behavior/ScriptSounds.h"
#include "orlinth/behavior/ScriptTiles.h"
#include "platform/geom/Matrix.h"
#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"
#include "runtime/Function.h"
#include "runtime/Registry.h"
#include "runtime/Value.h"

class b2Fixture;
class b2Joint;

namespace orlinth {

class Actor;
class Collision;
class Engine;
class Field;
class Group;
class Region;
class Terrain;
class TimedTask;
using ActorPtr = std::shared_ptr<Actor>;

class Script : public rt::Registered<Script>, public ScriptActors,
               public ScriptScenes,
               public ScriptSounds,
               public ScriptImages,
               public ScriptFilters,
               public ScriptTiles,
               public ScriptPlatform {
public:
  static constexpr const char* CLASS_NAME = "com.orlinth.behavior.Script";

  Script();
  ~Script() override = default;

  // ---- instance state ----
  BehaviorPtr wrapper;                 // the behaviour that owns this script; set right after creation
  rt::MapPtr propertyChangeListeners;  // field name to listener list
  rt::MapPtr equalityPairs;            // function to the two lists of a two-name registration
  bool checkProperties = false;        // set by the first property-change registration
  rt::MapPtr nameMap;                  // attribute display name to field name
  bool scriptInit = false;             // set once init has returned

  // The behaviour is enabled; listeners test this before doing anything.
  bool isEnabled() const;
  // The actor an actor script belongs to; null for other scripts.
  virtual Actor* ownerActor() const { return nullptr; }

  // ---- instance operations, in slot order ----
  // The field name of a display name; a name without an entry comes back unchanged.
  std::string toInternalName(const std::string& name) const;
  // Receives a message the script has no member for; does nothing.
  virtual void forwardMessage(const std::string& message) {}
  void clearListeners();
  // The group of one side of a collision, for collision listeners: from the record when physics is off, else
  // from the shape (its own group, or its actor's when it inherits). A null shape gives the actor's group.
  std::shared_ptr<Group> internalGetGroup(const ActorPtr& actor, b2Fixture* shape,
                                                  const Collision* collision);
  virtual void init() {}
  // Native-listener records on the engine's list (keyboard, ads, game centre); nothing delivers such events here.
  void addMobileKeyboardListener(int type, const rt::Value& fn);
  void addMobileAdListener(int type, const rt::Value& fn);
  void addGameCenterListener(int type, const rt::Value& fn);
  // Listener registration: the function goes on the target list and, for an actor script, into its actor's
  // ownership record. A null actor or region registers nothing and traces the error.
  void addWhenCreatedListener(const ActorPtr& actor, const rt::Value& fn);
  void addWhenKilledListener(const ActorPtr& actor, const rt::Value& fn);
  virtual void addWhenUpdatedListener(const ActorPtr& actor, const rt::Value& fn);
  void addWhenDrawingListener(const ActorPtr& actor, const rt::Value& fn);
  void addActorEntersRegionListener(const std::shared_ptr<Region>& region, const rt::Value& fn);
  void addActorExitsRegionListener(const std::shared_ptr<Region>& region, const rt::Value& fn);
  void addActorPositionListener(const ActorPtr& actor, const rt::Value& fn);
  void addActorTypeGroupPositionListener(int key, const rt::Value& fn);
  void addSwipeListener(const rt::Value& fn);
  void addMultiTouchStartListener(const rt::Value& fn) {}
  void addMultiTouchMoveListener(const rt::Value& fn) {}
  void addMultiTouchEndListener(const rt::Value& fn) {}
  void addKeyStateListener(const std::string& control, const rt::Value& fn);
  void addAnyKeyPressedListener(const rt::Value& fn);
  void addAnyKeyReleasedListener(const rt::Value& fn);
  void addAnyGamepadPressedListener(const rt::Value& fn);
  void addAnyGamepadReleasedListener(const rt::Value& fn);
  void addMousePressedListener(const rt::Value& fn);
  void addMouseReleasedListener(const rt::Value& fn);
  void addMouseMovedListener(const rt::Value& fn);
  void addMouseDraggedListener(const rt::Value& fn);
  void addMouseOverActorListener(const ActorPtr& actor, const rt::Value& fn);
  void addPropertyChangeListener(const std::string& name, const rt::Value& secondName, const rt::Value& fn);
  // Runs the listeners of that field name, on every call, changed value or not.
  virtual void propertyChanged(const std::string& name, const rt::Value& value);
  void addCollisionListener(const ActorPtr& actor, const rt::Value& fn);
  void addSceneCollisionListener(int firstKey, int secondKey, const rt::Value& fn);
  void addWhenTypeGroupCreatedListener(const rt::Value& typeOrGroup, const rt::Value& fn);
  void addWhenTypeGroupKilledListener(const rt::Value& typeOrGroup, const rt::Value& fn);
  void addSoundListener(const rt::Value& channelOrSound, const rt::Value& fn);
  void addFocusChangeListener(const rt::Value& fn);
  void addPauseListener(const rt::Value& fn);
  // Disables the owning behaviour by name: in the scene's manager (actor scripts: in their actor's).
  virtual void disableThisBehavior();
  // Tweens a numeric field of this script (duration in seconds, default 1; linear easing by default).
  void tweenNumber(const std::string& name, double value, const rt::Value& duration,
                           const rt::Value& easing);

  // Text form: the class name without its package.
  std::string toString() const override;

  // ---- class-level values ----
  static constexpr int FRONT = 0, MIDDLE = 1, BACK = 2;
  static constexpr int CHANNELS = 32;
  static inline ActorPtr lastCreatedActor;
  // The last joint, region and terrain region the creation operations made; scene clean-up clears them.
  static inline b2Joint* lastCreatedJoint = nullptr;
  static inline std::shared_ptr<Region> lastCreatedRegion;
  static inline std::shared_ptr<Terrain> lastCreatedTerrainRegion;
  // Scratch objects of the drawing, physics and image operations: each sets what it uses before reading it.
  static inline b2Vec2 dummyVec{0, 0};  // getGravity's answer without a physics world
  static inline std::vector<double> drawData;
  static inline platform::Matrix ma;
  static inline platform::Rectangle dummyRect;
  static inline platform::Point dummyPoint;
  static inline double mpx = 0, mpy = 0, mrx = 0, mry = 0;  // game pixels
  static inline const std::string BASE_64_ENCODINGS =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  static inline const std::string BASE_64_PADDING = "=";
  static Engine* engine();

  // ---- messages and behaviour values of the scene ----
  static rt::Value shoutToScene(const std::string& message, const rt::ListPtr& args = nullptr);
  static rt::Value sayToScene(const std::string& behaviorName, const std::string& message,
                              const rt::ListPtr& args = nullptr);
  static rt::Value getValueForScene(const std::string& behaviorName, const std::string& attributeName);
  static void setValueForScene(const std::string& behaviorName, const std::string& attributeName,
                               const rt::Value& value);
  // By a field handle (Field.h) of a scene behaviour; a handle bound to no field reads null and sets nothing.
  static rt::Value getValueForScene(const Field& field);
  static void setValueForScene(const Field& field, const rt::Value& value);
  static bool sceneHasBehavior(const std::string& behaviorName);
  static void enableBehaviorForScene(const std::string& behaviorName);
  static void disableBehaviorForScene(const std::string& behaviorName);
  static bool isBehaviorEnabledForScene(const std::string& behaviorName);

  // ---- game attributes ----
  static rt::Value getGameAttribute(const std::string& name);
  static void setGameAttribute(const std::string& name, const rt::Value& value);

  // ---- timing (milliseconds) ----
  // Runs fn(task) once after the delay; a task with an owner ends with it and waits while it is paused.
  static std::shared_ptr<TimedTask> runLater(double delay, const rt::Value& fn, const ActorPtr& actor = nullptr);
  static std::shared_ptr<TimedTask> runPeriodically(double interval, const rt::Value& fn,
                                                    const ActorPtr& actor = nullptr);
  static int getStepSize();
  static void setTimeScale(double scale);
  static void abortTween(const rt::Value&) {}

  // ---- random numbers, from the one process-wide source ----
  static double randomFloat();
  static double randomFloatBetween(double a, double b);
  static int randomInt(double a, double b);
  // Reseeds the process-wide source (tests).
  static void seedRandom(uint64_t seed);

  // ---- pausing ----
  static void pause();
  static void unpause();
  static void pauseAll();
  static void unpauseAll();

  // ---- value operations ----
  static bool sameAs(const rt::Value& a, const rt::Value& b);
  static bool sameAsAny(const rt::Value& v, const rt::Value& first, const rt::Value& second);
  static bool asBoolean(const rt::Value& v);
  static double asNumber(const rt::Value& v);
  static bool isPrimitive(const rt::Value& v);
  static bool hasValue(const rt::Value& v);
  static rt::Value getDefaultValue(const rt::Value& v);
  static bool strCompare(const rt::Value& a, const rt::Value& b, int order);
  static bool strCompareBefore(const rt::Value& a, const rt::Value& b);
  static bool strCompareAfter(const rt::Value& a, const rt::Value& b);
  static rt::Value charFromCharCode(int code);

  // ---- saving and loading (slots of the shared-object store) ----
  static void saveGame(const std::string& slot, const rt::Value& callback = {});
  static void loadGame(const std::string& slot, const rt::Value& callback = {});
  static void saveData(const std::string& slot, const std::string& field, const rt::Value& value,
                       const rt::Value& callback = {});
  static rt::Value loadData(const std::string& slot, const std::string& field, const rt::Value& callback = {});
  static bool checkData(const std::string& slot, const std::string& field);
  // saveGame and loadGame over a given attribute map (the engine's game attributes for the two above). A save over
  // any other map writes a few fields into the slot's own: after a slot that failed its checks it never becomes
  // the backup before a save of the game (as saveData).
  static void saveAttributes(const std::string& slot, const rt::MapPtr& attributes, const rt::Value& callback);
  // A save of the game from `contents`, a copy the caller made of the whole game state.
  static void saveGameFrom(const std::string& slot, const rt::MapPtr& contents, const rt::Value& callback);
  static void loadAttributes(const std::string& slot, const rt::MapPtr& attributes, const rt::Value& callback);

  // Every static operation above as a function value by name (null when there is none). Called by name, numeric
  // arguments that are null count as 0 and objects of another class than expected count as null.
  static rt::Value staticFunction(std::string_view name);

protected:
  // Puts fn on the list and records it for an actor script's actor.
  void registerOn(const rt::ListPtr& list, const rt::Value& fn);
  void nullTargetError(const char* what) const;
};

using ScriptPtr = std::shared_ptr<Script>;

}  // namespace orlinth
