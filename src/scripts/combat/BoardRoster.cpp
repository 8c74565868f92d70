/*
 * Turns the roster text into a list of steps for each board and keeps the result for the loaded
 * game data. The reader takes the text row by row, tracks the open board and hands single cells to
 * the cell parser, which returns a small expression tree. Steps are stored in the order they are
 * read. A fault rises as a DataError and gains context on the way: the cell, then board and row,
 * then line, then file. Parsing stops at the first fault, so a roster is either complete or not
 * made at all.
 */
#include "scripts/combat/BoardRoster.h"

#include <cctype>
#include <cmath>
#include <map>
#include <memory>
#include <optional>

#include "orlinth/Data.h"
#include "orlinth/io/Xml.h"
#include "orlinth/models/actor/ActorType.h"
#include "platform/Assets.h"

namespace scripts {

namespace {

using Kind = RosterCell::Kind;

// What a column holds.
enum class Column { Type, Shield, Number };

// The position in this table is the board's index in boards_ and seen_. A heading has to match a
// name exactly, case included.
const char* const kBoardNames[BoardRoster::BoardCount] = {"level 1", "level 2", "level 3",  "level 4", "level 5",
                                                          "level 6", "level 7", "level 8+", "boss",    "final_boss"};
// Compared with the header row after it is lower-cased and rejoined with " | ", so these texts
// must stay in lower case with that exact spacing.
const char* const kLaneHeader = "lane | first type | second type | shield | count";
const char* const kRollHeader = "roll | drawn as | attribute | roll 1 | roll 2 | roll 3";

std::string trim(std::string_view s) {
  // Keeps the half-open range from a to b; a text of nothing but spaces ends with a == b and gives
  // an empty string. The casts are needed because isspace is undefined for negative char values.
  size_t a = 0, b = s.size();
  while (a < b && std::isspace(static_cast<unsigned char>(s[a]))) ++a;
  while (b > a && std::isspace(static_cast<unsigned char>(s[b - 1]))) --b;
  return std::string(s.substr(a, b - a));
}

std::vector<std::string> splitCells(std::string_view line) {
  std::vector<std::string> cells;
  size_t start = 0;
  // Runs one past the last character so that the end of the line closes the last cell. "A | 5 |"
  // therefore gives three cells, the last one empty, and an empty line gives one empty cell.
  for (size_t i = 0; i <= line.size(); ++i)
    if (i == line.size() || line[i] == '|') {
      cells.push_back(trim(line.substr(start, i - start)));
      start = i + 1;
    }
  return cells;
}

std::string joinCells(const std::vector<std::string>& cells) {
  std::string out;
  for (size_t i = 0; i < cells.size(); ++i) out += (i ? " | " : "") + cells[i];
  return out;
}

// Reads one cell: a recursive descent over its tokens, checking each constant against its column.
class CellParser {
 public:
  // The text, the names and the test are kept by reference, so they must outlive the parser. It is
  // used within a single expression for that reason. Splitting happens here, so an unexpected
  // character throws from the constructor.
  CellParser(std::string_view text, Column column, const std::map<std::string, int>& names,
             const std::function<bool(int)>& isActorType)
      : text_(text), column_(column), names_(names), isActorType_(isActorType) {
    tokenize();
  }

  RosterCell parse() {
    if (tokens_.empty()) fail("is empty");
    RosterCell cell = expr();
    // The whole cell has to be used up: "5 6" parses 5 and is then refused because of the 6.
    if (at_ < tokens_.size()) fail("has \"" + tokens_[at_] + "\" where it should end");
    return cell;
  }

 private:
  std::string_view text_;
  Column column_;
  const std::map<std::string, int>& names_;
  const std::function<bool(int)>& isActorType_;
  std::vector<std::string> tokens_;
  size_t at_ = 0;

  [[noreturn]] void fail(const std::string& what) const {
    throw orlinth::DataError("the cell \"" + std::string(text_) + "\" " + what);
  }

