/*
 * Reads and writes the game attributes by handle, passing every access through get and setValue to
 * the engine's store, keyed by the attribute's name. The typed functions add the rules for unset,
 * mistyped and non-finite values on top of these two. Names built at run time are first looked up
 * in the declarations, and the views returned for them must outlive their handles.
 */
#include "scripts/GameAttributes.h"

#include <cmath>
#include <set>
#include <unordered_map>

#include "orlinth/Engine.h"
#include "orlinth/behavior/Script.h"
#include "runtime/Trace.h"

namespace scripts::ga {

using orlinth::Script;

namespace {

std::string nameOf(const Attribute& a) { return std::string(a.name()); }

const char* kindName(Kind k) {
  switch (k) {
    case Kind::Number: return "a number";
    case Kind::Text: return "a text";
    case Kind::Flag: return "a flag";
    case Kind::List: return "a list";
    case Kind::Map: return "a map";
  }
  return "?";
}

}  // namespace

std::shared_ptr<const rt::Map> all() {
  const orlinth::Engine* e = Script::engine();
  return e ? e->gameAttributes() : nullptr;
}

rt::Value get(const Attribute& a) { return Script::getGameAttribute(nameOf(a)); }
void setValue(const Attribute& a, const rt::Value& value) { Script::setGameAttribute(nameOf(a), value); }
void clear(const Attribute& a) { setValue(a, rt::Value()); }

bool isNumber(const Number& a) { return get(a).isNumber(); }

double finite(double value) { return std::isfinite(value) ? value : 0.0; }

double asNumber(const Attribute& a) {
  const rt::Value v = get(a);
  if (v.isNull()) return 0;
  return finite(Script::asNumber(v));
}

double number(const Number& a) { return asNumber(a); }

void setNumber(const Number& a, double value) { setValue(a, rt::Value(finite(value))); }

// An int plus a whole amount stays an int. The sum is taken in 64 bits, so 2147483647 + 1 does not
// wrap but is stored as the float 2147483648. The 1e9 limit also turns infinities away before the
// cast, and NaN fails the trunc comparison.
void add(const Number& a, double amount) {
  const rt::Value v = get(a);
  if (v.isInt() && amount == std::trunc(amount) && std::fabs(amount) < 1e9) {
    const int64_t sum = static_cast<int64_t>(v.intValue()) + static_cast<int64_t>(amount);
    setValue(a, rt::Value(sum));
    return;
  }
  // Unlike number(), a held text counts as 0 here: "12" plus 3 gives 3.
  setNumber(a, (v.isNumber() ? finite(v.toFloat()) : 0.0) + amount);
}

// Numbers are never true here, so an attribute holding the int 1 reads as false.
bool isTrue(const Flag& a) {
  const rt::Value v = get(a);
  return v.isBool() ? v.boolValue() : v.isText() && v.text() == "true";
}

std::string asText(const Attribute& a) {
  const rt::Value v = get(a);
  return v.isNull() ? std::string() : v.toString();
}

std::string text(const Text& a) { return asText(a); }

// No conversion is made: an attribute holding the number 5 does not equal "5".
bool textIs(const Text& a, std::string_view s) {
  const rt::Value v = get(a);
  return v.isText() && v.text() == s;
}

void set(const Text& a, std::string_view value) { setValue(a, rt::Value(value)); }
void set(const List& a, rt::ListPtr value) { setValue(a, rt::Value(std::move(value))); }
void set(const Map& a, rt::MapPtr value) { setValue(a, rt::Value(std::move(value))); }

// The result is a view, so it must not point into the local name: it refers to the declaration's
// text or to a node of the set, which stays in place as the set grows.
std::string_view builtName(std::string_view before, std::string_view part, std::string_view after, Kind kind) {
  static const std::unordered_map<std::string_view, Kind> known = [] {
    std::unordered_map<std::string_view, Kind> m;
    for (const Declaration& d : declarations) m.emplace(d.name, d.kind);
    return m;
  }();
  static std::set<std::string, std::less<>> undeclared;  // what a faulty built name refers to, kept for its handles
  std::string name;
  name.reserve(before.size() + part.size() + after.size());
  name.append(before).append(part).append(after);
  if (auto it = known.find(name); it != known.end()) {
    if (it->second == kind) return it->first;
  }
  // A name found here was reported before, so it returns without a second trace.
  if (auto it = undeclared.find(name); it != undeclared.end()) return *it;
  if (auto it = known.find(name); it != known.end())
    rt::trace("game attribute \"" + name + "\" is declared " + kindName(it->second) + ", used as " + kindName(kind));
  else
    rt::trace("game attribute \"" + name + "\" is declared nowhere");
  return *undeclared.insert(std::move(name)).first;
}

double stepTime() { return number(Time); }
// The result is not rounded: a step of 0.0125 s with times = 1 gives 12.5.
double stepMs(double times) { return finite(stepTime() * times * 1000.0); }

}  // namespace scripts::ga
