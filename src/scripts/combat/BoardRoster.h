#pragma once
// BoardRoster: the combat board's difficulty table as read from its data file; it owns, for each board (levels 1
// to 7, 8 and above, the mothership board, the final-boss board), the roster's draws and writes in their order.
#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace scripts {

// A cell of the roster: a constant, or a draw over cells.
struct RosterCell {
  enum class Kind { Number, Boolean, Type, Coin, OneOf, Sub, Random13 };
  Kind kind = Kind::Number;
  double value = 0;                  // the number, the boolean (0 or 1), the actor type id, or Sub's bound n
  std::vector<RosterCell> operands;  // Coin: X, Y; OneOf: W, X, Y, Z; Sub: P, Q
};

// One step of a board.
struct RosterStep {
  enum class Kind {
    Roll,    // draws the next weapon-type roll from cells[0]
    Write,   // writes cells[0] into the lane's slot
    ByRoll,  // writes the cell of the current roll's column (cells[0..2]); a roll outside 1 to 3 writes nothing
    Counts,  // writes the four lanes' counts, cells[0..3], all drawn before the first is written
  };
  enum class Slot { First, Second, Shield };
  Kind kind = Kind::Write;
  int lane = 0;  // 0 to 3: lanes A to D
  Slot slot = Slot::First;
  std::vector<RosterCell> cells;
};

class BoardRoster {
 public:
  static constexpr const char* FILE = "assets/data/combat/roster.txt";
  enum Board { Level1, Level2, Level3, Level4, Level5, Level6, Level7, Level8Up, Boss, FinalBoss, BoardCount };

  // Reads a roster. Bad data throws orlinth::DataError naming `file`, the line and what is wrong; `isActorType`
  // tells whether an id is an actor type of the game data.
  static BoardRoster parse(std::string_view text, const std::string& file, const std::function<bool(int)>& isActorType);
  // The roster of the loaded game data: FILE, read on the first use after each data load.
  static const BoardRoster& current();
  // Forgets the roster read by current().
  static void forget();

  const std::vector<RosterStep>& steps(Board b) const { return boards_[b]; }

 private:
  std::array<std::vector<RosterStep>, BoardCount> boards_;
};

}  // namespace scripts
