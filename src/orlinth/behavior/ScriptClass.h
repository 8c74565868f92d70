#pragma once
// ScriptClass: the declarative registration of one game script class. A class declares, once, its behaviour,
// attributes, custom events and blocks; creation by name, fields and methods by name, the name table, the field
// defaults and its behaviors.xml entry all follow from it.
//
//   class Design_12_12_ShipProperties : public orlinth::ActorScriptOf<Design_12_12_ShipProperties> {
//   public:
//     static constexpr const char* CLASS_NAME = "scripts.Design_12_12_ShipProperties";
//     using Registered::Registered;
//     double _life = 0;
//     void init() override;
//     void _customEvent_UPDATE();
//     double _customBlock_damage(double amount);
//   };
//   RT_REGISTER {
//     orlinth::ScriptClass<Design_12_12_ShipProperties>()
//         .behavior(12, "ship properties")
//         .attr("life", &Design_12_12_ShipProperties::_life, "number", 100.0)
//         .event("UPDATE", &Design_12_12_ShipProperties::_customEvent_UPDATE)
//         .block("damage", &Design_12_12_ShipProperties::_customBlock_damage);
//   }
#include <string>
#include <string_view>
#include <type_traits>

#include "orlinth/behavior/ActorScript.h"
#include "orlinth/behavior/SceneScript.h"
#include "orlinth/behavior/ScriptDeclaration.h"
#include "runtime/Registry.h"

namespace orlinth {

template <class T>
class ScriptClass {
  static_assert(std::is_base_of_v<Script, T>, "a script class derives from ActorScript or SceneScript");

public:
  static constexpr bool IS_ACTOR = std::is_base_of_v<ActorScript, T>;

  // Registers T under its full name, based on ActorScript or SceneScript unless another base is named.
  explicit ScriptClass(std::string_view fullName = T::CLASS_NAME, std::string_view baseName = "")
      : b_(fullName, baseName.empty() ? (IS_ACTOR ? ActorScript::CLASS_NAME : SceneScript::CLASS_NAME) : baseName),
        decl_(std::make_shared<ScriptDeclaration>()) {
    decl_->className = std::string(fullName);
    decl_->actor = IS_ACTOR;
    b_.info().meta()["script"] = rt::Value(decl_);
    auto decl = decl_;
    b_.factory([decl](rt::Args a) -> rt::ObjectPtr {
      std::shared_ptr<T> s;
      if constexpr (IS_ACTOR) s = std::make_shared<T>(rt::Conv<ActorPtr>::from(rt::detail::argAt(a, 1)));
      else s = std::make_shared<T>();
      decl->apply(*s);
      return s;
    });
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
  // The event sheet of one actor type or scene.
  ScriptClass& eventSheet(int32_t id, std::string displayName) {
    decl_->behaviorID = id;
    decl_->displayName = std::move(displayName);
    decl_->isEvent = true;
    return *this;
  }

  // An attribute: display name, its field, its kind and default. The field is registered as "_" + the display
  // name's identifier characters; attribute ids count up in declaration order.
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
    decl_->attributes.push_back(std::move(a));
    return *this;
  }
  // Marks the last attribute hidden: the game data never sets it.
  ScriptClass& hidden() {
    if (!decl_->attributes.empty()) decl_->attributes.back().hidden = true;
    return *this;
  }

  // A custom event: the method "_customEvent_<name>", without arguments.
  ScriptClass& event(std::string_view name, void (T::*m)()) {
    decl_->events.emplace_back(name);
    b_.method("_customEvent_" + std::string(name), m);
    return *this;
  }
  // A custom block: the method "_customBlock_<name>".
  template <class R, class... A>
  ScriptClass& block(std::string_view name, R (T::*m)(A...)) {
    decl_->blocks.emplace_back(name);
    b_.method("_customBlock_" + std::string(name), m);
    return *this;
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
    return *this;
  }

  rt::ClassInfo& info() { return b_.info(); }

private:
  rt::ClassBuilder<T> b_;
  ScriptDeclarationPtr decl_;
  int32_t nextId_ = 0;
};

}  // namespace orlinth
