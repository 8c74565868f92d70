#pragma once

namespace orlinth {

// TextAlign: the alignments of a label's rows; any other value lays out as LEFT.
struct TextAlign {
  static constexpr int LEFT = 1;
  static constexpr int RIGHT = 2;
  static constexpr int CENTER = 3;
};

}  // namespace orlinth
