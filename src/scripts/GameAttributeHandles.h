#pragma once
// The handles of the game attributes: one per attribute that the game data declares, of its declared kind, written
// by databuild into scripts/GameAttributeIds.h ("Scrap Bank" is ga::ScrapBank, a Number). The functions of
// scripts/GameAttributes.h take the kinds they fit, so that a misspelt or undeclared name, or a flag read as a
// number, does not build. Names the game builds at run time come from a Pattern that the data declares too.
#include <string_view>

namespace scripts::ga {

enum class Kind { Number, Text, Flag, List, Map };

// The tag of a handle made from the declarations (the generated header, ga::indexed, ga::named and ga::declaredAs
// make them, nothing else).
struct Declared {
  explicit Declared() = default;
};
inline constexpr Declared declared{};

// A game attribute's name; the kinds below say what it holds.
class Attribute {
public:
  constexpr Attribute(Declared, std::string_view name) : name_(name) {}
  constexpr std::string_view name() const { return name_; }
  friend constexpr bool operator==(const Attribute& a, const Attribute& b) { return a.name_ == b.name_; }

private:
  std::string_view name_;
};

// A handle of one kind: each kind its own type, so that a call says what it reads or writes.
template <Kind K>
struct Handle : Attribute {
  using Attribute::Attribute;
  static constexpr Kind kind = K;
};
using Number = Handle<Kind::Number>;
using Text = Handle<Kind::Text>;
using Flag = Handle<Kind::Flag>;
using List = Handle<Kind::List>;
using Map = Handle<Kind::Map>;

// Names of one form that the game builds at run time ("Jump Point List " and a route's number), all of kind H.
template <class H>
struct Pattern {
  constexpr Pattern(Declared, std::string_view before, std::string_view after) : before(before), after(after) {}
  std::string_view before, after;
};

// A declared name and its kind.
struct Declaration {
  std::string_view name;
  Kind kind;
};

}  // namespace scripts::ga
