/*
 * Fills a colour matrix from a list that may be short and runs single pixels through it, clamping
 * and rounding each channel.
 */
#include "platform/filters/ColorMatrixFilter.h"

#include <cmath>

namespace platform {

// Starting from the identity leaves unlisted cells neutral; values past the twentieth are ignored.
ColorMatrixFilter::ColorMatrixFilter(const std::vector<double>& values) : matrix(IDENTITY) {
  for (size_t i = 0; i < values.size() && i < 20; ++i) matrix[i] = values[i];
}

uint32_t ColorMatrixFilter::apply(uint32_t argb) const {
  double a = (argb >> 24) & 0xFF, r = (argb >> 16) & 0xFF, g = (argb >> 8) & 0xFF, b = argb & 0xFF;
  const auto& m = matrix;
  auto ch = [](double v) -> uint32_t {
    // Written as a negation so that NaN also gives 0. Further down, 127.5 rounds to 128.
    if (!(v > 0)) return 0;
    if (v >= 255) return 255;
    return static_cast<uint32_t>(v + 0.5);
  };
  uint32_t nr = ch(m[0] * r + m[1] * g + m[2] * b + m[3] * a + m[4]);
  uint32_t ng = ch(m[5] * r + m[6] * g + m[7] * b + m[8] * a + m[9]);
  uint32_t nb = ch(m[10] * r + m[11] * g + m[12] * b + m[13] * a + m[14]);
  uint32_t na = ch(m[15] * r + m[16] * g + m[17] * b + m[18] * a + m[19]);
  return (na << 24) | (nr << 16) | (ng << 8) | nb;
}

}  // namespace platform
