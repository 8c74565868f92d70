/*
 * Implements the dynamically typed script value: conversions, operators and field access all
 * switch on kind_. Text, lists, maps, functions and objects share one type-erased pointer, which
 * is cast back only after the kind has been checked. Conversions and reads fall back to a default
 * on a kind they cannot handle, while call and set throw ScriptError. Map pairs an ordered entry
 * array with an index of positions, and set and remove must keep the two in step.
 */
#include "runtime/Value.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

#include "runtime/Registry.h"
#include "runtime/ScriptError.h"

namespace rt {

namespace {
// text() returns a reference, so other kinds need an empty string that outlives the call.
const std::string& emptyText() {
  static const std::string empty;
  return empty;
}

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// Keeps the low 32 bits as a signed number: 2147483648 becomes -2147483648. Going through unsigned
// types avoids signed overflow.
int32_t wrap(int64_t v) { return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(v))); }
}  // namespace

const char* kindName(Kind k) {
  switch (k) {
    case Kind::Null: return "null";
    case Kind::Bool: return "Bool";
    case Kind::Int: return "Int";
    case Kind::Float: return "Float";
    case Kind::Text: return "String";
    case Kind::List: return "Array";
    case Kind::Map: return "Map";
    case Kind::Object: return "Object";
    case Kind::Function: return "Function";
  }
  return "?";
}

Value::Value(const char* s) : Value(std::string_view(s ? s : "")) {}
Value::Value(std::string_view s) : kind_(Kind::Text), i_(0), ptr_(std::make_shared<const std::string>(s)) {}
Value::Value(const std::string& s) : kind_(Kind::Text), i_(0), ptr_(std::make_shared<const std::string>(s)) {}
Value::Value(std::string&& s)
    : kind_(Kind::Text), i_(0), ptr_(std::make_shared<const std::string>(std::move(s))) {}
// A null pointer gives a Null value here and in the next three constructors, so the other kinds
// can dereference their pointer without a check.
Value::Value(ListPtr l) noexcept : kind_(l ? Kind::List : Kind::Null), i_(0), ptr_(std::move(l)) {}
Value::Value(MapPtr m) noexcept : kind_(m ? Kind::Map : Kind::Null), i_(0), ptr_(std::move(m)) {}
Value::Value(FunctionPtr f) noexcept : kind_(f ? Kind::Function : Kind::Null), i_(0), ptr_(std::move(f)) {}
// The generation is noted now so that isStale can later tell whether the object has moved on to
// another one.
Value::Value(ObjectPtr o) noexcept : kind_(o ? Kind::Object : Kind::Null), gen_(o ? o->generation() : 0) {
  ptr_ = std::move(o);
}

Value Value::list(std::initializer_list<Value> items) { return Value(std::make_shared<List>(items)); }
Value Value::map() { return Value(std::make_shared<Map>()); }

const std::string& Value::text() const noexcept {
  return kind_ == Kind::Text ? *static_cast<const std::string*>(ptr_.get()) : emptyText();
}
ListPtr Value::asList() const noexcept {
  return kind_ == Kind::List ? std::const_pointer_cast<List>(std::static_pointer_cast<const List>(ptr_)) : nullptr;
}
MapPtr Value::asMap() const noexcept {
  return kind_ == Kind::Map ? std::const_pointer_cast<Map>(std::static_pointer_cast<const Map>(ptr_)) : nullptr;
}
FunctionPtr Value::asFunction() const noexcept {
  return kind_ == Kind::Function
             ? std::const_pointer_cast<Function>(std::static_pointer_cast<const Function>(ptr_))
             : nullptr;
}
ObjectPtr Value::asObject() const noexcept {
  return kind_ == Kind::Object ? std::const_pointer_cast<Object>(std::static_pointer_cast<const Object>(ptr_))
                               : nullptr;
}
// The value still owns the object, so reading its generation is valid even when stale. The
// asObject, get and set methods do not consult this.
bool Value::isStale() const noexcept {
  if (kind_ != Kind::Object) return false;
  return static_cast<const Object*>(ptr_.get())->generation() != gen_;
}

bool Value::toBool() const noexcept {
  switch (kind_) {
    case Kind::Null: return false;
    case Kind::Bool: return b_;
    case Kind::Int: return i_ != 0;
    case Kind::Float: return f_ != 0 && !std::isnan(f_);
    // Only the exact text "true" converts to true; "1" and "TRUE" give false. Lists and maps are
    // true even when empty.
    case Kind::Text: return text() == "true";
    default: return true;
  }
}

