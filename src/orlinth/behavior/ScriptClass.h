#pragma once
// ScriptClass: the declarative registration of one game script class. A class registers here its behaviour,
// attributes, custom events and blocks; creation by name, fields and methods by name, the name table, the field
// defaults and its behaviors.xml entry follow from it.
//
// A class is its fields, its events and their bodies, and this registration. Two things are still written twice: a
// field's name again as text where the class sets it (`put(_life, "_life", v)`, `.attrAs(..., "_life", ...)`), and
// in some headers an initial value beside the builder's default:
//
//   // "ship properties": the player ship's hull and its damage.        (Design_12_12_ShipProperties.h)
//   class Design_12_12_ShipProperties : public orlinth::ActorScriptOf<Design_12_12_ShipProperties> {
//   public:
//     static constexpr const char* NAME = "ship properties";  // the behaviour name: other scripts say to it
//     double _life;                                           // its default is the builder's (below)
//     void init() override;
//     ORLINTH_EVENT(UPDATE);          // declares _customEvent_UPDATE() and the handle Self::UPDATE
//     ORLINTH_BLOCK(damage);          // the handle Self::damage of the block below
//     double _customBlock_damage(double amount);
//   };
//
//   void Self::_customEvent_UPDATE() { ... }                              (Design_12_12_ShipProperties.cpp)
//   RT_REGISTER {
//     orlinth::ScriptClass<Self>()
//         .behavior(12)                               // named Self::NAME
//         .attr("life", &Self::_life, "number", 100.0)
//         .block(Self::damage, &Self::_customBlock_damage);
//   }
//
// What the bases give every class (do not repeat it): the registered name "scripts.Design_12_..." from the C++
// name (CLASS_NAME only where the two differ), the constructors (no `using Registered::Registered;`), the
// message forwarding that ignores what the class does not answer (no empty forwardMessage), the no-actor guard
// (an actor script's event does nothing without an actor: no `if (!actor) return;`), `Self`, `gamePaused()`
// and `put(field, "_name", value)`; coinToss, fontHeight and the function-value helpers are in
// scripts/ScriptFunctions.h. Reach another class of ours by its handles, not by text:
//   actor->say(Design_12_12_ShipProperties::NAME, Design_12_12_ShipProperties::UPDATE, {});
//   Script::sayToScene(Design_67_67_SceneStuff::NAME, Design_67_67_SceneStuff::TurnPass);
//   label->say(Design_111_111_Label::NAME, Design_111_111_Label::SetLabelText, rt::Args(text, 1));
//   ship->getValue(orlinth::field<&Design_43_43_PiratesShips::_IsBOSS>);   // the field its .attr binds (Field.h)
// `.event("UPDATE", &Self::_customEvent_UPDATE)` still registers an event declared the old way (no handle).
#include <string>
#include <string_view>
#include <type_traits>

#include "orlinth/behavior/ActorScript.h"
#include "orlinth/behavior/Field.h"
#include "orlinth/behavior/SceneScript.h"
#include "orlinth/behavior/ScriptDeclaration.h"
#include "runtime/Registry.h"

namespace orlinth {

template <class T>
class ScriptClass {
  static_assert(std::is_base_of_v<Script, T>, "a script class derives from ActorScript or SceneScript");

public:
  static constexpr bool IS_ACTOR = std::is_base_of_v<ActorScript, T>;

  // Registers T under its full name (T::className(): its CLASS_NAME if it states one, else its C++ name), based on
  // ActorScript or SceneScript unless another base is named. The events T's body declares with ORLINTH_EVENT
  // are registered here, in declaration order.
  explicit ScriptClass(std::string_view fullName = defaultName(), std::string_view baseName = "")
      : b_(fullName, baseName.empty() ? (IS_ACTOR ? ActorScript::CLASS_NAME : SceneScript::CLASS_NAME) : baseName),
        decl_(std::make_shared<ScriptDeclaration>()) {
    decl_->className = std::string(fullName);
    decl_->actor = IS_ACTOR;
    b_.info().meta()["script"] = rt::Value(decl_);
    auto decl = decl_;
    b_.factory([decl](rt::Args a) -> rt::ObjectPtr {
      std::shared_ptr<T> s;
      if constexpr (IS_ACTOR) {
        auto actor = rt::Conv<ActorPtr>::from(rt::detail::argAt(a, 1));
        if constexpr (std::is_constructible_v<T, ActorPtr>) s = std::make_shared<T>(std::move(actor));
        else {
          s = std::make_shared<T>();
          s->actor = std::move(actor);
        }
      } else {
        s = std::make_shared<T>();
      }
      decl->apply(*s);
      return s;
    });
    if constexpr (requires { T::declaredEvents(); })
      for (const auto& e : T::declaredEvents()) event(e.name, e.method);
  }