  // Splits into words of letters, digits, "_" and ".", the sign "<=", and single punctuation
  // marks. "S <= 3: 5; else 7" gives eight tokens. The minus is a token of its own, so "1-3"
  // becomes three tokens and a negative number cannot be written.
  void tokenize() {
    for (size_t i = 0; i < text_.size();) {
      const char c = text_[i];
      if (std::isspace(static_cast<unsigned char>(c))) {
        ++i;
      } else if (std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.') {
        size_t j = i;
        while (j < text_.size() &&
               (std::isalnum(static_cast<unsigned char>(text_[j])) || text_[j] == '_' || text_[j] == '.'))
          ++j;
        tokens_.emplace_back(text_.substr(i, j - i));
        i = j;
      } else if (c == '<' && i + 1 < text_.size() && text_[i + 1] == '=') {
        tokens_.emplace_back("<=");
        i += 2;
      } else if (std::string_view("(),:;-").find(c) != std::string_view::npos) {
        tokens_.emplace_back(1, c);
        ++i;
      } else {
        fail(std::string("has an unexpected character '") + c + "'");
      }
    }
  }

  // False past the last token, so callers need no check of their own.
  bool peek(const char* t) const { return at_ < tokens_.size() && tokens_[at_] == t; }
  void expect(const char* t) {
    if (!peek(t))
      fail(std::string("lacks \"") + t + "\"" +
           (at_ < tokens_.size() ? " before \"" + tokens_[at_] + "\"" : " at its end"));
    ++at_;
  }
  std::optional<double> number(const std::string& t) const {
    // The first character must be a digit, because stod would also accept "inf", "nan" or a sign.
    // A word such as "inf" can then still be looked up as a name.
    if (t.empty() || !(std::isdigit(static_cast<unsigned char>(t[0])))) return std::nullopt;
    size_t used = 0;
    double v = 0;
    try {
      v = std::stod(t, &used);
    } catch (const std::exception&) {
      return std::nullopt;
    }
    // Refuses a number with something left behind it, such as "12abc".
    if (used != t.size() || !std::isfinite(v)) return std::nullopt;
    return v;
  }
  double takeNumber() {
    if (at_ >= tokens_.size()) fail("lacks a number at its end");
    auto v = number(tokens_[at_]);
    if (!v) fail("has \"" + tokens_[at_] + "\" where a number belongs");
    ++at_;
    return *v;
  }

