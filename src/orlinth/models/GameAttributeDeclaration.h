#pragma once
// GameAttributeDeclaration: one game attribute as game.xml declares it (its name, kind, initial value, whether a save
// keeps it, and the bounds a saved value must keep), and the check of a loaded value against it.
//
// In game.xml an attribute is an element of <attributes> named by its kind (number, text, bool, list, map) with
// `name` and `value`, and `saved="false"` keeps it out of saves; `unset="true"` starts the game without it (no
// `value`: it reads as unset until the game writes it, and a save may hold it unset). What a saved value may be:
//   number: `min`, `max`, and `whole="true"` for a count;
//   text:   `length`, its most characters (UTF-8 code points), and `oneOf="a|b|c"`, the values it can take;
//   list:   `length`, its most items, `itemLength`, the most characters of a text item, and `oneOf` for every item;
//   map:    `length`, its most entries, and `itemLength` for its keys and its text values.
// A yes/no field (`saved`, `unset`, `whole`, a bool's `value`) is "true" or "false"; a count (`length`,
// `itemLength`) is a whole number of 0 to 2^53.
#include <cstddef>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include <pugixml.hpp>

#include "runtime/Value.h"

namespace orlinth {

class GameAttributeDeclaration {
public:
  enum class Kind { Number, Text, Boolean, List, Map };

  // Beyond 2^53 a number no longer counts in whole steps: no value the game makes is that large.
  static constexpr double MAX_MAGNITUDE = 9007199254740992.0;

  std::string name;
  Kind kind = Kind::Number;
  rt::Value initial;
  bool saved = true;
  bool startsUnset = false;
  std::optional<double> min, max;
  bool whole = false;
  std::optional<std::size_t> length;      // most characters of a text, items of a list, entries of a map
  std::optional<std::size_t> itemLength;  // most characters of a list's or a map's text
  std::vector<std::string> oneOf;         // the values a text (a list's every item) can take; empty: any

  // The declaration an <attributes> child makes; nullopt for an element of no known kind. Throws DataError naming
  // the attribute for a field it lacks or cannot read (a yes/no field that is neither, a count that is none) and
  // for a declaration that contradicts itself: a bound of another kind's, min above max, bounds that hold no
  // number of the game's (no whole one for whole="true"), or an initial value (a list's items, a map's entries)
  // that its own bounds refuse.
  static std::optional<GameAttributeDeclaration> read(const pugi::xml_node& e);

  // Why `v` cannot be this attribute's value ("is NaN", "holds a text where a number is expected"...); empty when it
  // can. The initial value always can: read() refuses a declaration whose bounds refuse it.
  std::string fault(const rt::Value& v) const;
  // The initial value (null for one that starts unset); a list or map is a fresh copy, so that changing it in place
  // leaves the declaration alone.
  rt::Value initialCopy() const;

  static const char* kindName(Kind k);
  // The characters of a UTF-8 text, as the name entry counts them: a byte that starts no whole code point counts
  // as one.
  static std::size_t characters(const std::string& s);

private:
  // Everything but the kind and the name; throws DataError without the attribute's name, which read() adds.
  void readFields(const pugi::xml_node& e);
  // What makes the declaration refuse itself, naming which of its attributes ("min 100 is above max 0"); empty
  // when nothing does.
  std::string contradiction() const;
  // The fault of a text value or of a list's text item; the openings name which.
  std::string textFault(const std::string& s, const char* ofLength, const char* value) const;
};

// Every declared game attribute, in declaration order, found by name in one probe.
class GameAttributeDeclarations {
public:
  GameAttributeDeclarations() = default;
  // The declarations of game.xml's <attributes> children, in document order; a later element of the same name
  // and kind replaces an earlier one. Elements of no known kind are skipped. Throws DataError for a declaration
  // that read() refuses and for a name declared of two kinds.
  static GameAttributeDeclarations read(const std::vector<pugi::xml_node>& elements);

  // Adds `d`, or puts it in the place of the earlier declaration of its name; throws DataError naming the
  // attribute and both kinds when that one is of another kind.
  void add(GameAttributeDeclaration d);
  // The declaration of that name, or null.
  const GameAttributeDeclaration* find(const std::string& name) const;
  const std::vector<GameAttributeDeclaration>& all() const { return list_; }
  bool empty() const { return list_.empty(); }
  // name -> initial value, for every declaration but those that start unset; lists and maps are copies, so the
  // game changing them in place leaves the declarations as the data wrote them.
  rt::MapPtr initialValues() const;

private:
  std::vector<GameAttributeDeclaration> list_;
  std::unordered_map<std::string, std::size_t> index_;
};

}  // namespace orlinth
