#pragma once
// Behavior: one script attached to the scene or to one actor; owns its attribute values and its script instance,
// resolves the script class by name, creates the script and starts it.
#include <cstdint>
#include <memory>
#include <string>

#include "orlinth/behavior/Attribute.h"
#include "runtime/Registry.h"
#include "runtime/Value.h"

namespace orlinth {

class Engine;
class Script;
class BehaviorInstance;

class Behavior : public rt::Registered<Behavior> {
public:
  static constexpr const char* CLASS_NAME = "com.orlinth.behavior.Behavior";

  // Resolves `cls` from `classname` only when an engine is given (definitions read from the data have none).
  Behavior(rt::Value parent, Engine* engine, int32_t id, std::string name, std::string classname, bool enabled,
           bool drawable, AttributeMap attributes, std::string type, bool isEvent);

  rt::Value parent;  // the owning actor for an actor behaviour, else the engine (or null)
  Engine* engine;    // null in the definitions read from the data
  bool enabled;
  bool drawable;     // stored; nothing reads it
  bool isEvent;      // an event sheet attached from the data
  int32_t ID;
  std::string name;       // display name, by which the manager finds the behaviour
  std::string type;       // exactly "actor" marks an actor behaviour
  std::string classname;  // full dotted class name, "scripts.SceneEvents_5"
  const rt::ClassInfo* cls = nullptr;
  std::shared_ptr<Script> script;
  AttributeMap attributes;

  bool isActorBehavior() const { return type == "actor"; }

  // Creates the script and, unless skipInit, runs its init. A missing class gives a placeholder SceneScript.
  void initScript(bool skipInit = false);
  // Sets every visible attribute on the script's members.
  void initAttributes();

  // A behaviour attached from a definition: the instance's values for the attribute keys the definition holds
  // (event sheets also get fresh empty lists and maps for their list and map attributes), enabled, not drawable.
  static std::shared_ptr<Behavior> fromDefinition(const Behavior& definition, const rt::MapPtr& values,
                                                  rt::Value parent, Engine* engine);

  std::string toString() const override { return "[Behavior " + name + "]"; }
};

using BehaviorPtr = std::shared_ptr<Behavior>;

}  // namespace orlinth
