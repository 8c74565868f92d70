#pragma once
// The rule for nearest sampling: only a transform that is unturned and scales by whole numbers (flips included)
// lets each source pixel cover whole target pixels, so only there does nearest sampling keep a picture's pixels
// alike; at any other scale it drops or doubles rows ("e" reading as "c") and filtering reads better.
#include <cmath>

#include "platform/geom/Matrix.h"

namespace platform {

inline bool isWholeScale(double a, double b, double c, double d) {
  constexpr double eps = 1e-4;
  auto whole = [](double v) { return std::fabs(v) >= 1 - eps && std::fabs(std::fabs(v) - std::round(std::fabs(v))) < eps; };
  return std::fabs(b) < eps && std::fabs(c) < eps && whole(a) && whole(d);
}
inline bool isWholeScale(const Matrix& m) { return isWholeScale(m.a, m.b, m.c, m.d); }

}  // namespace platform
