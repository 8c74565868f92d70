#pragma once

namespace orlinth {

// The neighbour bits of an autotile cell: a set bit means the neighbour in that direction holds another tile.
struct Autotile {
  static constexpr int NO_AUTOTILE_DATA = 0;
  static constexpr int CORNER_TL = 1;    // (-1, -1)
  static constexpr int CORNER_TR = 2;    // (1, -1)
  static constexpr int CORNER_BR = 4;    // (1, 1)
  static constexpr int CORNER_BL = 8;    // (-1, 1)
  static constexpr int SIDE_L = 16;      // (-1, 0)
  static constexpr int SIDE_T = 32;      // (0, -1)
  static constexpr int SIDE_R = 64;      // (1, 0)
  static constexpr int SIDE_B = 128;     // (0, 1)
};

}  // namespace orlinth