  // expr := "S" "<=" n ":" alt ";" "else" expr | alt
  RosterCell expr() {
    // A lone S opens a condition; anything else is a plain value or a choice of two.
    if (!peek("S")) return alt();
    ++at_;
    expect("<=");
    // The limit is the cell's value, operand 0 applies up to and including it, and operand 1
    // applies above it. The else part may be another condition: "S <= 3: 5; else S <= 6: 7; else
    // 9" becomes Sub 3 with 5 and a nested Sub 6 with 7 and 9.
    RosterCell cell{Kind::Sub, takeNumber(), {}};
    expect(":");
    cell.operands.push_back(alt());
    expect(";");
    expect("else");
    cell.operands.push_back(expr());
    return cell;
  }
  // alt := primary ["or" primary]
  RosterCell alt() {
    RosterCell first = primary();
    // Takes one "or" at most. In "a or b or c" the second "or" is left over and refused by the
    // caller; a longer choice needs brackets, as in "(a or b) or c".
    if (!peek("or")) return first;
    ++at_;
    RosterCell cell{Kind::Coin, 0, {std::move(first)}};
    cell.operands.push_back(primary());
    return cell;
  }
  // primary := "(" expr ")" | "one" "of" primary "," primary "," primary "," primary | "random" "1" "-" "3" | constant
  RosterCell primary() {
    if (at_ >= tokens_.size()) fail("lacks a value at its end");
    if (peek("(")) {
      ++at_;
      // Brackets start again at the top rule, so a condition or an "or" can stand wherever a
      // single value can.
      RosterCell inner = expr();
      expect(")");
      return inner;
    }
    if (peek("one")) {
      ++at_;
      expect("of");
      RosterCell cell{Kind::OneOf, 0, {}};
      // Exactly four values separated by commas; a fifth is left over and refused by the caller.
      for (int i = 0; i < 4; ++i) {
        if (i) expect(",");
        cell.operands.push_back(primary());
      }
      return cell;
    }
    if (peek("random")) {
      ++at_;
      if (column_ != Column::Number) fail("draws a number in a column of " + columnName());
      // The bounds are fixed by the cell kind and not stored, so any others are refused instead of
      // being ignored.
      if (takeNumber() != 1) fail("draws other than random 1-3");
      expect("-");
      if (takeNumber() != 3) fail("draws other than random 1-3");
      return {Kind::Random13, 0, {}};
    }
    // The position moves on before the check. The reference stays good because the token list no
    // longer changes after construction.
    return constant(tokens_[at_++]);
  }
  std::string columnName() const {
    return column_ == Column::Type ? "actor types" : column_ == Column::Shield ? "true or false" : "numbers";
  }
  RosterCell constant(const std::string& t) {
    const std::optional<double> n = number(t);
    switch (column_) {
      case Column::Number:
        if (!n) fail("has \"" + t + "\" where a number belongs");
        return {Kind::Number, *n, {}};
      // Only the words true and false are accepted, not 1 and 0, although the result is stored as
      // 1.0 or 0.0.
      case Column::Shield:
        if (t != "true" && t != "false") fail("has \"" + t + "\" where true or false belongs");
        return {Kind::Boolean, t == "true" ? 1.0 : 0.0, {}};
      case Column::Type: break;
    }
    int id = 0;
    if (n) {
      // The upper bound keeps the cast to int in range, and a fraction such as 12.5 is refused,
      // not rounded.
      if (*n != std::trunc(*n) || *n < 0 || *n > 1e9) fail("has \"" + t + "\" where an actor type id belongs");
      id = static_cast<int>(*n);
    } else if (auto it = names_.find(t); it != names_.end()) {
      id = it->second;
    } else {
      fail("names \"" + t + "\", which is neither an actor type id nor a name of [names]");
    }
    // Applies to ids written as numbers and to ids found by name alike.
    if (!isActorType_(id)) fail("names actor type " + std::to_string(id) + ", which the game data does not have");
    return {Kind::Type, static_cast<double>(id), {}};
  }
};

// Reads the roster line by line; every fault is reported with its line.
class RosterReader {
 public:
  // Holds a reference to the test, so the caller's function must live until read() returns.
  RosterReader(const std::function<bool(int)>& isActorType) : isActorType_(isActorType) {}

  std::array<std::vector<RosterStep>, BoardRoster::BoardCount> read(std::string_view text) {
    size_t start = 0;
    // The last pass sets start to size + 1, which ends the loop. A text that ends in a newline
    // yields one more empty row, which is skipped.
    while (start <= text.size()) {
      size_t end = text.find('\n', start);
      if (end == std::string_view::npos) end = text.size();
      // Counted before blank and comment rows are skipped, so that the numbers in the messages
      // match the text.
      ++line_;
      const std::string row = trim(text.substr(start, end - start));
      start = end + 1;
      // "#" marks a comment only at the start of a row; inside a cell it is an unexpected
      // character.
      if (row.empty() || row[0] == '#') continue;
      try {
        take(row);
      } catch (const orlinth::DataError& e) {
        throw orlinth::DataError("line " + std::to_string(line_) + ": " + e.what());
      }
    }
    // No heading follows the last board to close it, so it is closed here. This and the test for
    // missing boards run outside the try, so their messages carry no line number.
    endBoard();
    for (int b = 0; b < BoardRoster::BoardCount; ++b)
      if (!seen_[b]) throw orlinth::DataError(std::string("the board [") + kBoardNames[b] + "] is missing");
    return boards_;
  }

 private:
  enum class Section { None, Names, Lanes, Rolls };
  const std::function<bool(int)>& isActorType_;
  std::array<std::vector<RosterStep>, BoardRoster::BoardCount> boards_;
  std::array<bool, BoardRoster::BoardCount> seen_{};
  std::map<std::string, int> names_;
  int line_ = 0;
  // -1 while no board is open, as before the first heading and within [names]; where() may only be
  // called with a board open.
  int board_ = -1;
  bool awaitingHeader_ = false;
  Section section_ = Section::None;
  // Within a board: the lanes seen so far, the lane counts, the rolls drawn, whether its counts are written.
  int lanes_ = 0;
  std::vector<RosterCell> laneCounts_;
  int rolls_ = 0;
  bool counted_ = false;

