/*
 * Converts packed straight-alpha ARGB words to float pixels with premultiplied colour, blends two
 * of them by a mode, and packs the result again. Callers premultiply source and destination, pass
 * both to composite and hand its result to unpremultiply, which clamps and rounds. No state is
 * kept between calls, so pixels can be processed in any order.
 */
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/display/BlendMode.h"

namespace platform::blend {

// One pixel with premultiplied colour, channels 0..1.
struct PremulPixel {
  float r, g, b, a;
};

inline PremulPixel premultiply(uint32_t argb) {
  float a = ((argb >> 24) & 0xFF) / 255.f;
  return {((argb >> 16) & 0xFF) / 255.f * a, ((argb >> 8) & 0xFF) / 255.f * a, (argb & 0xFF) / 255.f * a, a};
}

// Divides the colour by alpha again and rounds to the nearest byte. Alpha 0 leaves nothing to
// divide by and gives 0, so the colour of a fully transparent pixel is lost.
inline uint32_t unpremultiply(const PremulPixel& p) {
  float a = std::clamp(p.a, 0.f, 1.f);
  if (a <= 0) return 0;
  auto ch = [&](float c) {
    float v = std::clamp(c / a, 0.f, 1.f);
    return static_cast<uint32_t>(v * 255.f + 0.5f);
  };
  uint32_t a8 = static_cast<uint32_t>(a * 255.f + 0.5f);
  return (a8 << 24) | (ch(p.r) << 16) | (ch(p.g) << 8) | ch(p.b);
}

// Composites source s over destination d by the mode; the same equations as the GL renderer.
inline PremulPixel composite(const PremulPixel& s, const PremulPixel& d, BlendMode mode) {
  const float sa = s.a, da = d.a;
  auto over = [&](float sc, float dc) { return sc + dc * (1 - sa); };
  // For modes defined on straight colours. B applies where both pixels cover, weighted sa * da;
  // the other two terms keep the source or destination where it stands alone. Opaque 0.8 and 0.3
  // under DIFFERENCE give 0.5.
  auto sep = [&](float (*B)(float, float)) {
    auto ch = [&](float sp, float dp) {
      // An alpha of 0 would divide by zero; the colour used instead has no effect, as its terms
      // are weighted by that alpha.
      float cs = sa > 0 ? sp / sa : 0, cd = da > 0 ? dp / da : 0;
      return sa * da * B(cs, cd) + sa * (1 - da) * cs + da * (1 - sa) * cd;
    };
    return PremulPixel{ch(s.r, d.r), ch(s.g, d.g), ch(s.b, d.b), sa + da * (1 - sa)};
  };
  const float oa = sa + da * (1 - sa);
  switch (mode) {
    case BlendMode::ADD:
      return {std::min(1.f, s.r + d.r), std::min(1.f, s.g + d.g), std::min(1.f, s.b + d.b), oa};
    case BlendMode::MULTIPLY:
      return {s.r * d.r + d.r * (1 - sa), s.g * d.g + d.g * (1 - sa), s.b * d.b + d.b * (1 - sa), oa};
    case BlendMode::SCREEN:
      return {s.r + d.r * (1 - s.r), s.g + d.g * (1 - s.g), s.b + d.b * (1 - s.b), oa};
    case BlendMode::SUBTRACT:
      // Alpha stays the destination's, so subtracting never adds coverage.
      return {std::max(0.f, d.r - s.r), std::max(0.f, d.g - s.g), std::max(0.f, d.b - s.b), da};
    case BlendMode::LIGHTEN:
      return {std::max(s.r, d.r), std::max(s.g, d.g), std::max(s.b, d.b), oa};
    case BlendMode::DARKEN: {
      float w = 1 - sa;  // the source laid over white, so its transparent parts darken nothing
      return {std::min(s.r + w, d.r), std::min(s.g + w, d.g), std::min(s.b + w, d.b), oa};
    }
    case BlendMode::INVERT:
      return {sa * (1 - d.r) + d.r * (1 - sa), sa * (1 - d.g) + d.g * (1 - sa), sa * (1 - d.b) + d.b * (1 - sa), da};
    case BlendMode::ALPHA:
      // The source's colour is ignored; its alpha alone scales the destination.
      return {d.r * sa, d.g * sa, d.b * sa, da * sa};
    case BlendMode::ERASE:
      return {d.r * (1 - sa), d.g * (1 - sa), d.b * (1 - sa), da * (1 - sa)};
    case BlendMode::DIFFERENCE:
      return sep([](float cs, float cd) { return std::fabs(cs - cd); });
    case BlendMode::OVERLAY:
      return sep([](float cs, float cd) { return cd < 0.5f ? 2 * cs * cd : 1 - 2 * (1 - cs) * (1 - cd); });
    case BlendMode::HARDLIGHT:
      return sep([](float cs, float cd) { return cs < 0.5f ? 2 * cs * cd : 1 - 2 * (1 - cs) * (1 - cd); });
    // NORMAL, LAYER and SHADER have no case above and composite as plain source-over.
    default:
      return {over(s.r, d.r), over(s.g, d.g), over(s.b, d.b), oa};
  }
}

}  // namespace platform::blend
