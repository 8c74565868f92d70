#pragma once
// The class registry: every class addressed by name has a ClassInfo with its full name, its base, creation from an
// argument list, its fields and methods by interned name, and its class-level (static) members by name.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <deque>
#include <vector>

#include "runtime/Function.h"
#include "runtime/Name.h"
#include "runtime/ScriptError.h"
#include "runtime/Value.h"

namespace rt {

class ClassInfo;

struct FieldInfo {
  Name name;
  std::string type;  // "Int", "Float", "Bool", "String", "Dynamic", ...
  std::function<Value(const Object&)> get;
  std::function<void(Object&, const Value&)> set;
};

using MethodFn = std::function<Value(Object&, Args)>;
using Factory = std::function<ObjectPtr(Args)>;

// A class-level value: read (and, unless `set` is empty, replaced) by name without an object.
struct StaticInfo {
  Name name;
  std::string type;
  std::function<Value()> get;
  std::function<void(const Value&)> set;
};

class ClassInfo {
public:
  ClassInfo(std::string name, std::string baseName) : name_(std::move(name)), baseName_(std::move(baseName)) {}
  const std::string& name() const noexcept { return name_; }
  const ClassInfo* base() const;
  bool isA(const ClassInfo* other) const;
  bool isA(std::string_view otherName) const;

  // Own and inherited members; one hash probe after the first lookup.
  const FieldInfo* findField(Name n) const;
  const MethodFn* findMethod(Name n) const;
  std::vector<Name> fieldNames() const;
  std::vector<Name> methodNames() const;

  ObjectPtr create(Args args) const;
  bool canCreate() const { return static_cast<bool>(factory_); }

  // Class-level members, the class's own (statics are not inherited). A static operation read by name is its
  // function value. getStatic of an unknown name and setStatic of an unknown or read-only one throw ScriptError
  // ("Invalid field:" + name for the latter); callStatic of a name that is no static operation throws too.
  const StaticInfo* findStatic(Name n) const;
  const FunctionPtr* findStaticMethod(Name n) const;
  Value getStatic(Name n) const;
  void setStatic(Name n, const Value& v) const;
  Value callStatic(Name n, Args args) const;
  std::vector<Name> staticNames() const;        // values, sorted
  std::vector<Name> staticMethodNames() const;  // operations, sorted

  // Registration.
  void setFactory(Factory f) { factory_ = std::move(f); }
  void addField(FieldInfo f);
  void addMethod(Name n, MethodFn fn);
  void addStatic(StaticInfo s);
  void addStaticMethod(Name n, FunctionPtr fn);
  // Free-form descriptive data (display names, attribute declarations) kept by higher layers.
  std::unordered_map<std::string, Value>& meta() { return meta_; }
  const std::unordered_map<std::string, Value>& meta() const { return meta_; }

private:
  void flatten() const;
  std::string name_;
  std::string baseName_;
  Factory factory_;
  std::deque<FieldInfo> ownFields_;  // deques: addresses stay valid as members are added
  std::deque<std::pair<Name, MethodFn>> ownMethods_;
  std::unordered_map<std::string, Value> meta_;
  std::unordered_map<Name, StaticInfo> statics_;
  std::unordered_map<Name, FunctionPtr> staticMethods_;
  mutable uint64_t flatEpoch_ = 0;
  mutable const ClassInfo* base_ = nullptr;
  mutable std::unordered_map<Name, const FieldInfo*> fields_;
  mutable std::unordered_map<Name, const MethodFn*> methods_;
};

// How a boxed object of a registered class is seen as that class or one of its bases: `cast` takes the object's
// address as its own class and gives it as `to` (null when `to` is not among them).
struct BoxedClass {
  const ClassInfo* info = nullptr;
  void* (*cast)(void* object, const std::type_info& to) = nullptr;
};

class Registry {
public:
  static Registry& instance();
  // Boxed classes (BoxedClassBuilder), by their C++ class.
  void bindBoxed(const std::type_info& type, BoxedClass boxed);
  const BoxedClass* findBoxed(const std::type_info& type) const;
  // Adds (or returns the existing) class of this full name.
  ClassInfo& add(std::string_view fullName, std::string_view baseName = "");
  const ClassInfo* find(std::string_view fullName) const;
  // Creates an object of the named class; null when the class is unknown or cannot be created.
  ObjectPtr create(std::string_view fullName, Args args) const;
  std::vector<const ClassInfo*> all() const;
  std::vector<const ClassInfo*> subclassesOf(std::string_view baseName) const;
  // Counts up whenever a class or member is added anywhere: tables built from the registry compare it.
  static uint64_t epoch();

private:
  std::unordered_map<std::string, std::unique_ptr<ClassInfo>> classes_;
  std::unordered_map<std::type_index, BoxedClass> boxed_;
};

// ---- class registration ----

namespace detail {
// The class-level half of both builders: Self is the builder, which gives its ClassInfo through info().
template <class Self>
class StaticMembers {
public:
  // A static variable read and replaced by name.
  template <class F>
  Self& staticField(std::string_view name, F* variable, std::string type = "Dynamic") {
    StaticInfo si;
    si.name = Name(name);
    si.type = std::move(type);
    si.get = [variable] { return Conv<std::remove_cv_t<F>>::to(*variable); };
    if constexpr (!std::is_const_v<F>) si.set = [variable](const Value& v) { *variable = Conv<F>::from(v); };
    return add(std::move(si));
  }
  // A static value through functions; an empty `set` makes it read only.
  Self& staticProperty(std::string_view name, std::function<Value()> get, std::function<void(const Value&)> set) {
    StaticInfo si;
    si.name = Name(name);
    si.type = "Dynamic";
    si.get = std::move(get);
    si.set = std::move(set);
    return add(std::move(si));
  }
  Self& staticMethod(std::string_view name, FunctionPtr fn) {
    self().info().addStaticMethod(Name(name), std::move(fn));
    return self();
  }

private:
  Self& self() { return static_cast<Self&>(*this); }
  Self& add(StaticInfo si) {
    self().info().addStatic(std::move(si));
    return self();
  }
};
}  // namespace detail

template <class T>
class ClassBuilder : public detail::StaticMembers<ClassBuilder<T>> {
public:
  ClassBuilder(std::string_view fullName, std::string_view baseName = "")
      : info_(Registry::instance().add(fullName, baseName)) {}

