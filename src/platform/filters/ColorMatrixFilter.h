#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/filters/BitmapFilter.h"

namespace platform {

// A 4 x 5 colour matrix filter: rows give red, green, blue, alpha out of the straight input
// (r, g, b, a on the 0 to 255 scale) with the fifth column an offset on the same scale.
class ColorMatrixFilter : public BitmapFilter {
public:
  using Matrix20 = std::array<double, 20>;
  static constexpr Matrix20 IDENTITY = {1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0};

  ColorMatrixFilter() : matrix(IDENTITY) {}
  explicit ColorMatrixFilter(const Matrix20& m) : matrix(m) {}
  // Takes up to 20 values; missing ones are those of the identity.
  explicit ColorMatrixFilter(const std::vector<double>& values);
  static std::shared_ptr<ColorMatrixFilter> create(const Matrix20& m) { return std::make_shared<ColorMatrixFilter>(m); }

  Matrix20 matrix;

  // Applies the matrix to one straight ARGB pixel.
  uint32_t apply(uint32_t argb) const;
  std::shared_ptr<BitmapFilter> clone() const override { return std::make_shared<ColorMatrixFilter>(matrix); }
};

}  // namespace platform
