#pragma once
// The achievement table: the title and description of each of the 51 achievements, in the statistics list's
// order. A title may carry a counter game attribute, shown between its two halves.
#include <span>
#include <string>
#include <string_view>

#include "scripts/GameAttributes.h"

namespace scripts::achievements {

struct TableRow {
  ga::Flag flag;                 // the achievement's flag; its name is the achievement's id
  std::string_view title;        // the whole title, or the part before the counter
  const ga::Number* counter;     // the game attribute shown in the title (null for none)
  bool rewriteCounter;           // the counter is stored back as a number first (unset becomes 0)
  std::string_view titleEnd;     // the part after the counter
  std::string_view description;
};

std::span<const TableRow> table();
// The row of that id (whole text, case-sensitive); null for any other text.
const TableRow* find(std::string_view id);
// The row's title with the counter's current value (rewritten first where the row says so).
std::string titleOf(const TableRow& row);

}  // namespace scripts::achievements