  ClassInfo& info() { return info_; }

  // Creation from the argument list, converting each argument to the constructor's parameter types.
  template <class... A>
  ClassBuilder& constructor() {
    info_.setFactory([](Args args) -> ObjectPtr { return make<A...>(args, std::index_sequence_for<A...>()); });
    return *this;
  }
  ClassBuilder& factory(Factory f) {
    info_.setFactory(std::move(f));
    return *this;
  }

  template <class F>
  ClassBuilder& field(std::string_view name, F T::*member, std::string type = "") {
    FieldInfo fi;
    fi.name = Name(name);
    fi.type = type.empty() ? defaultType<F>() : std::move(type);
    fi.get = [member](const Object& o) { return Conv<F>::to(static_cast<const T&>(o).*member); };
    fi.set = [member](Object& o, const Value& v) { static_cast<T&>(o).*member = Conv<F>::from(v); };
    info_.addField(std::move(fi));
    return *this;
  }

  template <class R, class... A>
  ClassBuilder& method(std::string_view name, R (T::*m)(A...)) {
    info_.addMethod(Name(name), [m](Object& o, Args args) -> Value {
      auto inv = [&](Bare<A>... a) -> R { return (static_cast<T&>(o).*m)(std::move(a)...); };
      return detail::invokeConverted<R, decltype(inv)&, std::tuple<Bare<A>...>>(inv, args,
                                                                                std::index_sequence_for<A...>());
    });
    return *this;
  }
  template <class R, class... A>
  ClassBuilder& method(std::string_view name, R (T::*m)(A...) const) {
    info_.addMethod(Name(name), [m](Object& o, Args args) -> Value {
      auto inv = [&](Bare<A>... a) -> R { return (static_cast<const T&>(o).*m)(std::move(a)...); };
      return detail::invokeConverted<R, decltype(inv)&, std::tuple<Bare<A>...>>(inv, args,
                                                                                std::index_sequence_for<A...>());
    });
    return *this;
  }
  // A method that takes the raw argument list.
  ClassBuilder& rawMethod(std::string_view name, std::function<Value(T&, Args)> f) {
    info_.addMethod(Name(name), [f = std::move(f)](Object& o, Args args) { return f(static_cast<T&>(o), args); });
    return *this;
  }

private:
  template <class... A, size_t... I>
  static ObjectPtr make([[maybe_unused]] Args args, std::index_sequence<I...>) {
    return std::make_shared<T>(Conv<A>::from(detail::argAt(args, I))...);
  }
  template <class F>
  static std::string defaultType() {
    if constexpr (std::is_same_v<F, bool>) return "Bool";
    else if constexpr (std::is_same_v<F, int>) return "Int";
    else if constexpr (std::is_floating_point_v<F>) return "Float";
    else if constexpr (std::is_same_v<F, std::string>) return "String";
    else if constexpr (std::is_same_v<F, ListPtr>) return "Array";
    else if constexpr (std::is_same_v<F, MapPtr>) return "Map";
    else return "Dynamic";
  }
  ClassInfo& info_;
};

// By-name members for a class that is not an Object (a layer, a mask): its boxes (Boxed<T>) answer to them. `Bases`
// lists the C++ base classes whose own registrations the class extends (all of them, direct or not), so that their
// members reach the same object: BoxedClassBuilder<Masklist, Hitbox, Mask>("...Masklist", "...Hitbox").
template <class C, class... Bases>
class BoxedClassBuilder : public detail::StaticMembers<BoxedClassBuilder<C, Bases...>> {
public:
  BoxedClassBuilder(std::string_view fullName, std::string_view baseName = "")
      : info_(Registry::instance().add(fullName, baseName)) {
    Registry::instance().bindBoxed(typeid(C), BoxedClass{&info_, &cast});
  }

