/*
 * Converts a recorded run to and from its line-based text form and hashes game attributes for the
 * checks in it. The line builders are the writing half and read is the parsing half; each field
 * one of them prints must be accepted by the other, in the same order. read walks the file once,
 * splitting lines into words and letting Reader check each word, and stops with an exception at
 * the first bad entry, so a caller never gets a partial record. Steps tie the separate input and
 * check lists together: write merges them by step, and read refuses a step that goes back.
 */
#include "orlinth/record/InputRecord.h"

#include <algorithm>
#include <cerrno>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <utility>

namespace orlinth {
namespace {

using Kind = InputRecord::Input::Kind;

struct KindName {
  Kind kind;
  const char* name;
};
// Used in both directions: nameOf writes these words and read looks them up. A new kind needs a
// row here and a case in the switches of inputLine and read.
constexpr KindName kKinds[] = {{Kind::KeyDown, "key-down"}, {Kind::KeyUp, "key-up"},   {Kind::Move, "move"},
                               {Kind::Press, "press"},      {Kind::Release, "release"}, {Kind::Wheel, "wheel"},
                               {Kind::FocusIn, "focus-in"}, {Kind::FocusOut, "focus-out"}, {Kind::Set, "set"}};

const char* nameOf(Kind k) {
  for (const auto& e : kKinds)
    if (e.kind == k) return e.name;
  return "?";
}

// Splits on any run of whitespace, so no word is ever empty and an empty field would vanish; that
// is why the format writes "-" for none.
std::vector<std::string> words(const std::string& line) {
  std::vector<std::string> out;
  std::istringstream in(line);
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

// The parser of one file: each failure names the file and the line.
struct Reader {
  // A reference, so the path must outlive the reader; read keeps both within one call.
  const std::string& path;
  int line = 0;

  [[noreturn]] void fail(const std::string& what) const {
    throw InputRecordError(path + ":" + std::to_string(line) + ": " + what);
  }
  // Both bounds are allowed values. The whole word must be a number, so "12a" fails on the
  // leftover letter, and errno is cleared first because strtol sets it on overflow but does not
  // reset it on success.
  long integer(const std::string& w, const char* what, long lo, long hi) const {
    char* end = nullptr;
    errno = 0;
    const long v = std::strtol(w.c_str(), &end, 10);
    if (w.empty() || *end || errno || v < lo || v > hi) fail(std::string("bad ") + what + " \"" + w + "\"");
    return v;
  }
  double number(const std::string& w, const char* what) const {
    char* end = nullptr;
    const double v = std::strtod(w.c_str(), &end);
    // strtod also accepts "nan" and "inf" and returns infinity on overflow; the finite test
    // refuses all of these.
    if (w.empty() || *end || !std::isfinite(v) || std::fabs(v) > 1e7) fail(std::string("bad ") + what + " \"" + w + "\"");
    return v;
  }
  uint64_t unsignedNumber(const std::string& w, int base, const char* what) const {
    char* end = nullptr;
    errno = 0;
    const unsigned long long v = std::strtoull(w.c_str(), &end, base);
    // strtoull takes "-1" and wraps it to the largest value, so a leading minus is refused by
    // hand.
    if (w.empty() || w[0] == '-' || *end || errno) fail(std::string("bad ") + what + " \"" + w + "\"");
    return v;
  }
  // The entry's words: `lead` of them name it (a keyword, or a step and a kind), `fields` follow.
  void count(const std::vector<std::string>& w, size_t lead, size_t fields, const char* entry) const {
    // The lead words must already be known to exist, or the subtraction in the message would wrap
    // around; read checks this before each call.
    if (w.size() != lead + fields)
      fail(std::string(entry) + " takes " + std::to_string(fields) + " fields, this line has " +
           std::to_string(w.size() - lead));
  }
};

std::string hexOf(const std::string& bytes) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  out.reserve(bytes.size() * 2);
  // Read as unsigned, since a negative char would give an index outside the digits. Byte 167
  // becomes "a7": 167 >> 4 is 10 and 167 & 15 is 7.
  for (unsigned char c : bytes) {
    out.push_back(digits[c >> 4]);
    out.push_back(digits[c & 15]);
  }
  return out;
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Four decimals are kept, so a position can change slightly on the way through a file: 1.23456 is
// written as 1.2346.
std::string coordinate(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.4f", v);
  return buf;
}

}  // namespace

std::string InputRecord::header() { return std::string(MAGIC) + " " + std::to_string(VERSION); }
std::string InputRecord::seedLine(uint64_t seed) { return "seed " + std::to_string(seed); }
std::string InputRecord::saveLine(const Save& save) {
  // The slot name must be a single word, because read expects exactly two fields here.
  return "save " + save.slot + " " + (save.bytes.empty() ? "-" : hexOf(save.bytes));
}
std::string InputRecord::endLine(long step) { return "end " + std::to_string(step); }

std::string InputRecord::inputLine(const Input& in) {
  std::string s = std::to_string(in.step) + " " + nameOf(in.kind);
  switch (in.kind) {
    case Kind::KeyDown:
    case Kind::KeyUp: {
      // Ctrl with shift gives "cs". No modifiers give "-", which keeps the field count at four.
      std::string mods = std::string(in.ctrl ? "c" : "") + (in.shift ? "s" : "") + (in.alt ? "a" : "");
      s += " " + std::to_string(in.code) + " " + std::to_string(in.charCode) + " " + std::to_string(in.location) +
           " " + (mods.empty() ? "-" : mods);
      break;
    }
    case Kind::Move: s += " " + coordinate(in.x) + " " + coordinate(in.y); break;
    case Kind::Press:
    case Kind::Release:
    case Kind::Wheel: s += " " + std::to_string(in.code) + " " + coordinate(in.x) + " " + coordinate(in.y); break;
    case Kind::FocusIn:
    case Kind::FocusOut: break;
    // Cuts the stored value at its colon: "n:3" becomes "n 3". The value must therefore hold a
    // type letter and a colon. The name goes last because it may contain spaces.
    case Kind::Set: s += " " + in.value.substr(0, 1) + " " + in.value.substr(2) + " " + in.name; break;
  }
  return s;
}

std::string InputRecord::checkLine(const Check& c) {
  char hash[24];
  // Padded with zeros to 16 digits, the exact length read asks for.
  std::snprintf(hash, sizeof hash, "%016" PRIx64, c.hash);
  return std::to_string(c.step) + " check " + std::to_string(c.scene) + " " + hash;
}

InputRecord InputRecord::read(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) throw InputRecordError(path + ": cannot open the record: " + std::strerror(errno));
  InputRecord r;
  Reader rd{path};
  bool seedSeen = false;
  long lastStep = 0;
  for (std::string text; std::getline(file, text);) {
    ++rd.line;
    // The file is opened in binary mode, so a Windows line ending leaves its carriage return here.
    if (!text.empty() && text.back() == '\r') text.pop_back();
    // The header must be the very first line; not even a comment or blank line may come before it.
    if (rd.line == 1) {
      const auto w = words(text);
      if (w.size() != 2 || w[0] != MAGIC) rd.fail(std::string("not an input record (it starts with \"") + MAGIC + " <version>\")");
      const long v = rd.integer(w[1], "version", 0, 1'000'000);
      if (v != VERSION)
        rd.fail("record version " + std::to_string(v) + ", this program reads version " + std::to_string(VERSION));
      continue;
    }
    // The number parsers work on C strings and would stop at a NUL, taking the text before it as
    // the whole word.
    if (text.find('\0') != std::string::npos) rd.fail("a NUL byte in the line");
    const auto w = words(text);
    if (w.empty() || w[0][0] == '#') continue;
    // Covers a second end line as well; comments and blank lines have already been skipped and may
    // still follow.
    if (r.end >= 0) rd.fail("an entry after the end");
    if (w[0] == "seed") {
      rd.count(w, 1, 1, "seed");
      if (seedSeen) rd.fail("a second seed");
      r.seed = rd.unsignedNumber(w[1], 10, "seed");
      seedSeen = true;
      continue;
    }
    if (w[0] == "save") {
      rd.count(w, 1, 2, "save");
      // Saves describe the state the run started from, so they belong before anything that
      // happened in it.
      if (!r.inputs.empty() || !r.checks.empty()) rd.fail("a save after the first input");
      Save s{w[1], {}};
      const std::string hex = w[2] == "-" ? "" : w[2];
      if (hex.size() % 2) rd.fail("the save's bytes have an odd number of hex digits");
      s.bytes.reserve(hex.size() / 2);
      for (size_t i = 0; i < hex.size(); i += 2) {
        const int hi = hexDigit(hex[i]), lo = hexDigit(hex[i + 1]);
        if (hi < 0 || lo < 0) rd.fail("the save's bytes are not hex digits");
        // The reverse of hexOf: "a7" gives 10 * 16 + 7 = 167.
        s.bytes.push_back(static_cast<char>(hi * 16 + lo));
      }
      r.saves.push_back(std::move(s));
      continue;
    }
    if (w[0] == "end") {
      rd.count(w, 1, 1, "end");
      // The lower bound is the last step read, so a run cannot end before its own entries.
      r.end = rd.integer(w[1], "step", lastStep, 1L << 40);
      continue;
    }
    if (!seedSeen) rd.fail("an entry before the seed");
    if (w.size() < 2) rd.fail("an entry needs a step and a kind");
    const long step = rd.integer(w[0], "step", 0, 1L << 40);
    // Equal steps are allowed, since several inputs can arrive between two logic steps. lastStep,
    // lastInputBefore and the merge in write rely on this order.
    if (step < lastStep) rd.fail("step " + w[0] + " comes after step " + std::to_string(lastStep));
    lastStep = step;
    if (w[1] == "check") {
      rd.count(w, 2, 2, "check");
      if (w[3].size() != 16) rd.fail("a check's hash has 16 hex digits");
      r.checks.push_back(Check{step, static_cast<int>(rd.integer(w[2], "scene id", -1, 1'000'000)),
                               rd.unsignedNumber(w[3], 16, "hash")});
      continue;
    }
    Input in;
    in.step = step;
    const auto kind = std::find_if(std::begin(kKinds), std::end(kKinds), [&](const KindName& k) { return w[1] == k.name; });
    if (kind == std::end(kKinds)) rd.fail("unknown entry \"" + w[1] + "\"");
    in.kind = kind->kind;
    switch (in.kind) {
      case Kind::KeyDown:
      case Kind::KeyUp: {
        rd.count(w, 2, 4, w[1].c_str());
        in.code = static_cast<int>(rd.integer(w[2], "key code", 0, 1L << 31));
        in.charCode = static_cast<int>(rd.integer(w[3], "char code", 0, 0x10FFFF));
        in.location = static_cast<int>(rd.integer(w[4], "key location", 0, 3));
        if (w[5] != "-") {
          // The letters may come in any order, and a repeated one changes nothing.
          for (char c : w[5]) {
            if (c == 'c') in.ctrl = true;
            else if (c == 's') in.shift = true;
            else if (c == 'a') in.alt = true;
            else rd.fail("bad modifiers \"" + w[5] + "\" (c, s, a or -)");
          }
        }
        break;
      }
      case Kind::Move:
        rd.count(w, 2, 2, "move");
        in.x = rd.number(w[2], "x");
        in.y = rd.number(w[3], "y");
        break;
      case Kind::Press:
      case Kind::Release:
      case Kind::Wheel:
        rd.count(w, 2, 3, w[1].c_str());
        in.code = static_cast<int>(in.kind == Kind::Wheel ? rd.integer(w[2], "wheel steps", -1000, 1000)
                                                          : rd.integer(w[2], "mouse button", 1, 3));
        in.x = rd.number(w[3], "x");
        in.y = rd.number(w[4], "y");
        break;
      case Kind::FocusIn:
      case Kind::FocusOut: rd.count(w, 2, 0, w[1].c_str()); break;
      case Kind::Set: {
        // The name may be several words, so there is a minimum count here instead of the fixed one
        // used for other kinds.
        if (w.size() < 5) rd.fail("set takes a type, a value and an attribute name");
        if (w[2] != "b" && w[2] != "n" && w[2] != "t") rd.fail("bad value type \"" + w[2] + "\" (b, n or t)");
        if (w[2] == "b" && w[3] != "true" && w[3] != "false") rd.fail("bad bool \"" + w[3] + "\"");
        // Only the check matters: the value is kept as text, so it is written back exactly as it
        // was read.
        if (w[2] == "n") rd.number(w[3], "number");
        in.value = w[2] + ":" + w[3];
        // The words are joined with single spaces: "120 set n 3 max score" gives the value "n:3"
        // and the name "max score".
        for (size_t i = 4; i < w.size(); ++i) in.name += (i > 4 ? " " : "") + w[i];
        break;
      }
    }
    r.inputs.push_back(in);
  }
  // An empty file never enters the loop, so the header check cannot catch it.
  if (rd.line == 0) throw InputRecordError(path + ": the record is empty");
  if (!seedSeen) throw InputRecordError(path + ": the record has no seed");
  return r;
}

void InputRecord::write(const std::string& path) const {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) throw InputRecordError(path + ": cannot write the record: " + std::strerror(errno));
  out << header() << '\n' << seedLine(seed) << '\n';
  for (const Save& s : saves) out << saveLine(s) << '\n';
  // Inputs and checks in step order, as they happen: a check ends its step, an input of that step comes after it.
  size_t i = 0, c = 0;
  while (i < inputs.size() || c < checks.size()) {
    // The strict comparison puts the check first on equal steps: inputs at 3 and 5 with a check at
    // 5 are written as input 3, check 5, input 5. Both lists must already be in step order, or
    // read will refuse the file.
    if (c >= checks.size() || (i < inputs.size() && inputs[i].step < checks[c].step))
      out << inputLine(inputs[i++]) << '\n';
    else
      out << checkLine(checks[c++]) << '\n';
  }
  if (end >= 0) out << endLine(end) << '\n';
  // Pushes buffered text out before the state is tested, so that a late failure such as a full
  // disk is reported.
  out.flush();
  if (!out) throw InputRecordError(path + ": cannot write the record");
}

