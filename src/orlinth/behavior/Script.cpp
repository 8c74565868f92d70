/*
 * Implements the shared script base and the actor scripts' calls to their actor. Most of it puts
 * listener functions into lists held by the engine's scene tables, an actor or a region, with
 * registerOn as the common path. Property-change listeners stay in the script itself:
 * addPropertyChangeListener fills their lists and switches the check on, and propertyChanged runs
 * them when a value is set. Tweens write a member by name on each step, and the registration at
 * the end makes the methods, fields and class-level values reachable by name.
 */
#include "orlinth/behavior/Script.h"

#include "orlinth/Engine.h"
#include "orlinth/behavior/ActorScript.h"
#include "orlinth/behavior/BehaviorManager.h"
#include "orlinth/behavior/SceneScript.h"
#include "orlinth/behavior/ScriptMembers.h"
#include "orlinth/models/Actor.h"
#include "orlinth/models/Region.h"
#include "orlinth/models/Terrain.h"
#include "orlinth/models/actor/Group.h"
#include "orlinth/models/collision/Collision.h"
#include "physics/PhysicsWorld.h"
#include "platform/tween/Actuate.h"
#include "runtime/ListenerList.h"
#include "runtime/ScriptError.h"
#include "runtime/Trace.h"

namespace orlinth {

namespace {

// An engine list, made when no scene has made it yet.
rt::ListPtr& engineList(rt::ListPtr SceneTables::*member) {
  // Stands in while there is no engine. It is static so that a reference can be returned, and it
  // gets a new list on each such call, so functions registered without an engine do not pile up.
  static rt::ListPtr none;
  Engine* e = Engine::engine;
  if (!e) {
    none = rt::newList();
    return none;
  }
  rt::ListPtr& l = e->tables.*member;
  if (!l) l = rt::newList();
  return l;
}

// The list stored under key in a map of lists, made when missing or null.
rt::ListPtr listIn(rt::MapPtr& map, const rt::Value& key) {
  if (!map) map = rt::newMap();
  rt::ListPtr l = map->get(key).asList();
  if (!l) {
    l = rt::newList();
    // The map and the caller share this one list, so what the caller adds to l is found later
    // through the map.
    map->set(key, rt::Value(l));
  }
  return l;
}

}  // namespace

Script::Script()
    : propertyChangeListeners(rt::newMap()), equalityPairs(rt::newMap()), nameMap(rt::newMap()) {}

Engine* Script::engine() { return Engine::engine; }

bool Script::isEnabled() const { return wrapper && wrapper->enabled; }

std::string Script::toInternalName(const std::string& name) const {
  if (nameMap) {
    // A name that is missing from the map, or mapped to null, comes back unchanged, so callers may
    // pass either a display name or a member name.
    if (const rt::Value* v = nameMap->find(rt::Value(name)); v && !v->isNull()) return v->toString();
  }
  return name;
}

std::string Script::toString() const {
  const rt::ClassInfo* ci = classInfo();
  if (!ci) return "Script";
  const std::string& n = ci->name();
  auto dot = n.rfind('.');
  // Keeps the part after the last dot: "com.orlinth.behavior.SceneScript" gives "SceneScript".
  return dot == std::string::npos ? n : n.substr(dot + 1);
}

// Installs a new map instead of emptying the old one, so a propertyChanged call in progress keeps
// the list it is walking.
void Script::clearListeners() { propertyChangeListeners = rt::newMap(); }

std::shared_ptr<Group> Script::internalGetGroup(const ActorPtr& actor, b2Fixture* shape,
                                                const Collision* collision) {
  Engine* e = engine();
  // Without physics there are no fixtures to ask, so the group comes from the collision record:
  // the A side when the actor is actorA, otherwise the B side. A missing collision or engine gives
  // null.
  if (Engine::NO_PHYSICS) {
    if (!collision || !e) return nullptr;
    return e->getGroup(actor == collision->actorA ? collision->groupA : collision->groupB);
  }
  if (!shape) {
    rt::trace("internalGetGroup - Warning - null shape passed in");
    // With no shape to ask, the actor's own group is the answer. Normally the group is read from
    // the fixture, so two shapes of one actor may report different groups.
    return actor ? actor->getGroup() : nullptr;
  }
  return e ? e->getGroup(physics::fixtureGroup(*shape)) : nullptr;
}

// Adds fn to the list and hands the same list and function to the owning actor, if there is one.
// Listener methods should go through here so that the actor learns of the registration;
// addPropertyChangeListener does the same by hand because it may fill two lists.
void Script::registerOn(const rt::ListPtr& list, const rt::Value& fn) {
  rt::addListener(list, fn);
  if (Actor* a = ownerActor()) a->registerListener(list, fn);
}

// Names the class from the behaviour, else from the registry, else plain "Script". It only traces:
// the calling method then returns without having registered anything.
void Script::nullTargetError(const char* what) const {
  std::string cls = wrapper ? wrapper->classname : (classInfo() ? classInfo()->name() : std::string("Script"));
  rt::trace("Error in " + cls + ": Cannot add listener function to null " + what + ".");
}

void Script::addWhenCreatedListener(const ActorPtr& actor, const rt::Value& fn) {
  if (!actor) return nullTargetError("actor");
  registerOn(actor->whenCreatedListeners, fn);
}

void Script::addWhenKilledListener(const ActorPtr& actor, const rt::Value& fn) {
  if (!actor) return nullTargetError("actor");
  registerOn(actor->whenKilledListeners, fn);
}

void Script::addWhenUpdatedListener(const ActorPtr& actor, const rt::Value& fn) {
  // A null actor is no error here, unlike in the created and killed variants: the owning actor is
  // used instead, and without one the function goes to the scene-wide list. The drawing variant
  // below chooses in the same way.
  Actor* target = actor ? actor.get() : ownerActor();
  registerOn(target ? target->whenUpdatedListeners : engineList(&SceneTables::whenUpdatedListeners), fn);
}

void Script::addWhenDrawingListener(const ActorPtr& actor, const rt::Value& fn) {
  Actor* target = actor ? actor.get() : ownerActor();
  registerOn(target ? target->whenDrawingListeners : engineList(&SceneTables::whenDrawingListeners), fn);
}

void Script::addActorEntersRegionListener(const std::shared_ptr<Region>& region, const rt::Value& fn) {
  if (!region) return nullTargetError("region");
  registerOn(region->whenActorEntersListeners, fn);
}

void Script::addActorExitsRegionListener(const std::shared_ptr<Region>& region, const rt::Value& fn) {
  if (!region) return nullTargetError("region");
  registerOn(region->whenActorExitsListeners, fn);
}

void Script::addActorPositionListener(const ActorPtr& actor, const rt::Value& fn) {
  if (!actor) return nullTargetError("actor");
  registerOn(actor->positionListeners, fn);
  // The actor keeps this count beside the list, and it rises by one with each registration made
  // here.
  actor->positionListenerCount++;
}

void Script::addActorTypeGroupPositionListener(int key, const rt::Value& fn) {
  // Without an engine there is no table to hold the entry, so the registration is dropped
  // silently. The other methods that use a keyed scene table do the same.
  if (!engine()) return;
  registerOn(listIn(engine()->tables.typeGroupPositionListeners, rt::Value(key)), fn);
}

void Script::addSwipeListener(const rt::Value& fn) { registerOn(engineList(&SceneTables::whenSwipedListeners), fn); }

void Script::addKeyStateListener(const std::string& control, const rt::Value& fn) {
  Engine* e = engine();
  if (!e) return;
  if (!e->tables.whenKeyPressedListeners) e->tables.whenKeyPressedListeners = std::make_shared<std::map<std::string, rt::ListPtr>>();
  // Indexing inserts a null entry for a control seen for the first time, and the next line fills
  // it. Being a reference, l puts the new list straight into the table.
  rt::ListPtr& l = (*e->tables.whenKeyPressedListeners)[control];
  if (!l) l = rt::newList();
  registerOn(l, fn);
  e->tables.hasKeyPressedListeners = true;
}

// This and the input listeners that follow are scene-wide: each kind has one list in the engine's
// tables, shared by all scripts, and engineList creates it on first use.
void Script::addAnyKeyPressedListener(const rt::Value& fn) {
  registerOn(engineList(&SceneTables::whenAnyKeyPressedListeners), fn);
}
void Script::addAnyKeyReleasedListener(const rt::Value& fn) {
  registerOn(engineList(&SceneTables::whenAnyKeyReleasedListeners), fn);
}
void Script::addAnyGamepadPressedListener(const rt::Value& fn) {
  registerOn(engineList(&SceneTables::whenAnyGamepadPressedListeners), fn);
}
void Script::addAnyGamepadReleasedListener(const rt::Value& fn) {
  registerOn(engineList(&SceneTables::whenAnyGamepadReleasedListeners), fn);
}
void Script::addMousePressedListener(const rt::Value& fn) {
  registerOn(engineList(&SceneTables::whenMousePressedListeners), fn);
}
void Script::addMouseReleasedListener(const rt::Value& fn) {
  registerOn(engineList(&SceneTables::whenMouseReleasedListeners), fn);
}
void Script::addMouseMovedListener(const rt::Value& fn) {
  registerOn(engineList(&SceneTables::whenMouseMovedListeners), fn);
}
void Script::addMouseDraggedListener(const rt::Value& fn) {
  registerOn(engineList(&SceneTables::whenMouseDraggedListeners), fn);
}

void Script::addMouseOverActorListener(const ActorPtr& actor, const rt::Value& fn) {
  if (!actor) return nullTargetError("actor");
  registerOn(actor->mouseOverListeners, fn);
}

void Script::addCollisionListener(const ActorPtr& actor, const rt::Value& fn) {
  if (!actor) return nullTargetError("actor");
  registerOn(actor->collisionListeners, fn);
  actor->collisionListenerCount++;
}

void Script::addSceneCollisionListener(int firstKey, int secondKey, const rt::Value& fn) {
  Engine* e = engine();
  if (!e) return;
  if (!e->tables.collisionListeners) e->tables.collisionListeners = std::make_shared<CollisionListenerTable>();
  auto& table = *e->tables.collisionListeners;
  table[firstKey];  // both keys get an inner map; the list only under [first][second]
  table[secondKey];
  // The order of the keys matters: keys 3 and 5 put the function under [3][5]; [5] is given an
  // inner map but no [5][3] list.
  rt::ListPtr& l = table[firstKey][secondKey];
  if (!l) l = rt::newList();
  registerOn(l, fn);
  // The list belongs to the scene, yet the owning actor's count rises too, so that count covers
  // scene-wide collision listeners as well as those on the actor's own list.
  if (Actor* a = ownerActor()) a->collisionListenerCount++;
}

void Script::addWhenTypeGroupCreatedListener(const rt::Value& typeOrGroup, const rt::Value& fn) {
  if (!engine()) return;
  // The value passed in is itself the key, so types and groups share one map, and a later lookup
  // has to use an equal value.
  registerOn(listIn(engine()->tables.whenTypeGroupCreatedListeners, typeOrGroup), fn);
}

void Script::addWhenTypeGroupKilledListener(const rt::Value& typeOrGroup, const rt::Value& fn) {
  if (!engine()) return;
  registerOn(listIn(engine()->tables.whenTypeGroupDiesListeners, typeOrGroup), fn);
}

void Script::addSoundListener(const rt::Value& channelOrSound, const rt::Value& fn) {
  if (!engine()) return;
  registerOn(listIn(engine()->tables.soundListeners, channelOrSound), fn);
}

void Script::addFocusChangeListener(const rt::Value& fn) {
  registerOn(engineList(&SceneTables::whenFocusChangedListeners), fn);
}

void Script::addPauseListener(const rt::Value& fn) { registerOn(engineList(&SceneTables::whenPausedListeners), fn); }

void Script::addPropertyChangeListener(const std::string& name, const rt::Value& secondName, const rt::Value& fn) {
  // Names are stored as given, without toInternalName, so they must match the name later passed to
  // propertyChanged.
  rt::ListPtr first = listIn(propertyChangeListeners, rt::Value(name));
  rt::ListPtr second;
  if (!secondName.isNull()) second = listIn(propertyChangeListeners, rt::Value(secondName.toString()));
  first->push(fn);
  if (second) {
    second->push(fn);
    // Remembers both lists under the function, so that when it drops out of one list
    // propertyChanged can take it out of the other as well.
    equalityPairs->set(fn, rt::Value(rt::newList({rt::Value(first), rt::Value(second)})));
  }
  if (Actor* a = ownerActor()) {
    a->registerListener(first, fn);
    if (second) a->registerListener(second, fn);
  }
  // Until the first listener is added this flag lets propertyChanged return at once, which keeps
  // attribute writes cheap for scripts without listeners.
  checkProperties = true;
}

void Script::propertyChanged(const std::string& name, const rt::Value& value) {
  if (!checkProperties || !propertyChangeListeners) return;
  rt::ListPtr list = propertyChangeListeners->get(rt::Value(name)).asList();
  if (!list) return;
  // The list goes to each listener as its second argument, which is how a listener can take itself
  // out while the loop is running.
  rt::Value listValue(list);
  // The size is read again on every pass because a listener may add or remove entries.
  for (int r = 0; r < static_cast<int>(list->items.size()); ++r) {
    // A copy, so the function outlives its own removal from the list and can still serve as the
    // key into equalityPairs.
    rt::Value f = list->items[r];
    try {
      f(value, listValue);
    } catch (const rt::ScriptError& e) {
      rt::trace(e.text());
      // A listener that throws keeps its place, and the ones after it still run.
      continue;
    }
    if (list->indexOf(f) >= 0) continue;
    // The listener removed itself, so the next one has moved into its slot. With [a, b, c] and b
    // leaving at index 1, the list is [a, c]; stepping back to 0 lets the loop's increment land on
    // 1, which is c.
    --r;
    if (const rt::Value* pair = equalityPairs->find(f)) {
      if (auto lists = pair->asList())
        for (const rt::Value& other : lists->items) {
          auto ol = other.asList();
          // The current list is skipped because the function has already left it; only the partner
          // list still needs the entry erased.
          if (!ol || ol == list) continue;
          int at = ol->indexOf(f);
          if (at >= 0) ol->items.erase(ol->items.begin() + at);
        }
      // Dropped once both lists are done, so the pair no longer holds on to the function or the
      // lists.
      equalityPairs->remove(f);
    }
  }
}

void Script::disableThisBehavior() {
  // A scene behaviour is switched off through the scene's manager, which finds it by display name.
  // ActorScript has its own version that asks the actor instead.
  if (!wrapper || !engine() || !engine()->tables.behaviors) return;
  engine()->tables.behaviors->disableBehavior(wrapper->name);
}

void Script::tweenNumber(const std::string& name, double value, const rt::Value& duration, const rt::Value& easing) {
  using namespace platform::tween;
  // A null duration means one second.
  double seconds = duration.isNull() ? 1.0 : duration.toFloat();
  // Only a text easing is looked up by name. A null result, from another kind of value or a failed
  // lookup, ends in linear easing below.
  const Easing* ease = easing.isText() ? Easing::find(easing.text()) : nullptr;
  // The tween holds the script weakly: it does not prolong the script's life, and once the script
  // is gone the remaining steps write nothing.
  std::weak_ptr<Object> self = weak_from_this();
  // The start value is read once, now; later writes to the member do not shift the path of the
  // tween.
  double from = getScriptMember(*this, name).toFloat();
  if (easing.isFunction()) {
    // An easing given as a function maps the elapsed fraction to the fraction of the way covered.
    Actuate::tweenValue(0, 1, seconds, [self, name, from, value, easing](double k) {
      auto s = self.lock();
      if (!s) return;
      const rt::Value arg[] = {rt::Value(k)};
      // From 10 to 30, at k = 0.5 with an easing that returns 0.25, the member becomes 10 + 20 *
      // 0.25 = 15. The tween itself runs linearly from 0 to 1, since any other curve would be
      // applied on top of the function's own.
      setScriptMember(*s, name, rt::Value(from + (value - from) * easing.call(arg).toFloat()));
    }).ease(Linear::easeNone);
    return;
  }
  Actuate::tweenValue(from, value, seconds, [self, name](double v) {
    if (auto s = self.lock()) setScriptMember(*s, name, rt::Value(v));
  }).ease(ease ? *ease : Linear::easeNone);
}

void ActorScript::disableThisBehavior() {
  // Needs both the behaviour, for its name, and the actor, whose manager holds it; without either
  // nothing happens.
  if (wrapper && actor) actor->disableBehavior(wrapper->name);
}

rt::Value ActorScript::getValue(const std::string& behaviorName, const std::string& attributeName) {
  return actor ? actor->getValue(behaviorName, attributeName) : rt::Value();
}

void ActorScript::setValue(const std::string& behaviorName, const std::string& attributeName,
                           const rt::Value& value) {
  if (actor) actor->setValue(behaviorName, attributeName, value);
}

rt::Value ActorScript::shout(const std::string& message, const rt::ListPtr& args) {
  // Without an actor there is nobody to deliver to, so the result is null; a null argument list is
  // passed on as no arguments.
  if (!actor) return {};
  return actor->shout(rt::Name(message), args ? rt::Args(args->items.data(), args->items.size()) : rt::Args());
}

RT_REGISTER {
  using S = Script;
  rt::ClassBuilder<S>(S::CLASS_NAME)
      .field("wrapper", &S::wrapper)
      .field("propertyChangeListeners", &S::propertyChangeListeners)
      .field("equalityPairs", &S::equalityPairs)
      .field("checkProperties", &S::checkProperties)
      .field("nameMap", &S::nameMap)
      .field("scriptInit", &S::scriptInit)
      .rawMethod("toInternalName",
                 [](S& s, rt::Args a) { return rt::Value(s.toInternalName(a.empty() ? "" : a[0].toString())); })
      .method("forwardMessage", &S::forwardMessage)
      .method("clearListeners", &S::clearListeners)
      .method("init", &S::init)
      .method("addWhenCreatedListener", &S::addWhenCreatedListener)
      .method("addWhenKilledListener", &S::addWhenKilledListener)
      .method("addWhenUpdatedListener", &S::addWhenUpdatedListener)
      .method("addWhenDrawingListener", &S::addWhenDrawingListener)
      .method("addActorEntersRegionListener", &S::addActorEntersRegionListener)
      .method("addActorExitsRegionListener", &S::addActorExitsRegionListener)
      .method("addActorPositionListener", &S::addActorPositionListener)
      .method("addActorTypeGroupPositionListener", &S::addActorTypeGroupPositionListener)
      .method("addSwipeListener", &S::addSwipeListener)
      .method("addMultiTouchStartListener", &S::addMultiTouchStartListener)
      .method("addMultiTouchMoveListener", &S::addMultiTouchMoveListener)
      .method("addMultiTouchEndListener", &S::addMultiTouchEndListener)
      .method("addKeyStateListener", &S::addKeyStateListener)
      .method("addAnyKeyPressedListener", &S::addAnyKeyPressedListener)
      .method("addAnyKeyReleasedListener", &S::addAnyKeyReleasedListener)
      .method("addAnyGamepadPressedListener", &S::addAnyGamepadPressedListener)
      .method("addAnyGamepadReleasedListener", &S::addAnyGamepadReleasedListener)
      .method("addMousePressedListener", &S::addMousePressedListener)
      .method("addMouseReleasedListener", &S::addMouseReleasedListener)
      .method("addMouseMovedListener", &S::addMouseMovedListener)
      .method("addMouseDraggedListener", &S::addMouseDraggedListener)
      .method("addMouseOverActorListener", &S::addMouseOverActorListener)
      .method("addPropertyChangeListener", &S::addPropertyChangeListener)
      .method("propertyChanged", &S::propertyChanged)
      .method("addCollisionListener", &S::addCollisionListener)
      .method("addSceneCollisionListener", &S::addSceneCollisionListener)
      .method("addWhenTypeGroupCreatedListener", &S::addWhenTypeGroupCreatedListener)
      .method("addWhenTypeGroupKilledListener", &S::addWhenTypeGroupKilledListener)
      .method("addSoundListener", &S::addSoundListener)
      .method("addFocusChangeListener", &S::addFocusChangeListener)
      .method("addPauseListener", &S::addPauseListener)
      .method("disableThisBehavior", &S::disableThisBehavior)
      .method("tweenNumber", &S::tweenNumber);
  // The class-level values. `lastCreatedJoint` (a Box2D joint) and `ma` (a framework matrix) are no script values;
  // the static operations are reached through staticFunction. dummyRect and dummyPoint by name are the scratch
  // objects themselves (they live as long as the program); drawData and dummyVec read as fresh lists.
  rt::ClassInfo& info = rt::Registry::instance().add(S::CLASS_NAME);
  const auto value = [&info](const char* name, std::function<rt::Value()> get,
                             std::function<void(const rt::Value&)> set = nullptr) {
    // The get and set functions outlive this registration, so they hold copies of a constant or of
    // a variable's address, and a variable is read anew on each access. Values given without a set
    // function, such as the constants, engine and drawData, are registered with an empty setter.
    info.addStatic(rt::StaticInfo{rt::Name(name), "Dynamic", std::move(get), std::move(set)});
  };
  const auto constant = [&value](const char* name, rt::Value v) { value(name, [v] { return v; }); };
  constant("FRONT", S::FRONT);
  constant("MIDDLE", S::MIDDLE);
  constant("BACK", S::BACK);
  constant("CHANNELS", S::CHANNELS);
  constant("BASE_64_ENCODINGS", S::BASE_64_ENCODINGS);
  constant("BASE_64_PADDING", S::BASE_64_PADDING);
  value("engine", [] { return S::engine() ? S::engine()->selfValue() : rt::Value(); });
  value("lastCreatedActor", [] { return rt::Value(S::lastCreatedActor); },
        [](const rt::Value& v) { S::lastCreatedActor = v.as<Actor>(); });
  value("lastCreatedRegion", [] { return rt::Value(S::lastCreatedRegion); },
        [](const rt::Value& v) { S::lastCreatedRegion = std::dynamic_pointer_cast<Region>(v.as<Actor>()); });
  value("lastCreatedTerrainRegion", [] { return rt::Value(S::lastCreatedTerrainRegion); },
        [](const rt::Value& v) { S::lastCreatedTerrainRegion = std::dynamic_pointer_cast<Terrain>(v.as<Actor>()); });
  for (auto [name, variable] : {std::pair{"mpx", &S::mpx}, std::pair{"mpy", &S::mpy}, std::pair{"mrx", &S::mrx},
                                std::pair{"mry", &S::mry}})
    value(
        name, [variable] { return rt::Value(*variable); },
        [variable](const rt::Value& v) { *variable = v.toFloat(); });
  value("dummyVec", [] { return rt::Value::list({rt::Value(S::dummyVec.x), rt::Value(S::dummyVec.y)}); });
  value("drawData", [] {
    // The numbers are copied into a new list on each read, so changing that list leaves
    // S::drawData as it was.
    auto list = rt::newList();
    for (double d : S::drawData) list->push(rt::Value(d));
    return rt::Value(list);
  });
  value("dummyRect", [] {
    // A shared pointer built from an empty owner and an address points at the static object
    // without owning it, so releasing the last copy deletes nothing. dummyPoint below uses the
    // same form.
    return rt::Conv<std::shared_ptr<platform::Rectangle>>::to({std::shared_ptr<void>(), &S::dummyRect});
  });
  value("dummyPoint", [] {
    return rt::Conv<std::shared_ptr<platform::Point>>::to({std::shared_ptr<void>(), &S::dummyPoint});
  });
  rt::ClassBuilder<ActorScript>(ActorScript::CLASS_NAME, S::CLASS_NAME)
      .factory([](rt::Args a) -> rt::ObjectPtr {
        // The actor is the second argument, at index 1; the first one is not used.
        return std::make_shared<ActorScript>(rt::Conv<ActorPtr>::from(rt::detail::argAt(a, 1)));
      })
      .field("actor", &ActorScript::actor)
      .method("getValue", &ActorScript::getValue)
      .method("setValue", &ActorScript::setValue)
      .method("shout", &ActorScript::shout);
  rt::ClassBuilder<SceneScript>(SceneScript::CLASS_NAME, S::CLASS_NAME).factory([](rt::Args) -> rt::ObjectPtr {
    return std::make_shared<SceneScript>();
  });
}

}  // namespace orlinth