  ClassInfo& info() { return info_; }

  template <class F, class T>
  BoxedClassBuilder& field(std::string_view name, F T::*member, std::string type = "Dynamic") {
    FieldInfo fi;
    fi.name = Name(name);
    fi.type = std::move(type);
    fi.get = [member](const Object& o) { return Conv<F>::to(self<T>(o).*member); };
    fi.set = [member](Object& o, const Value& v) { self<T>(o).*member = Conv<F>::from(v); };
    info_.addField(std::move(fi));
    return *this;
  }
  // A field read and written through the object's own accessors.
  template <class F>
  BoxedClassBuilder& property(std::string_view name, std::function<F(C&)> get, std::function<void(C&, F)> set) {
    FieldInfo fi;
    fi.name = Name(name);
    fi.type = "Dynamic";
    fi.get = [get](const Object& o) { return Conv<F>::to(get(self<C>(o))); };
    if (set) fi.set = [set](Object& o, const Value& v) { set(self<C>(o), Conv<F>::from(v)); };
    info_.addField(std::move(fi));
    return *this;
  }
  template <class R, class T, class... A>
  BoxedClassBuilder& method(std::string_view name, R (T::*m)(A...)) {
    info_.addMethod(Name(name), [m](Object& o, Args args) -> Value {
      T& t = self<T>(o);
      auto inv = [&](Bare<A>... a) -> R { return (t.*m)(std::move(a)...); };
      return detail::invokeConverted<R, decltype(inv)&, std::tuple<Bare<A>...>>(inv, args,
                                                                                std::index_sequence_for<A...>());
    });
    return *this;
  }
  template <class R, class T, class... A>
  BoxedClassBuilder& method(std::string_view name, R (T::*m)(A...) const) {
    info_.addMethod(Name(name), [m](Object& o, Args args) -> Value {
      const T& t = self<T>(o);
      auto inv = [&](Bare<A>... a) -> R { return (t.*m)(std::move(a)...); };
      return detail::invokeConverted<R, decltype(inv)&, std::tuple<Bare<A>...>>(inv, args,
                                                                                std::index_sequence_for<A...>());
    });
    return *this;
  }
  BoxedClassBuilder& rawMethod(std::string_view name, std::function<Value(C&, Args)> f) {
    info_.addMethod(Name(name), [f = std::move(f)](Object& o, Args args) { return f(self<C>(o), args); });
    return *this;
  }

private:
  static void* cast(void* object, const std::type_info& to) {
    C* c = static_cast<C*>(object);
    if (to == typeid(C)) return c;
    void* found = nullptr;
    ((found = found ? found : to == typeid(Bases) ? static_cast<void*>(static_cast<Bases*>(c)) : nullptr), ...);
    return found;
  }
  template <class T>
  static T& self(const Object& o) {
    auto* box = dynamic_cast<const BoxedBase*>(&o);
    void* p = box ? box->as(typeid(T)) : nullptr;
    if (!p) throw ScriptError("Invalid Cast: " + o.toString());
    return *static_cast<T*>(p);
  }
  ClassInfo& info_;
};

// Objects of registered classes report their ClassInfo through this mixin:
//   class Foo : public rt::Registered<Foo, Base> { public: static const char* const CLASS_NAME; ... };
template <class Self, class Base = Object>
class Registered : public Base {
public:
  using Base::Base;
  const ClassInfo* classInfo() const override {
    static const ClassInfo* info = nullptr;
    if (!info) info = Registry::instance().find(Self::CLASS_NAME);
    return info;
  }
};

#define RT_CONCAT_INNER(a, b) a##b
#define RT_CONCAT(a, b) RT_CONCAT_INNER(a, b)
// Runs a registration block at static-initialisation time: RT_REGISTER { rt::ClassBuilder<Foo>("a.Foo")...; }
#define RT_REGISTER                                                            \
  static void RT_CONCAT(rtRegisterFn_, __LINE__)();                            \
  static const bool RT_CONCAT(rtRegistered_, __LINE__) =                       \
      (RT_CONCAT(rtRegisterFn_, __LINE__)(), true);                            \
  static void RT_CONCAT(rtRegisterFn_, __LINE__)()

}  // namespace rt
