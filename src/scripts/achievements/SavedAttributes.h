#pragma once
// The saved game attributes that the progress reset restores: their handles, the three default tables and the
// reset itself. Each resets to its initial value in the game data, but for the top record (the reset's is higher
// than a fresh save's) and the three tables. (A loaded save is checked against the declarations, by the engine.)
#include <span>
#include <string_view>

#include "runtime/Value.h"
#include "scripts/GameAttributes.h"

namespace scripts::saved {

using Type = ga::Kind;

struct Key {
  ga::Attribute attribute;
  Type type;
  template <class H>
  constexpr Key(const H& handle) : attribute(handle), type(H::kind) {}
  constexpr std::string_view name() const { return attribute.name(); }
};

// The 92 keys, grouped as they are kept: run flags, settings, ships, statistics, tables, run, economy, ship.
std::span<const Key> keys();
const Key* find(std::string_view name);
// The value the reset writes to a key: its initial value in the game data (a whole number as an integer), the
// reset's top record for "TOP Pilot" and "TOP Reputation"; null for the three tables, which take copies of the
// defaults below, and without game data.
rt::Value resetOf(const Key& k);

// The default tables: "Last MIA lists" (12 rows), "Last MIA map" (12 entries), "Gamblers Names" (8 rows).
rt::ListPtr defaultMIAList();
rt::MapPtr defaultMIAMap();
rt::ListPtr defaultGamblers();

// Writes every key's reset value; the three tables receive fresh copies of these.
void resetAll(const rt::List& gamblers, const rt::List& miaList, const rt::Map& miaMap);

// The value has the key's type (a number is an int or a float).
bool hasType(const rt::Value& v, Type t);

}  // namespace scripts::saved
