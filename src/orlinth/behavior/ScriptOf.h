#pragma once
// ScriptOf: the base of one game script class Self (through ActorScriptOf / SceneScriptOf). It holds what every
// class needs once: its class name and ClassInfo, the events its body declares with ORLINTH_EVENT, the paused
// test (gamePaused) and the put helper. Event: the handle of one custom event, usable wherever a message name is.
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include <cxxabi.h>

#include "runtime/Name.h"
#include "runtime/Registry.h"
#include "runtime/Value.h"

namespace orlinth {

// A custom event's handle: the event name ("UPDATE") and, as the rt::Name it is, the message that runs it
// ("_customEvent_UPDATE"). Passing a handle in place of a literal makes a misspelt event a compile error.
class Event : public rt::Name {
public:
  explicit Event(std::string_view name) : rt::Name("_customEvent_" + std::string(name)) {}
  // The event name without its prefix.
  std::string_view name() const { return std::string_view(str()).substr(13); }
  // The message text, for the calls that take one as text.
  operator const std::string&() const { return str(); }
};

// A custom block's handle: the block name ("SetLabelText") and, as the rt::Name it is, the message that runs it
// ("_customBlock_SetLabelText"). The class that answers it declares it with ORLINTH_BLOCK and registers it by it.
class Block : public rt::Name {
public:
  explicit Block(std::string_view name) : rt::Name("_customBlock_" + std::string(name)) {}
  // The block name without its prefix.
  std::string_view name() const { return std::string_view(str()).substr(13); }
  operator const std::string&() const { return str(); }
};

// The engine is paused (the game's pause, not a paused timer).
bool enginePaused();

namespace detail {
// "scripts::Foo" as the registry spells it: "scripts.Foo".
std::string registryNameOf(const std::type_info& type);
}  // namespace detail

template <class S, class Base>
class ScriptOf : public Base {
public:
  using Self = S;
  // Today's `using Registered::Registered;` in a class keeps compiling; a class needs no such line.
  using Registered = ScriptOf;
  using Base::Base;

  // An event the class body declares with ORLINTH_EVENT: its name and method, registered by ScriptClass.
  struct DeclaredEvent {
    std::string name;
    void (S::*method)();
  };
  static std::vector<DeclaredEvent>& declaredEvents() {
    static std::vector<DeclaredEvent> events;
    return events;
  }
  template <void (S::*M)()>
  static Event declareEvent(const char* name) {
    declaredEvents().push_back({name, M});
    return Event(name);
  }

  // The registered name: the class's own CLASS_NAME when it states one (`static constexpr const char*`), else its
  // C++ name with '.' for "::" ("scripts.Design_12_12_ShipProperties").
  static const std::string& className() {
    static const std::string name = [] {
      if constexpr (std::is_same_v<decltype(S::CLASS_NAME), const char* const>) return std::string(S::CLASS_NAME);
      else return detail::registryNameOf(typeid(S));
    }();
    return name;
  }
  // The registered name under the spelling every class has (its base's would be wrong here); read it after
  // static initialisation.
  static inline const std::string CLASS_NAME = className();
  const rt::ClassInfo* classInfo() const override {
    static const rt::ClassInfo* info = nullptr;
    if (!info) info = rt::Registry::instance().find(className());
    return info;
  }

  // The game is paused: what the paused test of every event reads.
  static bool gamePaused() { return enginePaused(); }
  // Sets an attribute field and announces the change under its field name.
  template <class F, class V>
  void put(F& field, const char* name, V&& value) {
    field = std::forward<V>(value);
    this->propertyChanged(name, rt::Conv<F>::to(field));
  }
};

}  // namespace orlinth

// Declares, in a script class's body, the custom event NAME: its method _customEvent_NAME() and its handle
// Self::NAME. ScriptClass registers it; the class defines the method.
#define ORLINTH_EVENT(NAME)        \
  void _customEvent_##NAME();      \
  static inline const ::orlinth::Event NAME = declareEvent<&Self::_customEvent_##NAME>(#NAME)

// Declares, in a script class's body, the handle Self::NAME of its custom block NAME (the method
// _customBlock_NAME, whose signature the class states itself). Register it with `.block(NAME, &Self::...)`.
#define ORLINTH_BLOCK(NAME) static inline const ::orlinth::Block NAME { #NAME }
