/*
 * Gives the behaviour tests small scripts whose effects can be watched from outside. Fields are
 * public so that the registration can bind them and tests can read them directly.
 */
#pragma once
// Script classes for the behaviour tests: they record what reaches them in one shared log.
#include <string>
#include <vector>

#include "orlinth/behavior/ScriptClass.h"
#include "runtime/ScriptError.h"

namespace probes {

std::vector<std::string>& log();

class SceneProbe : public orlinth::SceneScriptOf<SceneProbe> {
public:
  static constexpr const char* CLASS_NAME = "tests.SceneProbe";
  double _maxlife = 0;
  int _level = 0;
  rt::ListPtr _items;
  std::string _label;
  bool _secret = false;
  int inits = 0;
  // Must be set before init runs to have an effect.
  bool failInit = false;
  std::vector<std::string> forwarded;

  // Counts and logs before it may throw, so a failed init still shows up. Without a wrapper it
  // logs "?" as the name.
  void init() override {
    ++inits;
    log().push_back("init " + (wrapper ? wrapper->name : std::string("?")));
    if (failInit) throw rt::ScriptError("init failed");
  }
  void forwardMessage(const std::string& m) override { forwarded.push_back(m); }
  void _customEvent_UPDATE() { log().push_back("UPDATE " + wrapper->name); }
  int _customBlock_level() { return _level; }
  // Logs first, then throws, so a test can tell a handler that ran and failed from one never
  // reached.
  void _customEvent_FAIL() {
    log().push_back("FAIL " + wrapper->name);
    throw rt::ScriptError("handler failed");
  }
};

class OtherProbe : public orlinth::SceneScriptOf<OtherProbe> {
public:
  static constexpr const char* CLASS_NAME = "tests.OtherProbe";
  std::vector<std::string> forwarded;
  void forwardMessage(const std::string& m) override { forwarded.push_back(m); }
  void _customEvent_UPDATE() { log().push_back("other UPDATE"); }
};

class ActorProbe : public orlinth::ActorScriptOf<ActorProbe> {
public:
  static constexpr const char* CLASS_NAME = "tests.ActorProbe";
  using Registered::Registered;
  double _speed = 0;
};

}  // namespace probes
