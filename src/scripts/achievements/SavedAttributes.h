#pragma once
// The saved game attributes that the progress reset restores: each key's type and reset value, the three default
// tables and the reset itself. (A loaded save is checked against the game data's declarations, by the engine.)
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/Value.h"

namespace scripts::saved {

enum class Type { Number, Text, Boolean, List, Map };

struct Key {
  std::string_view name;
  Type type;
  rt::Value reset;  // null for the three tables, which take copies of the defaults below
};

// The 92 keys, grouped as they are kept: run flags, settings, ships, statistics, tables, run, economy, ship.
std::span<const Key> keys();
const Key* find(std::string_view name);

// The default tables: "Last MIA lists" (12 rows), "Last MIA map" (12 entries), "Gamblers Names" (8 rows).
rt::ListPtr defaultMIAList();
rt::MapPtr defaultMIAMap();
rt::ListPtr defaultGamblers();

// Writes every key's reset value; the three tables receive fresh copies of these.
void resetAll(const rt::List& gamblers, const rt::List& miaList, const rt::Map& miaMap);

// The value has the key's type (a number is an int or a float).
bool hasType(const rt::Value& v, Type t);

}  // namespace scripts::saved
