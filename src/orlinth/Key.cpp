/*
 * Gives a key code its display name by trying specific rules before general ones: letters,
 * function keys and numpad digits by arithmetic, then a table of named keys, and last the
 * character itself in UTF-8 or a numbered fallback.
 */
#include "orlinth/Key.h"

#include <utility>

namespace orlinth {
namespace {

constexpr std::pair<int, const char*> kNamed[] = {
    {8, "BACKSPACE"}, {9, "TAB"},      {13, "ENTER"},     {16, "SHIFT"},     {17, "CONTROL"}, {20, "CAPS LOCK"},
    {27, "ESCAPE"},   {32, "SPACE"},   {33, "PAGE UP"},   {34, "PAGE DOWN"}, {35, "END"},     {36, "HOME"},
    {37, "LEFT"},     {38, "UP"},      {39, "RIGHT"},     {40, "DOWN"},      {45, "INSERT"},  {46, "DELETE"},
};

std::string utf8(int cp) {
  std::string s;
  if (cp < 0x80) {
    s += static_cast<char>(cp);
  } else if (cp < 0x800) {
    // For 233 this gives 0xC3 and 0xA9: 233 >> 6 is 3 for the lead byte, and the low six bits are
    // 41.
    s += static_cast<char>(0xC0 | (cp >> 6));
    s += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    s += static_cast<char>(0xE0 | (cp >> 12));
    s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    s += static_cast<char>(0xF0 | (cp >> 18));
    s += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (cp & 0x3F));
  }
  return s;
}

// Control characters, surrogates and numbers past Unicode make no readable one-character name.
bool printable(int cp) {
  return cp >= 32 && !(cp >= 127 && cp < 160) && !(cp >= 0xD800 && cp < 0xE000) && cp <= 0x10FFFF;
}

}  // namespace

std::string Key::nameOfKey(int code) {
  if (code >= A && code <= Z) return std::string(1, static_cast<char>(code));
  if (code >= F1 && code <= F15) return "F" + std::to_string(code - 111);
  if (code >= NUMPAD_0 && code <= NUMPAD_9) return "NUMPAD " + std::to_string(code - 96);
  // The table has to come before the character fallback: code 33 is printable and would otherwise
  // be named "!".
  for (const auto& [c, name] : kNamed)
    if (c == code) return name;
  // Negative codes stop here as well, so ANY becomes "KEY -1" and never reaches utf8.
  if (!printable(code)) return "KEY " + std::to_string(code);
  return utf8(code);
}

}  // namespace orlinth
