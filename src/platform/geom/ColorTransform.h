#pragma once
#include <cstdint>

namespace platform {

// Per-channel colour multipliers and offsets (offsets on the 0 to 255 scale); a plain value.
// Applied to straight (not premultiplied) colour: c' = c * multiplier + offset, clamped to 0..255.
struct ColorTransform {
  double redMultiplier = 1, greenMultiplier = 1, blueMultiplier = 1, alphaMultiplier = 1;
  double redOffset = 0, greenOffset = 0, blueOffset = 0, alphaOffset = 0;

  ColorTransform() = default;
  ColorTransform(double rm, double gm, double bm, double am, double ro = 0, double go = 0, double bo = 0,
                 double ao = 0)
      : redMultiplier(rm), greenMultiplier(gm), blueMultiplier(bm), alphaMultiplier(am),
        redOffset(ro), greenOffset(go), blueOffset(bo), alphaOffset(ao) {}

  // Appends: the result applies `second` after this one.
  void concat(const ColorTransform& second) {
    redOffset = redOffset * second.redMultiplier + second.redOffset;
    greenOffset = greenOffset * second.greenMultiplier + second.greenOffset;
    blueOffset = blueOffset * second.blueMultiplier + second.blueOffset;
    alphaOffset = alphaOffset * second.alphaMultiplier + second.alphaOffset;
    redMultiplier *= second.redMultiplier;
    greenMultiplier *= second.greenMultiplier;
    blueMultiplier *= second.blueMultiplier;
    alphaMultiplier *= second.alphaMultiplier;
  }
  bool isIdentity() const {
    return redMultiplier == 1 && greenMultiplier == 1 && blueMultiplier == 1 && alphaMultiplier == 1 &&
           redOffset == 0 && greenOffset == 0 && blueOffset == 0 && alphaOffset == 0;
  }
  bool hasOffsets() const { return redOffset != 0 || greenOffset != 0 || blueOffset != 0 || alphaOffset != 0; }
  // The colour 0xRRGGBB: setting it makes the multipliers 0 and the offsets that colour.
  uint32_t color() const;
  void setColor(uint32_t rgb);
  // Applies the transform to one straight ARGB pixel.
  uint32_t apply(uint32_t argb) const;

  bool operator==(const ColorTransform& o) const = default;
};

}  // namespace platform