// Relies on both lists being in step order, and gives -1 for a record with no end, inputs or
// checks.
long InputRecord::lastStep() const {
  long s = end;
  if (!inputs.empty()) s = std::max(s, inputs.back().step);
  if (!checks.empty()) s = std::max(s, checks.back().step);
  return s;
}

long InputRecord::lastInputBefore(long step) const {
  long found = -1;
  for (const Input& in : inputs)
    if (in.step < step) found = in.step;
  return found;
}

uint64_t attributeHash(const rt::Map* attributes) {
  // A null map gives 0, while an empty map gives the starting value below, so the two differ.
  if (!attributes) return 0;
  std::vector<std::pair<std::string, std::string>> all;
  for (const auto& [k, v] : attributes->entries()) all.emplace_back(k.toString(), v.toString());
  // Sorted so that the order in which the map hands out its entries does not affect the hash.
  std::sort(all.begin(), all.end());
  uint64_t h = 1469598103934665603ull;
  auto mix = [&h](const std::string& s) {
    for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
    // Closes each string with a byte that valid UTF-8 never contains; without it "ab", "c" and
    // "a", "bc" would mix the same bytes. Changing any part of this mixing makes the hashes in
    // existing records disagree.
    h = (h ^ 0xff) * 1099511628211ull;
  };
  for (const auto& [k, v] : all) {
    mix(k);
    mix(v);
  }
  return h;
}

}  // namespace orlinth
