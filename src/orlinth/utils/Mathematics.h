#pragma once
// Mathematics: static rounding and clamping of numbers. No state.
#include <algorithm>
#include <cmath>

namespace orlinth {

class Mathematics {
public:
  static constexpr const char* CLASS_NAME = "com.orlinth.utils.Mathematics";

  // Half away from zero; NaN gives 0.
  static int round(double x) {
    if (x > 0) return static_cast<int>(std::trunc(x + 0.5));
    if (x < 0) return static_cast<int>(std::trunc(x - 0.5));
    return 0;
  }
  // The lower bound is tested first, so with min above max every value gives min or max.
  static int clamp(int value, int min, int max) { return value < min ? min : (value > max ? max : value); }
  // A NaN value passes through.
  static double fclamp(double value, double min, double max) { return value < min ? min : (value > max ? max : value); }
};

}  // namespace orlinth