  std::string where() const { return std::string("[") + kBoardNames[board_] + "]"; }

  RosterCell cell(const std::string& text, Column column, const std::string& what) {
    try {
      // Uses the names read so far, so a name has to be defined above the first cell that uses it.
      return CellParser(text, column, names_, isActorType_).parse();
    } catch (const orlinth::DataError& e) {
      throw orlinth::DataError(where() + " " + what + ": " + e.what());
    }
  }

  void take(const std::string& row) {
    // Headings are tested first, so that one can end any section, whatever state the reader is in.
    if (row.front() == '[') return heading(row);
    if (section_ == Section::None) throw orlinth::DataError("\"" + row + "\" stands before the first heading");
    if (section_ == Section::Names) return name(row);
    std::vector<std::string> cells = splitCells(row);
    if (awaitingHeader_) {
      // Rebuilt from the trimmed cells, so extra spaces around the bars and capital letters in the
      // header make no difference.
      const std::string header = joinCells(cells);
      std::string lower;
      for (char c : header) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      if (lower == kLaneHeader)
        section_ = Section::Lanes;
      else if (lower == kRollHeader)
        section_ = Section::Rolls;
      else
        throw orlinth::DataError(where() + " opens with the columns \"" + header + "\"; they must read \"" +
                                 kLaneHeader + "\" or \"" + kRollHeader + "\"");
      awaitingHeader_ = false;
      return;
    }
    // The counts close a board: the fourth lane sets this in a lane table, the "counts" row in a
    // roll table.
    if (counted_) throw orlinth::DataError(where() + " has a row after its counts");
    if (section_ == Section::Lanes)
      laneRow(cells);
    else
      rollRow(cells);
  }

  void heading(const std::string& row) {
    // Also refuses a lone "[", so the row has at least two characters below and size() - 2 cannot
    // wrap round.
    if (row.back() != ']') throw orlinth::DataError("the heading \"" + row + "\" lacks its closing bracket");
    // The previous board is checked before its state is reset, and also when [names] follows it.
    endBoard();
    const std::string title = trim(std::string_view(row).substr(1, row.size() - 2));
    if (title == "names") {
      section_ = Section::Names;
      return;
    }
    for (int b = 0; b < BoardRoster::BoardCount; ++b)
      if (title == kBoardNames[b]) {
        if (seen_[b]) throw orlinth::DataError("the board [" + title + "] is given twice");
        seen_[b] = true;
        board_ = b;
        // Only a placeholder: the header row, which has to come next, decides between lanes and
        // rolls.
        section_ = Section::Lanes;
        awaitingHeader_ = true;
        lanes_ = rolls_ = 0;
        // The previous lane board may have moved this list away; clearing it gives a known empty
        // state again.
        laneCounts_.clear();
        counted_ = false;
        return;
      }
    throw orlinth::DataError("[" + title +
                             "] is not a board: the boards are [level 1] to [level 7], [level 8+], "
                             "[boss] and [final_boss]");
  }

  // Closes the board being read: it must have its columns and its counts.
  void endBoard() {
    // Nothing is open before the first heading or after [names], so there is nothing to check.
    if (board_ < 0) return;
    if (awaitingHeader_) throw orlinth::DataError(where() + " has no columns");
    // Names the first missing lane: after two lanes 'A' + 2 gives "C". It comes before the counts
    // test, which would also fail but say less.
    if (section_ == Section::Lanes && lanes_ < 4)
      throw orlinth::DataError(where() + " lacks lane " + std::string(1, static_cast<char>('A' + lanes_)));
    if (!counted_) throw orlinth::DataError(where() + " has no counts row");
    board_ = -1;
  }