int32_t Value::toInt() const noexcept {
  switch (kind_) {
    case Kind::Bool: return b_ ? 1 : 0;
    case Kind::Int: return i_;
    case Kind::Float:
      if (!std::isfinite(f_)) return 0;
      // The remainder by 2^32 brings any finite number within int64_t range before the cast, which
      // would otherwise be undefined for huge values. 4294967297.0 gives 1, 3000000000.0 gives
      // -1294967296 and -1.5 gives -1.
      return wrap(static_cast<int64_t>(std::trunc(std::fmod(f_, 4294967296.0))));
    case Kind::Text: return parseLeadingInt(text()).value_or(0);
    default: return 0;
  }
}

double Value::toFloat() const noexcept {
  switch (kind_) {
    case Kind::Bool: return b_ ? 1 : 0;
    case Kind::Int: return i_;
    case Kind::Float: return f_;
    // Text without a leading number gives NaN here, but 0 in toInt.
    case Kind::Text: return parseLeadingFloat(text());
    default: return 0;
  }
}

std::string formatNumber(double d) {
  if (std::isnan(d)) return "NaN";
  if (std::isinf(d)) return d > 0 ? "Infinity" : "-Infinity";
  // Also catches negative zero, which printf would write as "-0".
  if (d == 0) return "0";
  char buf[40];
  // Fifteen significant digits hide binary rounding noise: 0.1 + 0.2 prints as 0.3. Whole numbers
  // print without a decimal point.
  std::snprintf(buf, sizeof buf, "%.15g", d);
  return buf;
}

std::string Value::toString() const {
  switch (kind_) {
    case Kind::Null: return "null";
    case Kind::Bool: return b_ ? "true" : "false";
    case Kind::Int: return std::to_string(i_);
    case Kind::Float: return formatNumber(f_);
    case Kind::Text: return text();
    case Kind::List: {
      std::string out = "[";
      auto l = asList();
      for (size_t i = 0; i < l->items.size(); ++i) {
        if (i) out += ",";
        out += l->items[i].toString();
      }
      return out + "]";
    }
    case Kind::Map: {
      std::string out = "{";
      bool first = true;
      for (auto& [k, v] : asMap()->entries()) {
        if (!first) out += ", ";
        first = false;
        out += k.toString() + " => " + v.toString();
      }
      return out + "}";
    }
    case Kind::Object: return asObject()->toString();
    case Kind::Function: return "<function>";
  }
  return "";
}

Value Value::call(Args args) const {
  if (kind_ != Kind::Function) throw ScriptError(isNull() ? "Null Function Pointer" : "Value is not a function");
  return asFunction()->call(args);
}

// A name that a list or text does not have reads as null instead of throwing. On a map, even
// "length" is an ordinary key lookup. The length of text counts bytes, not characters.
Value Value::get(std::string_view name) const {
  switch (kind_) {
    case Kind::Map: return asMap()->get(Value(name));
    case Kind::List:
      if (name == "length") return Value(static_cast<int>(asList()->size()));
      return Value();
    case Kind::Text:
      if (name == "length") return Value(static_cast<int>(text().size()));
      return Value();
    case Kind::Object: return asObject()->getField(Name(name));
    default: return Value();
  }
}

// Const because only the shared map or object changes, not this handle; other values holding the
// same pointer see the change.
void Value::set(std::string_view name, const Value& v) const {
  switch (kind_) {
    case Kind::Map: asMap()->set(Value(name), v); return;
    case Kind::Object: asObject()->setField(Name(name), v); return;
    case Kind::Null: throw ScriptError("Null Object Reference");
    default: throw ScriptError(std::string("Cannot set field ") + std::string(name) + " on " + kindName(kind_));
  }
}

Value Value::at(const Value& key) const {
  if (kind_ == Kind::List) {
    if (!key.isNumber()) return Value();
    // A fractional index is truncated, so 1.9 reads item 1. Negative and too large indexes give
    // null.
    int i = key.toInt();
    auto l = asList();
    return i >= 0 && static_cast<size_t>(i) < l->size() ? l->items[i] : Value();
  }
  if (kind_ == Kind::Map) return asMap()->get(key);
  return Value();
}

