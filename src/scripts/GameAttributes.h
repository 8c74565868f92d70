#pragma once
// The game attributes as the scripts use them: by their handles (scripts/GameAttributeIds.h, written from the
// declarations of the game data), each call taking the kinds it fits. Numbers read and add with the missing-value
// rules and are written never NaN; flags are true only for the boolean true; a name the game builds at run time
// comes from a declared pattern by ga::indexed. The step time is ga::Time.
//
//   ga::add(ga::ScrapBank, 10);                           // a Number
//   if (ga::isTrue(ga::TUTORIAL)) ...                     // a Flag
//   ga::set(ga::WeapomType, "null");                      // a Text
//   ga::get(ga::indexed(ga::JumpPointList, std::to_string(route))).asList();
#include <concepts>
#include <cstddef>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "runtime/Value.h"
#include "scripts/GameAttributeIds.h"

namespace scripts::ga {

// Every game attribute that has been set, name to value, for code that saves them all; null when no game runs.
std::shared_ptr<const rt::Map> all();
// The value as it is (null when unset), of any kind.
rt::Value get(const Attribute& a);
// Writes the value as it is: for code that copies values whose kind it does not know (a kept run, a reset).
void setValue(const Attribute& a, const rt::Value& value);
// Writes null (the attribute reads as unset).
void clear(const Attribute& a);
// Copies the value of one attribute to another of the same kind.
template <class H>
void copy(const H& to, const std::type_identity_t<H>& from) {
  setValue(to, get(from));
}

// True when the attribute holds a number (an int or a float).
bool isNumber(const Number& a);
// The attribute as a number: numbers as they are, texts by their leading number; unset, not a number, NaN and
// infinities give 0.
double number(const Number& a);
// A number for a game attribute: NaN and infinities become 0, so a save never holds them.
double finite(double value);
void setNumber(const Number& a, double value);
// Writes the number as it is (an int stays an int); setNumber is the one that keeps NaN out.
template <class N>
  requires(std::is_arithmetic_v<N> && !std::is_same_v<N, bool>)
void set(const Number& a, N value) {
  setValue(a, rt::Value(value));
}
// Adds to a numeric attribute (an unset or non-number attribute counts as 0).
void add(const Number& a, double amount);

// True only for the boolean true (or the text "true"); unset counts as false.
bool isTrue(const Flag& a);
template <class B>
  requires std::same_as<B, bool>
void set(const Flag& a, B value) {
  setValue(a, rt::Value(value));
}

// The attribute's text; unset gives the empty text.
std::string text(const Text& a);
// The attribute is a text equal to s (exact, case-sensitive).
bool textIs(const Text& a, std::string_view s);
void set(const Text& a, std::string_view value);

void set(const List& a, rt::ListPtr value);
void set(const Map& a, rt::MapPtr value);

// Conversions written out where the game reads an attribute as another kind than it holds: the text form of any
// value (unset gives the empty text), and the number rule of ga::number for any value (booleans as 1 or 0).
std::string asText(const Attribute& a);
double asNumber(const Attribute& a);

// The handle of a declared name written as a constant text, checked as the program builds: for tables whose names
// are something else too (the achievement ids are their events' names and Steam ids). A name that nothing declares
// as that kind is no constant expression, and the build stops there.
template <class H>
consteval H declaredAs(std::string_view name) {
  for (std::size_t i = 0; i < std::size(declarations); ++i)
    if (declarations[i].name == name && declarations[i].kind == H::kind) return H(i, name);
  throw "not a game attribute declared of this kind";
}

// The attribute of a name built at run time: the pattern's text with `part` in place of its "{}". A built name
// that nothing declares, or declares as another kind, is reported (once) and still read and written as named.
std::string_view builtName(std::string_view before, std::string_view part, std::string_view after, Kind kind);
template <class H>
H indexed(const Pattern<H>& p, std::string_view part) {
  return H(typename H::Built{}, builtName(p.before, part, p.after, H::kind));
}
// The attribute that a value of the game data names (a behaviour's setting), checked the same way.
template <class H>
H named(std::string_view name) {
  return H(typename H::Built{}, builtName("", name, "", H::kind));
}

// The step time T in seconds (ga::Time), and T in whole milliseconds times a factor.
double stepTime();
double stepMs(double times);

}  // namespace scripts::ga
