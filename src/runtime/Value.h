#pragma once
// Value: the dynamic value of scripts and game data (null, bool, int, float, text, list, map, object, function).
// Lists, maps, objects and functions are shared by reference; texts are immutable and shared.
#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace rt {

class Object;
class List;
class Map;
class Function;
class Value;

using ObjectPtr = std::shared_ptr<Object>;
using ListPtr = std::shared_ptr<List>;
using MapPtr = std::shared_ptr<Map>;
using FunctionPtr = std::shared_ptr<Function>;
using Args = std::span<const Value>;

enum class Kind : uint8_t { Null, Bool, Int, Float, Text, List, Map, Object, Function };
const char* kindName(Kind k);

class Value {
public:
  Value() noexcept : kind_(Kind::Null), i_(0) {}
  Value(std::nullptr_t) noexcept : Value() {}
  Value(bool b) noexcept : kind_(Kind::Bool), b_(b) {}
  template <std::integral I>
    requires(!std::same_as<I, bool> && !std::same_as<I, char>)
  Value(I i) noexcept {
    if constexpr (sizeof(I) < 4 || (sizeof(I) == 4 && std::is_signed_v<I>)) {
      kind_ = Kind::Int;
      i_ = static_cast<int32_t>(i);
    } else if (static_cast<long double>(i) >= INT32_MIN && static_cast<long double>(i) <= INT32_MAX) {
      kind_ = Kind::Int;
      i_ = static_cast<int32_t>(i);
    } else {
      kind_ = Kind::Float;
      f_ = static_cast<double>(i);
    }
  }
  Value(double f) noexcept : kind_(Kind::Float), f_(f) {}
  Value(float f) noexcept : kind_(Kind::Float), f_(f) {}
  Value(const char* s);
  Value(std::string_view s);
  Value(const std::string& s);
  Value(std::string&& s);
  Value(ListPtr l) noexcept;
  Value(MapPtr m) noexcept;
  Value(FunctionPtr f) noexcept;
  Value(ObjectPtr o) noexcept;
  template <class T>
    requires std::derived_from<T, Object> && (!std::same_as<T, Object>)
  Value(std::shared_ptr<T> o) noexcept : Value(std::static_pointer_cast<Object>(std::move(o))) {}
  // Lists and maps from literals.
  static Value list(std::initializer_list<Value> items = {});
  static Value map();

  Kind kind() const noexcept { return kind_; }
  bool isNull() const noexcept { return kind_ == Kind::Null; }
  bool isBool() const noexcept { return kind_ == Kind::Bool; }
  bool isInt() const noexcept { return kind_ == Kind::Int; }
  bool isFloat() const noexcept { return kind_ == Kind::Float; }
  bool isNumber() const noexcept { return kind_ == Kind::Int || kind_ == Kind::Float; }
  bool isText() const noexcept { return kind_ == Kind::Text; }
  bool isList() const noexcept { return kind_ == Kind::List; }
  bool isMap() const noexcept { return kind_ == Kind::Map; }
  bool isObject() const noexcept { return kind_ == Kind::Object; }
  bool isFunction() const noexcept { return kind_ == Kind::Function; }

  // Conversions. Numbers: text is read by its leading number; null and non-numbers give 0 (NaN for toFloat of
  // text with no number). Bool: false for null, false, 0, NaN and every text but "true"; true for other values.
  bool toBool() const noexcept;
  int32_t toInt() const noexcept;   // floats are truncated toward zero; NaN and infinities give 0
  double toFloat() const noexcept;
  std::string toString() const;     // the text form: whole floats without ".0", up to 15 significant digits

  // Direct access (asserting kind is the caller's job; wrong kinds give empty results).
  bool boolValue() const noexcept { return kind_ == Kind::Bool && b_; }
  int32_t intValue() const noexcept { return kind_ == Kind::Int ? i_ : 0; }
  const std::string& text() const noexcept;  // empty text unless a text
  ListPtr asList() const noexcept;
  MapPtr asMap() const noexcept;
  FunctionPtr asFunction() const noexcept;
  ObjectPtr asObject() const noexcept;
  template <class T>
  std::shared_ptr<T> as() const noexcept {
    return std::dynamic_pointer_cast<T>(asObject());
  }
  // An object reference whose object has been recycled since the reference was taken.
  bool isStale() const noexcept;
  const void* identity() const noexcept { return ptr_.get(); }