// Strict comparison with no conversion: Int 1 and Float 1.0 differ, and so do two equal texts held
// in separate strings, since pointers are compared. NaN is not identical to itself.
bool identical(const Value& a, const Value& b) noexcept {
  if (a.kind_ != b.kind_) return false;
  switch (a.kind_) {
    case Kind::Null: return true;
    case Kind::Bool: return a.b_ == b.b_;
    case Kind::Int: return a.i_ == b.i_;
    case Kind::Float: return a.f_ == b.f_;
    default: return a.ptr_ == b.ptr_;
  }
}

// Looser than identical: numbers compare across Int and Float, and text compares by content, with
// the pointer test as a shortcut. Other kinds fall back to identity, so two lists with equal items
// are unequal.
bool operator==(const Value& a, const Value& b) noexcept {
  if (a.isNumber() && b.isNumber()) {
    if (a.isInt() && b.isInt()) return a.i_ == b.i_;
    return a.toFloat() == b.toFloat();
  }
  if (a.kind_ != b.kind_) return false;
  if (a.kind_ == Kind::Text) return a.ptr_ == b.ptr_ || a.text() == b.text();
  return identical(a, b);
}

bool operator<(const Value& a, const Value& b) noexcept {
  if (a.isNumber() && b.isNumber()) {
    if (a.isInt() && b.isInt()) return a.i_ < b.i_;
    return a.toFloat() < b.toFloat();
  }
  if (a.isText() && b.isText()) return a.text() < b.text();
  // Other pairs have no order: neither a < b nor b < a holds, and nothing is thrown.
  return false;
}

Value operator+(const Value& a, const Value& b) {
  // Text on either side turns the sum into concatenation: "a" + 1 gives "a1".
  if (a.isText() || b.isText()) return Value(a.toString() + b.toString());
  // Added in 64 bits and then wrapped, so 2147483647 + 1 gives -2147483648 without signed
  // overflow.
  if (a.isInt() && b.isInt()) return Value(wrap(int64_t(a.i_) + b.i_));
  return Value(a.toFloat() + b.toFloat());
}
Value operator-(const Value& a, const Value& b) {
  if (a.isInt() && b.isInt()) return Value(wrap(int64_t(a.i_) - b.i_));
  return Value(a.toFloat() - b.toFloat());
}
Value operator*(const Value& a, const Value& b) {
  if (a.isInt() && b.isInt()) return Value(wrap(int64_t(a.i_) * b.i_));
  return Value(a.toFloat() * b.toFloat());
}
// Divides as floating point even for two Ints: 7 / 2 gives 3.5, and 1 / 0 gives infinity.
Value operator/(const Value& a, const Value& b) { return Value(a.toFloat() / b.toFloat()); }
Value operator%(const Value& a, const Value& b) {
  if (a.isInt() && b.isInt()) {
    // An integer remainder by zero is undefined in C++, so the floating-point answer is given
    // instead.
    if (b.i_ == 0) return Value(std::numeric_limits<double>::quiet_NaN());
    // The smallest int32_t % -1 overflows in C++; the remainder by -1 is 0 for every integer.
    if (b.i_ == -1) return Value(0);
    return Value(a.i_ % b.i_);
  }
  return Value(std::fmod(a.toFloat(), b.toFloat()));
}
Value Value::operator-() const {
  // Widened before negating, because -2147483648 has no positive counterpart in 32 bits; it wraps
  // back to itself.
  if (isInt()) return Value(wrap(-int64_t(i_)));
  return Value(-toFloat());
}

size_t Value::hash() const noexcept {
  switch (kind_) {
    case Kind::Null: return 0x9e3779b9;
    case Kind::Bool: return b_ ? 1231 : 1237;
    // Hashed as a double so that Int 1 and Float 1.0, which compare equal, also hash alike.
    // Changing one of the two cases alone would break lookups that mix them.
    case Kind::Int: return std::hash<double>()(static_cast<double>(i_));
    case Kind::Float: return std::hash<double>()(f_);
    case Kind::Text: return std::hash<std::string>()(text());
    default: return std::hash<const void*>()(ptr_.get());
  }
}