  // A reusable behaviour of the game data.
  ScriptClass& behavior(int32_t id, std::string displayName) {
    decl_->behaviorID = id;
    decl_->displayName = std::move(displayName);
    decl_->isEvent = false;
    if (IS_ACTOR && decl_->attributes.empty()) {
      AttributeDeclaration a;
      a.id = 0, a.fullName = "Actor", a.fieldName = "actor", a.type = "actor", a.defaultValue = rt::Value("thisactor");
      decl_->attributes.push_back(std::move(a));
      nextId_ = 1;
    }
    return *this;
  }
  // A behaviour the game data does not attach yet (the seam a later subsystem fills): it has its name, so that
  // messages and the name walk find it, but no id and no behaviors.xml entry.
  ScriptClass& unlisted(std::string displayName, bool eventSheet = false) {
    behavior(-1, std::move(displayName));
    decl_->isEvent = eventSheet;
    return *this;
  }
  // A behaviour named by the class's NAME handle.
  ScriptClass& behavior(int32_t id) { return behavior(id, T::NAME); }
  // The event sheet of one actor type or scene.
  ScriptClass& eventSheet(int32_t id, std::string displayName) {
    decl_->behaviorID = id;
    decl_->displayName = std::move(displayName);
    decl_->isEvent = true;
    return *this;
  }

  // An attribute: display name, its field, its kind and default. The field is registered as "_" + the display
  // name's identifier characters, which is the member's own name (where it is not, attrAs names it); attribute ids
  // count up in declaration order.
  template <class F>
  ScriptClass& attr(std::string displayName, F T::*member, std::string type, rt::Value defaultValue = {}) {
    std::string field = ScriptDeclaration::fieldNameFor(displayName);
    return attrAs(std::move(displayName), std::move(field), member, std::move(type), std::move(defaultValue));
  }
  // An attribute whose field name is not the one derived from its display name.
  template <class F>
  ScriptClass& attrAs(std::string displayName, std::string fieldName, F T::*member, std::string type,
                      rt::Value defaultValue = {}) {
    AttributeDeclaration a;
    a.id = nextId_++;
    a.fieldName = std::move(fieldName);
    a.fullName = std::move(displayName);
    a.type = std::move(type);
    a.defaultValue = std::move(defaultValue);
    b_.field(a.fieldName, member);
    detail::bindField(member, a.fieldName);
    decl_->attributes.push_back(std::move(a));
    return *this;
  }
  // Marks the last attribute hidden: the game data never sets it.
  ScriptClass& hidden() {
    if (!decl_->attributes.empty()) decl_->attributes.back().hidden = true;
    return *this;
  }

  // A custom event: the method "_customEvent_<name>", without arguments. An actor script's event does nothing
  // when the script has no actor. A name declared twice keeps its first method.
  ScriptClass& event(std::string_view name, void (T::*m)()) {
    for (const std::string& e : decl_->events)
      if (e == name) return *this;
    decl_->events.emplace_back(name);
    if constexpr (IS_ACTOR) {
      b_.rawMethod("_customEvent_" + std::string(name), [m](T& s, rt::Args) {
        if (s.actor) (s.*m)();
        return rt::Value();
      });
    } else {
      b_.method("_customEvent_" + std::string(name), m);
    }
    return *this;
  }
  ScriptClass& event(const Event& handle, void (T::*m)()) { return event(handle.name(), m); }
  // A custom block: the method "_customBlock_<name>".
  template <class R, class... A>
  ScriptClass& block(std::string_view name, R (T::*m)(A...)) {
    decl_->blocks.emplace_back(name);
    b_.method("_customBlock_" + std::string(name), m);
    return *this;
  }
  template <class R, class... A>
  ScriptClass& block(const Block& handle, R (T::*m)(A...)) {
    return block(handle.name(), m);
  }
  // Any other member reachable by name.
  template <class R, class... A>
  ScriptClass& method(std::string_view name, R (T::*m)(A...)) {
    b_.method(name, m);
    return *this;
  }
  template <class F>
  ScriptClass& field(std::string_view name, F T::*member) {
    b_.field(name, member);
    detail::bindField(member, std::string(name));
    return *this;
  }

  rt::ClassInfo& info() { return b_.info(); }

private:
  static std::string defaultName() {
    if constexpr (requires { T::className(); }) return T::className();
    else return T::CLASS_NAME;
  }

  rt::ClassBuilder<T> b_;
  ScriptDeclarationPtr decl_;
  int32_t nextId_ = 0;
};

}  // namespace orlinth
