/*
 * Parses an input id into a record of integers. The device is the number before the comma; the
 * kind comes from searching for "axis" first and "hat" second, and an id with neither becomes a
 * button. A missing number reads as 0 rather than failing.
 */
#include "orlinth/JoystickButton.h"

#include <cctype>

namespace orlinth {
namespace {

// The integer a text starts with (after spaces), 0 when it starts with none.
int leadingInt(const std::string& s) {
  size_t i = 0;
  while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
  bool negative = false;
  if (i < s.size() && (s[i] == '-' || s[i] == '+')) negative = s[i++] == '-';
  long long v = 0;
  bool any = false;
  // Stopping once v reaches 1000000000 keeps the long long from overflowing on a long run of
  // digits.
  for (; i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])) && v < 1000000000; ++i) {
    v = v * 10 + (s[i] - '0');
    any = true;
  }
  if (!any) return 0;
  return static_cast<int>(negative ? -v : v);
}

std::string afterLastSpace(const std::string& s) {
  const size_t p = s.rfind(' ');
  return p == std::string::npos ? s : s.substr(p + 1);
}

}  // namespace

JoystickButton JoystickButton::fromID(const std::string& id) {
  JoystickButton b;
  b.id = id;
  const int device = leadingInt(id.substr(0, id.find(',')));
  if (const size_t axis = id.find("axis"); axis != std::string::npos) {
    // Only a '+' directly before "axis" gives 1, so "2, -axis 3" becomes {2, AXIS, 3, -1}.
    const int direction = axis > 0 && id[axis - 1] == '+' ? 1 : -1;
    b.a = {device, AXIS, leadingInt(afterLastSpace(id)), direction};
  } else if (id.find("hat") != std::string::npos) {
    std::string second;  // the second word of the id split at every space
    // For "0, down hat" this takes "down", and the record becomes {0, HAT, 1, 1}.
    if (const size_t p = id.find(' '); p != std::string::npos) second = id.substr(p + 1, id.find(' ', p + 1) - p - 1);
    int component = 0, direction = 0;
    if (second == "up") {
      component = 1, direction = -1;
    } else if (second == "down") {
      component = 1, direction = 1;
    } else if (second == "left") {
      direction = -1;
    } else if (second == "right") {
      direction = 1;
    }
    b.a = {device, HAT, component, direction};
  } else {
    b.a = {device, BUTTON, leadingInt(afterLastSpace(id))};
  }
  return b;
}

}  // namespace orlinth