  // Calls a function value; anything else throws ScriptError.
  Value call(Args args) const;
  template <class... A>
  Value operator()(A&&... a) const {
    Value argv[] = {Value(std::forward<A>(a))..., Value()};
    return call(Args(argv, sizeof...(A)));
  }

  // Dynamic member access: map entries, list "length", object fields through the class registry.
  Value get(std::string_view name) const;
  void set(std::string_view name, const Value& v) const;
  // List and map indexing; out of range or absent gives null.
  Value at(const Value& key) const;

  // Identity for lists, maps, objects and functions; numbers compare by value (1 == 1.0); texts by content.
  friend bool operator==(const Value& a, const Value& b) noexcept;
  friend bool identical(const Value& a, const Value& b) noexcept;
  // Numbers by value, texts lexicographically, otherwise false.
  friend bool operator<(const Value& a, const Value& b) noexcept;
  friend bool operator>(const Value& a, const Value& b) noexcept { return b < a; }
  friend bool operator<=(const Value& a, const Value& b) noexcept { return !(b < a) && (a.isNumber() || a.isText()); }
  friend bool operator>=(const Value& a, const Value& b) noexcept { return !(a < b) && (a.isNumber() || a.isText()); }

  // Arithmetic of dynamic values: int op int stays int (wrapping), a text on either side of + concatenates.
  friend Value operator+(const Value& a, const Value& b);
  friend Value operator-(const Value& a, const Value& b);
  friend Value operator*(const Value& a, const Value& b);
  friend Value operator/(const Value& a, const Value& b);  // always float
  friend Value operator%(const Value& a, const Value& b);
  Value operator-() const;

  size_t hash() const noexcept;

private:
  Kind kind_;
  union {
    bool b_;
    int32_t i_;
    double f_;
    uint32_t gen_;  // object references: the object's generation when taken
  };
  std::shared_ptr<const void> ptr_;
};

struct ValueHash {
  size_t operator()(const Value& v) const noexcept { return v.hash(); }
};
struct ValueEq {
  bool operator()(const Value& a, const Value& b) const noexcept { return a == b; }
};

// The number-to-text form used everywhere.
std::string formatNumber(double d);

// Data-file readers: an integer by its leading digits ("0x" for hexadecimal), nullopt when there is none.
std::optional<int32_t> parseLeadingInt(std::string_view text) noexcept;
// A decimal by its leading floating-point number, NaN when there is none.
double parseLeadingFloat(std::string_view text) noexcept;
// A flag: true only for the exact text "true".
inline bool parseFlag(std::string_view text) noexcept { return text == "true"; }

// A shared, ordered list of values.
class List {
public:
  List() = default;
  List(std::initializer_list<Value> v) : items(v) {}
  explicit List(std::vector<Value> v) : items(std::move(v)) {}
  std::vector<Value> items;

  size_t size() const noexcept { return items.size(); }
  bool empty() const noexcept { return items.empty(); }
  void push(Value v) { items.push_back(std::move(v)); }
  Value get(size_t i) const { return i < items.size() ? items[i] : Value(); }
  // Identity first, then equality; -1 when absent.
  int indexOf(const Value& v) const noexcept;
  // Removes the first occurrence; true when something was removed.
  bool remove(const Value& v);
};

// A shared map from value keys to values, walked in insertion order.
class Map {
public:
  Map() = default;
  size_t size() const noexcept { return entries_.size(); }
  bool empty() const noexcept { return entries_.empty(); }
  bool has(const Value& key) const { return index_.count(key) != 0; }
  Value get(const Value& key) const;
  Value* find(const Value& key);
  const Value* find(const Value& key) const;
  void set(const Value& key, Value v);
  bool remove(const Value& key);
  void clear() {
    entries_.clear();
    index_.clear();
  }
  const std::vector<std::pair<Value, Value>>& entries() const noexcept { return entries_; }
  std::vector<Value> keys() const;

private:
  std::vector<std::pair<Value, Value>> entries_;
  std::unordered_map<Value, size_t, ValueHash, ValueEq> index_;
};

// A callable value.
class Function {
public:
  virtual ~Function() = default;
  virtual Value call(Args args) = 0;
};

inline ListPtr newList(std::initializer_list<Value> items = {}) { return std::make_shared<List>(items); }
inline MapPtr newMap() { return std::make_shared<Map>(); }

}  // namespace rt
