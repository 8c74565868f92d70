#pragma once
// JoystickButton: one gamepad input (a button, an axis direction, a hat direction or a ball) read from its input
// id, e.g. "0, 3", "2, -axis 3", "0, down hat".
#include <string>
#include <vector>

namespace orlinth {

struct JoystickButton {
  // Indices into `a`.
  static constexpr int DEVICE = 0;
  static constexpr int TYPE = 1;
  // Input types.
  static constexpr int AXIS = 0;
  static constexpr int HAT = 1;
  static constexpr int BUTTON = 2;
  static constexpr int BALL = 3;
  static constexpr int UP = 0, DOWN = 1, LEFT = 2, RIGHT = 3;

  std::string id;
  // [device, type, button number / axis index / hat component (0 x, 1 y), direction -1 or 1 (axes and hats)]
  std::vector<int> a;

  static JoystickButton fromID(const std::string& id);
  bool equals(const JoystickButton& other) const { return id == other.id; }
  // The entry at index i, 0 when the record has none.
  int at(size_t i) const { return i < a.size() ? a[i] : 0; }
};

}  // namespace orlinth
