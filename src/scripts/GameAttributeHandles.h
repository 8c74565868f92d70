#pragma once
// The handles of the game attributes: one per attribute that the game data declares, of its declared kind, written
// by databuild into scripts/GameAttributeIds.h ("Scrap Bank" is ga::ScrapBank, a Number). The functions of
// scripts/GameAttributes.h take the kinds they fit, so that a misspelt or undeclared name, or a flag read as a
// number, does not build. Names the game builds at run time come from a Pattern that the data declares too.
//
// Every handle written in the code is checked against the declarations as the program builds: its constructor
// takes the declaration's place in their table and its name, and one that is not so declared, of the handle's
// kind, is no constant expression. Only ga::indexed and ga::named make handles at run time (and check them there).
#include <cstddef>
#include <string_view>

namespace scripts::ga {

enum class Kind { Number, Text, Flag, List, Map };

// A declared name and its kind.
struct Declaration {
  std::string_view name;
  Kind kind;
};

// The table of the declarations, in the order of the data: GameAttributeIds.h defines it (as `all`) before its
// handles. A template, so that the constructors below, which read it, are compiled where the handles are made.
template <class Reader>
struct DeclarationTable;

template <class H>
struct Pattern;
template <class H>
H indexed(const Pattern<H>& p, std::string_view part);
template <class H>
H named(std::string_view name);

// A game attribute's name; the kinds below say what it holds.
class Attribute {
public:
  constexpr std::string_view name() const { return name_; }
  friend constexpr bool operator==(const Attribute& a, const Attribute& b) { return a.name_ == b.name_; }

protected:
  constexpr explicit Attribute(std::string_view name) : name_(name) {}

private:
  std::string_view name_;
};

// A handle of one kind: each kind its own type, so that a call says what it reads or writes.
template <Kind K>
class Handle : public Attribute {
public:
  static constexpr Kind kind = K;

  // The handle of the declaration at `index`, which must be `name`, of this kind.
  consteval Handle(std::size_t index, std::string_view name) : Attribute(checked(index, name)) {}

private:
  struct Built {};
  constexpr Handle(Built, std::string_view name) : Attribute(name) {}
  template <class H>
  friend H indexed(const Pattern<H>& p, std::string_view part);
  template <class H>
  friend H named(std::string_view name);

  static consteval std::string_view checked(std::size_t index, std::string_view name) {
    const Declaration& d = DeclarationTable<Handle>::all[index];  // past the table's end is no constant either
    if (d.name != name || d.kind != K) throw "not the game attribute declared there, or not of this kind";
    return name;
  }
};
using Number = Handle<Kind::Number>;
using Text = Handle<Kind::Text>;
using Flag = Handle<Kind::Flag>;
using List = Handle<Kind::List>;
using Map = Handle<Kind::Map>;

// Names of one form that the game builds at run time ("Jump Point List " and a route's number), all of kind H: some
// declared attribute of that kind must have the form.
template <class H>
struct Pattern {
  consteval Pattern(std::string_view before, std::string_view after) : before(before), after(after) {
    for (const Declaration& d : DeclarationTable<Pattern>::all)
      if (d.kind == H::kind && d.name.size() > before.size() + after.size() && d.name.starts_with(before) &&
          d.name.ends_with(after))
        return;
    throw "no game attribute of this kind is declared of this form";
  }
  std::string_view before, after;
};

}  // namespace scripts::ga
