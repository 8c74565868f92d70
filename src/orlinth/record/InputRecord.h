#pragma once
// InputRecord: a played run as its random seed, the save slots it started from, the inputs that reached the game
// with the logic step they arrived before, and the hash of the game attributes at checks along the way. It owns
// these lists and reads and writes them as a versioned text file, one entry a line:
//
//   fardrift-input-record 1
//   seed 7
//   save <slot name> <file bytes in hex, - for none>
// An input of step N reached the game after N logic steps (before step N + 1); a check of step N was taken at the
// end of step N.
//
//   <step> key-down <key code> <char code> <location> <mods: c s a or ->      (key-up likewise)
//   <step> move <x> <y>                 game pixels
//   <step> press <button> <x> <y>       (release likewise; buttons 1 left, 2 middle, 3 right)
//   <step> wheel <steps> <x> <y>
//   <step> focus-in | focus-out
//   <step> set <b|n|t> <value> <attribute name>   a game attribute an automated player set outside the inputs
//                                                  (a bool, number or one-word text; the name is the line's rest)
//   <step> check <scene id> <hash, 16 hex digits>
//   end <step>
//
// Steps never go back. Lines starting with # are comments.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "runtime/Value.h"

namespace orlinth {

// A record file that cannot be read or written; the text names the file and, for a bad entry, its line.
class InputRecordError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

struct InputRecord {
  static constexpr int VERSION = 1;
  static constexpr const char* MAGIC = "fardrift-input-record";

  struct Input {
    enum class Kind { KeyDown, KeyUp, Move, Press, Release, Wheel, FocusIn, FocusOut, Set };
    long step = 0;
    Kind kind = Kind::Move;
    int code = 0;      // key code, mouse button or wheel steps
    int charCode = 0;  // the character a key types (0 none)
    int location = 0;
    bool ctrl = false, shift = false, alt = false;
    double x = 0, y = 0;  // game pixels
    std::string name, value;  // Set: the attribute, and its value as "b:true", "n:3" or "t:word"
    bool operator==(const Input&) const = default;
  };
  // The game attributes' hash at a logic step, a fixed time after a scene was entered.
  struct Check {
    long step = 0;
    int scene = 0;
    uint64_t hash = 0;
    bool operator==(const Check&) const = default;
  };
  struct Save {
    std::string slot;
    std::string bytes;
  };

  uint64_t seed = 0;
  std::vector<Save> saves;
  std::vector<Input> inputs;
  std::vector<Check> checks;
  long end = -1;  // the step the recording stopped at; -1 when it did not stop cleanly

  // Reads a record file; throws InputRecordError naming the file and the line of the first bad entry.
  static InputRecord read(const std::string& path);
  // Writes the whole record; throws InputRecordError when the file cannot be written.
  void write(const std::string& path) const;

  // The lines of the format, one entry each (no newline).
  static std::string header();
  static std::string seedLine(uint64_t seed);
  static std::string saveLine(const Save& save);
  static std::string inputLine(const Input& input);
  static std::string checkLine(const Check& check);
  static std::string endLine(long step);

  // The last step the record reaches: its end, or its last input or check.
  long lastStep() const;
  // The step of the last input that reached the game before the check of that step (-1 when there is none).
  long lastInputBefore(long step) const;
};

// A hash of game attributes, names and values in name order: two runs that agree on every attribute agree on it.
uint64_t attributeHash(const rt::Map* attributes);

}  // namespace orlinth