// Reads blanks, a sign, then decimal or 0x digits, and ignores what follows: "12px" gives 12 and "
// -0x1F" gives -31. Without a digit, as in "abc" or "0x", there is no result.
std::optional<int32_t> parseLeadingInt(std::string_view s) noexcept {
  size_t i = 0;
  while (i < s.size() && isSpace(s[i])) ++i;
  bool neg = false;
  if (i < s.size() && (s[i] == '-' || s[i] == '+')) neg = s[i++] == '-';
  int64_t v = 0;
  size_t start;
  if (i + 1 < s.size() && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X')) {
    i += 2;
    start = i;
    for (; i < s.size(); ++i) {
      char c = s[i];
      int d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
      if (d < 0) break;
      // Masking at each step keeps v within 32 bits, so text of any length cannot overflow it:
      // "4294967297" gives 1.
      v = (v * 16 + d) & 0xffffffffLL;
    }
  } else {
    start = i;
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) v = (v * 10 + (s[i] - '0')) & 0xffffffffLL;
  }
  if (i == start) return std::nullopt;
  return wrap(neg ? -v : v);
}

// Scans the number by hand to decide where it ends, so strtod never sees forms it would accept
// itself, such as "inf" or hexadecimal: "0x10" gives 0.
double parseLeadingFloat(std::string_view s) noexcept {
  size_t i = 0;
  while (i < s.size() && isSpace(s[i])) ++i;
  size_t begin = i;
  if (i < s.size() && (s[i] == '-' || s[i] == '+')) ++i;
  size_t digits = 0;
  while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, ++digits;
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, ++digits;
  }
  if (digits == 0) return std::numeric_limits<double>::quiet_NaN();
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    size_t j = i + 1;
    if (j < s.size() && (s[j] == '-' || s[j] == '+')) ++j;
    size_t expStart = j;
    while (j < s.size() && s[j] >= '0' && s[j] <= '9') ++j;
    // The exponent is taken only if a digit follows, so "2em" reads as 2.
    if (j > expStart) i = j;
  }
  // strtod needs a terminated string, which a string_view does not promise.
  std::string text(s.substr(begin, i - begin));
  return std::strtod(text.c_str(), nullptr);
}

// An identical item wins over one that is merely equal: in [1.0, 1], looking for Int 1 gives index
// 1, not 0. The second pass runs only when the first finds nothing.
int List::indexOf(const Value& v) const noexcept {
  for (size_t i = 0; i < items.size(); ++i)
    if (identical(items[i], v)) return static_cast<int>(i);
  for (size_t i = 0; i < items.size(); ++i)
    if (items[i] == v) return static_cast<int>(i);
  return -1;
}

// Removes one item at most, the one indexOf picks; further duplicates stay.
bool List::remove(const Value& v) {
  int i = indexOf(v);
  if (i < 0) return false;
  items.erase(items.begin() + i);
  return true;
}

// A missing key and a stored null both read as null; find tells them apart.
Value Map::get(const Value& key) const {
  auto it = index_.find(key);
  return it == index_.end() ? Value() : entries_[it->second].second;
}
// The pointer leads into entries_, so use it before the next set or remove, which may move the
// entries.
Value* Map::find(const Value& key) {
  auto it = index_.find(key);
  return it == index_.end() ? nullptr : &entries_[it->second].second;
}
const Value* Map::find(const Value& key) const {
  auto it = index_.find(key);
  return it == index_.end() ? nullptr : &entries_[it->second].second;
}
void Map::set(const Value& key, Value v) {
  auto it = index_.find(key);
  if (it != index_.end()) {
    // Overwriting keeps the entry's place in the order and its first key.
    entries_[it->second].second = std::move(v);
    return;
  }
  // The size before the append is the position the new entry will get.
  index_.emplace(key, entries_.size());
  entries_.emplace_back(key, std::move(v));
}
bool Map::remove(const Value& key) {
  auto it = index_.find(key);
  if (it == index_.end()) return false;
  size_t pos = it->second;
  index_.erase(it);
  entries_.erase(entries_.begin() + pos);
  // Erasing shifts the later entries down by one, so their positions must follow: after removing
  // the first of three, 1 and 2 become 0 and 1. Each removal therefore walks the whole index.
  for (auto& [k, i] : index_)
    if (i > pos) --i;
  return true;
}
// Returns a copy in entry order, so the map can be changed while a caller walks the keys.
std::vector<Value> Map::keys() const {
  std::vector<Value> out;
  out.reserve(entries_.size());
  for (auto& e : entries_) out.push_back(e.first);
  return out;
}

}  // namespace rt
