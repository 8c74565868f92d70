#pragma once
// SceneProbe: a scene behaviour for tests that counts the messages shouted to the scene, by name. Attach it after a
// scene has loaded; it lives until the next scene load.
#include <map>
#include <string>

#include "orlinth/Engine.h"
#include "orlinth/behavior/Behavior.h"
#include "orlinth/behavior/BehaviorManager.h"
#include "orlinth/behavior/ScriptClass.h"

struct SceneProbe : orlinth::SceneScriptOf<SceneProbe> {
  static constexpr const char* CLASS_NAME = "tests.SceneProbe";
  using Registered::Registered;

  // Shouts heard since the probe was attached, by message name.
  static inline std::map<std::string, int> heard;

  void forwardMessage(const std::string&) override {}
  void hear(const char* name) { ++heard[name]; }

  // Adds a probe to the current scene's behaviours.
  static void attach(orlinth::Engine& engine) {
    heard.clear();
    auto b = std::make_shared<orlinth::Behavior>(rt::Value(), &engine, 999999, "Scene Probe", CLASS_NAME, true, false,
                                                 orlinth::AttributeMap{}, "scene", false);
    b->initScript();
    engine.tables.behaviors->add(b);
  }
};

// Registers the probe for the messages listed, each counted under its own name.
#define SCENE_PROBE_HEARS(...)                                                                    \
  RT_REGISTER {                                                                                   \
    orlinth::ScriptClass<SceneProbe> probe;                                                       \
    for (const char* m : {__VA_ARGS__})                                                           \
      probe.info().addMethod(rt::Name(std::string("_customEvent_") + m), [m](rt::Object& o, rt::Args) { \
        static_cast<SceneProbe&>(o).hear(m);                                                      \
        return rt::Value();                                                                       \
      });                                                                                         \
  }