  void name(const std::string& row) {
    const size_t eq = row.find('=');
    // Splits at the first "=".
    if (eq == std::string::npos) throw orlinth::DataError("[names] has \"" + row + "\"; a name reads Name = id");
    const std::string key = trim(std::string_view(row).substr(0, eq));
    const std::string id = trim(std::string_view(row).substr(eq + 1));
    // A leading digit is refused so that a name cannot be mistaken for an id. The permitted
    // characters are ones the cell parser keeps together as a single word.
    if (key.empty() || std::isdigit(static_cast<unsigned char>(key[0])) ||
        key.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_") != std::string::npos)
      throw orlinth::DataError("[names] has \"" + key + "\", which is not a name");
    // The empty table means that an id must be a number here, not another name. That temporary map
    // lives until the end of this statement, long enough for parse().
    const RosterCell c = CellParser(id, Column::Type, {}, isActorType_).parse();
    // An expression such as "5 or 6" parses without a fault but is a choice, not one id.
    if (c.kind != Kind::Type) throw orlinth::DataError("[names] gives " + key + " no actor type id");
    // A name given again replaces the earlier id for the cells that follow.
    names_[key] = static_cast<int>(c.value);
  }

  void checkWidth(const std::vector<std::string>& cells, size_t width, const std::string& what) {
    if (cells.size() != width)
      throw orlinth::DataError(where() + " " + what + " has " + std::to_string(cells.size()) +
                               " cells; the row takes " + std::to_string(width));
  }

  void laneRow(const std::vector<std::string>& cells) {
    // splitCells returns at least one cell, so this is valid before the width is checked.
    const std::string lane = cells[0];
    if (lanes_ >= 4) throw orlinth::DataError(where() + " has a row \"" + lane + "\" after lane D");
    // Lanes must come in order from A to D, since lanes_ is both the number seen and the index of
    // the next.
    const std::string expected(1, static_cast<char>('A' + lanes_));
    if (lane != expected)
      throw orlinth::DataError(where() + " has lane \"" + lane + "\" where lane " + expected + " belongs");
    checkWidth(cells, 5, "lane " + lane);
    const char* columns[] = {"first type", "second type", "shield"};
    for (int s = 0; s < 3; ++s) {
      // "-" writes no step, so the roster leaves that attribute alone.
      if (cells[1 + s] == "-") continue;
      // The cast relies on the slots being numbered in the order of the columns: first type,
      // second type, shield.
      RosterStep step{RosterStep::Kind::Write, lanes_, static_cast<RosterStep::Slot>(s), {}};
      step.cells.push_back(
          cell(cells[1 + s], s < 2 ? Column::Type : Column::Shield, "lane " + lane + ", " + columns[s]));
      boards_[board_].push_back(std::move(step));
    }
    laneCounts_.push_back(cell(cells[4], Column::Number, "lane " + lane + ", count"));
    // The four counts become one step, added after the writes of all lanes.
    if (++lanes_ == 4) {
      boards_[board_].push_back({RosterStep::Kind::Counts, 0, RosterStep::Slot::First, std::move(laneCounts_)});
      counted_ = true;
    }
  }

  void rollRow(const std::vector<std::string>& cells) {
    const std::string& label = cells[0];
    // The counts row holds all four lanes at once, with its label in the first cell, and ends the
    // board.
    if (label == "counts") {
      checkWidth(cells, 5, "counts row");
      RosterStep step{RosterStep::Kind::Counts, 0, RosterStep::Slot::First, {}};
      for (int l = 0; l < 4; ++l)
        step.cells.push_back(cell(cells[1 + l], Column::Number, std::string("count of lane ") + char('A' + l)));
      boards_[board_].push_back(std::move(step));
      counted_ = true;
      return;
    }
    // Checked before cells[2] is read for the messages and the target.
    checkWidth(cells, 6, "row \"" + label + "\"");
    const std::string what = "row " + label + " " + cells[2];
    RosterStep step{};
    if (!target(cells[2], step))
      throw orlinth::DataError(where() + " " + what + ": \"" + cells[2] + "\" is not a lane attribute");
    // The attribute decides what the value cells may hold: true or false for a shield, actor types
    // otherwise.
    const Column column = step.slot == RosterStep::Slot::Shield ? Column::Shield : Column::Type;
    if (label == "-") {
      // A fixed write, such as "- | | _EnemiesA | 12 | |": only the roll 1 cell is filled, but the
      // other bars must still be there to make six cells.
      if (!cells[1].empty() || !cells[4].empty() || !cells[5].empty())
        throw orlinth::DataError(where() + " " + what + ": a row without a roll takes only the roll 1 cell");
      step.kind = RosterStep::Kind::Write;
      step.cells.push_back(cell(cells[3], column, what));
      boards_[board_].push_back(std::move(step));
      return;
    }
    const bool draws = !cells[1].empty();
    // A filled "drawn as" cell starts the next roll, while an empty one reuses the latest. After
    // R1, a row that draws must be labelled R2 and one that does not must be R1 again, so an older
    // roll cannot be used once a new one is drawn.
    const int number = draws ? rolls_ + 1 : rolls_;
    if (number == 0 || label != "R" + std::to_string(number))
      throw orlinth::DataError(where() + " " + what + ": the roll \"" + label + "\" is not " +
                               (number == 0 ? "drawn yet" : "R" + std::to_string(number)));
    if (draws) {
      // The roll's own step goes in ahead of the writes that depend on it.
      boards_[board_].push_back(
          {RosterStep::Kind::Roll, 0, RosterStep::Slot::First, {cell(cells[1], Column::Number, what + ", drawn as")}});
      rolls_ = number;
    }
    step.kind = RosterStep::Kind::ByRoll;
    // Cells 0 to 2 hold the values for rolls 1 to 3.
    for (int r = 0; r < 3; ++r)
      step.cells.push_back(cell(cells[3 + r], column, what + ", roll " + std::to_string(r + 1)));
    boards_[board_].push_back(std::move(step));
  }

  // _EnemiesX, _EnemiesX2 and _EnemieXShield of lanes A to D.
  static bool target(const std::string& name, RosterStep& step) {
    // "_EnemiesB2" gives lane 1 and the second slot. If nothing matches, the step is left
    // untouched.
    for (int l = 0; l < 4; ++l) {
      const std::string lane(1, static_cast<char>('A' + l));
      const std::pair<std::string, RosterStep::Slot> names[] = {
          {"_Enemies" + lane, RosterStep::Slot::First},
          {"_Enemies" + lane + "2", RosterStep::Slot::Second},
          {"_Enemie" + lane + "Shield", RosterStep::Slot::Shield}};
      for (const auto& [n, slot] : names)
        if (name == n) {
          step.lane = l;
          step.slot = slot;
          return true;
        }
    }
    return false;
  }
};

struct Loaded {
  // Weak, so that the cached roster does not keep the game data alive.
  std::weak_ptr<orlinth::Data> data;
  std::unique_ptr<BoardRoster> roster;
};

Loaded& loaded() {
  // Built at the first call and shared by current() and forget().
  static Loaded l;
  return l;
}

}  // namespace

BoardRoster BoardRoster::parse(std::string_view text, const std::string& file,
                               const std::function<bool(int)>& isActorType) {
  BoardRoster roster;
  try {
    roster.boards_ = RosterReader(isActorType).read(text);
  } catch (const orlinth::DataError& e) {
    // Adds the file name, the last piece of context, to the reader's message.
    throw orlinth::DataError(file, e.what());
  }
  return roster;
}

const BoardRoster& BoardRoster::current() {
  Loaded& l = loaded();
  const std::shared_ptr<orlinth::Data>& data = orlinth::Data::instance;
  // Reloads when there is no roster yet or when the game data it was checked against has gone or
  // been replaced. The expired() test matters when the current data is null: lock() would give
  // null too, and the two would compare equal.
  if (!l.roster || l.data.expired() || l.data.lock() != data) {
    const std::optional<std::string> text = platform::Assets::getText(FILE);
    if (!text) throw orlinth::DataError(FILE, "could not be read");
    const auto isActorType = [&data](int id) {
      // Without game data no id passes, so the first actor type in the text is refused.
      return data && std::dynamic_pointer_cast<orlinth::ActorType>(data->getResource(id)) != nullptr;
    };
    // Assigned only once parsing has succeeded; after a fault the cache is unchanged and the
    // exception goes to the caller.
    l.roster = std::make_unique<BoardRoster>(parse(*text, FILE, isActorType));
    l.data = data;
  }
  // The reference lasts until the next reload or forget(), so callers should not keep it across
  // either.
  return *l.roster;
}

// Drops the roster and its link to the data, so the next current() reads the text again.
void BoardRoster::forget() { loaded() = Loaded{}; }

}  // namespace scripts
