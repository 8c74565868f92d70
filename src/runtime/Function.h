#pragma once
// Conversions between C++ types and Value, and function values made from C++ callables.
#include <memory>
#include <string>
#include <tuple>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include "runtime/Object.h"
#include "runtime/Value.h"

namespace rt {

// ---- conversions between C++ types and Value, used by the registration templates ----

template <class T>
struct Conv;

template <>
struct Conv<Value> {
  static Value from(const Value& v) { return v; }
  static Value to(const Value& v) { return v; }
};
template <>
struct Conv<bool> {
  static bool from(const Value& v) { return v.toBool(); }
  static Value to(bool b) { return Value(b); }
};
template <>
struct Conv<int> {
  static int from(const Value& v) { return v.toInt(); }
  static Value to(int i) { return Value(i); }
};
template <>
struct Conv<double> {
  static double from(const Value& v) { return v.isNull() ? 0.0 : v.toFloat(); }
  static Value to(double d) { return Value(d); }
};
template <>
struct Conv<float> {
  static float from(const Value& v) { return static_cast<float>(Conv<double>::from(v)); }
  static Value to(float d) { return Value(static_cast<double>(d)); }
};
template <>
struct Conv<std::string> {
  static std::string from(const Value& v) { return v.isNull() ? std::string() : v.toString(); }
  static Value to(const std::string& s) { return Value(s); }
};
template <>
struct Conv<ListPtr> {
  static ListPtr from(const Value& v) { return v.asList(); }
  static Value to(const ListPtr& p) { return p ? Value(p) : Value(); }
};
template <>
struct Conv<MapPtr> {
  static MapPtr from(const Value& v) { return v.asMap(); }
  static Value to(const MapPtr& p) { return p ? Value(p) : Value(); }
};
template <>
struct Conv<FunctionPtr> {
  static FunctionPtr from(const Value& v) { return v.asFunction(); }
  static Value to(const FunctionPtr& p) { return p ? Value(p) : Value(); }
};
template <class T>
  requires std::derived_from<T, Object>
struct Conv<std::shared_ptr<T>> {
  static std::shared_ptr<T> from(const Value& v) { return v.as<T>(); }
  static Value to(const std::shared_ptr<T>& p) { return p ? Value(std::static_pointer_cast<Object>(p)) : Value(); }
};

// The base of every box (below): it tells the class registry what it holds, so that a boxed object whose class
// was given by-name members (BoxedClassBuilder, Registry.h) answers to them like any registered object.
class BoxedBase : public Object {
public:
  const ClassInfo* classInfo() const override;
  // The boxed object seen as `type`: its own class, or a base that its class's registration names; else null.
  void* as(const std::type_info& type) const;
  // Keeps the boxed object alive, for pointers handed out by `as`.
  virtual std::shared_ptr<const void> holder() const = 0;

protected:
  virtual const std::type_info& staticType() const = 0;
  virtual void* staticPointer() const = 0;
  // The class of the object itself (a TileLayer boxed as a display object) and its address as that class.
  virtual const std::type_info& dynamicType() const = 0;
  virtual void* mostDerived() const = 0;
};

// A shared object of a class that is not an Object (a bitmap, a layer, a transition), carried in a Value. Each
// conversion to a Value makes a new box; the boxed object keeps its identity through `value`.
template <class T>
class Boxed final : public BoxedBase {
public:
  explicit Boxed(std::shared_ptr<T> v) : value(std::move(v)) {}
  std::shared_ptr<T> value;
  std::shared_ptr<const void> holder() const override { return value; }

protected:
  using Plain = std::remove_cv_t<T>;
  const std::type_info& staticType() const override { return typeid(Plain); }
  void* staticPointer() const override { return const_cast<Plain*>(value.get()); }
  const std::type_info& dynamicType() const override {
    if constexpr (std::is_polymorphic_v<Plain>) {
      if (value) return typeid(*value);
    }
    return typeid(Plain);
  }
  void* mostDerived() const override {
    if constexpr (std::is_polymorphic_v<Plain>)
      return const_cast<void*>(dynamic_cast<const void*>(value.get()));
    else
      return staticPointer();
  }
};
template <class T>
  requires(!std::derived_from<T, Object>)
struct Conv<std::shared_ptr<T>> {
  // A box of exactly T, or of a class registered with T among its bases (a Layer taken as a RegularLayer).
  static std::shared_ptr<T> from(const Value& v) {
    if (auto box = v.as<Boxed<T>>()) return box->value;
    if (auto any = v.as<BoxedBase>())
      if (void* p = any->as(typeid(std::remove_cv_t<T>))) return std::shared_ptr<T>(any->holder(), static_cast<T*>(p));
    return nullptr;
  }
  static Value to(const std::shared_ptr<T>& p) { return p ? Value(std::make_shared<Boxed<T>>(p)) : Value(); }
};

template <class T>
using Bare = std::remove_cvref_t<T>;

// ---- function values from C++ callables ----

namespace detail {
template <class F>
struct CallableTraits : CallableTraits<decltype(&F::operator())> {};
template <class C, class R, class... A>
struct CallableTraits<R (C::*)(A...) const> {
  using Result = R;
  static constexpr size_t arity = sizeof...(A);
  using ArgTuple = std::tuple<Bare<A>...>;
};
template <class C, class R, class... A>
struct CallableTraits<R (C::*)(A...)> : CallableTraits<R (C::*)(A...) const> {};

inline const Value& argAt(Args args, size_t i) {
  static const Value null;
  return i < args.size() ? args[i] : null;
}

template <class R, class Invoke, class Tuple, size_t... I>
Value invokeConverted(Invoke&& inv, Args args, std::index_sequence<I...>) {
  if constexpr (std::is_void_v<R>) {
    inv(Conv<std::tuple_element_t<I, Tuple>>::from(argAt(args, I))...);
    return Value();
  } else {
    return Conv<Bare<R>>::to(inv(Conv<std::tuple_element_t<I, Tuple>>::from(argAt(args, I))...));
  }
}

template <class F>
class FunctionImpl final : public Function {
public:
  explicit FunctionImpl(F f) : f_(std::move(f)) {}
  Value call(Args args) override {
    if constexpr (std::is_invocable_v<F&, Args>) {
      using R = std::invoke_result_t<F&, Args>;
      if constexpr (std::is_void_v<R>) {
        f_(args);
        return Value();
      } else {
        return Value(f_(args));
      }
    } else {
      using T = CallableTraits<F>;
      return invokeConverted<typename T::Result, F&, typename T::ArgTuple>(f_, args,
                                                                         std::make_index_sequence<T::arity>());
    }
  }

private:
  F f_;
};
}  // namespace detail

// Wraps a callable as a function value. It takes either the raw argument span, or typed parameters converted from
// the arguments (missing arguments arrive as null).
template <class F>
FunctionPtr fn(F f) {
  return std::make_shared<detail::FunctionImpl<F>>(std::move(f));
}

}  // namespace rt
