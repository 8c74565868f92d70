#pragma once
// ARGB: a mutable colour of four double channels on the 0-1 scale (alpha first), with 8-bit and packed
// 0xAARRGGBB conversions, interpolation, named colours and static helpers on packed colours. The colour matrix
// reads and writes its fields directly. Channels are stored as given, never clamped.
#include <cstdint>
#include <memory>

#include "orlinth/utils/RGB.h"

namespace orlinth {

class ARGB : public rt::Registered<ARGB> {
public:
  static constexpr const char* CLASS_NAME = "com.orlinth.utils.ARGB";
  static constexpr uint32_t BLACK = 0xFF000000, WHITE = 0xFFFFFFFF, RED = 0xFFFF0000, GREEN = 0xFF00FF00,
                            BLUE = 0xFF0000FF, CYAN = 0xFF00FFFF, MAGENTA = 0xFFFF00FF, YELLOW = 0xFFFFFF00;

  ARGB(double a = 0, double r = 0, double g = 0, double b = 0) : a(a), r(r), g(g), b(b) {}

  void set(double na, double nr, double ng, double nb) { a = na, r = nr, g = ng, b = nb; }
  // out = this + (target - this) x t, per channel; out may be this or target.
  void lerp(const ARGB& target, double t, ARGB& out) const;
  int getA8() const { return colour::to8(a); }
  int getR8() const { return colour::to8(r); }
  int getG8() const { return colour::to8(g); }
  int getB8() const { return colour::to8(b); }
  int32_t get24() const { return getR8() << 16 | getG8() << 8 | getB8(); }
  // Keeps a.
  void set24(int nr, int ng, int nb);
  int32_t get32() const {
    return static_cast<int32_t>(static_cast<uint32_t>(getA8()) << 24) | getR8() << 16 | getG8() << 8 | getB8();
  }
  void set32(int na, int nr, int ng, int nb);
  ARGB& copy(ARGB& out) const;

  static int getA(uint32_t c) { return c >> 24; }
  static int getR(uint32_t c) { return (c >> 16) & 0xFF; }
  static int getG(uint32_t c) { return (c >> 8) & 0xFF; }
  static int getB(uint32_t c) { return c & 0xFF; }
  static double getAf(uint32_t c) { return getA(c) * colour::K; }
  static double getRf(uint32_t c) { return getR(c) * colour::K; }
  static double getGf(uint32_t c) { return getG(c) * colour::K; }
  static double getBf(uint32_t c) { return getB(c) * colour::K; }
  static uint32_t setA(uint32_t c, int v) { return static_cast<uint32_t>(v) << 24 | (c & 0xFFFFFF); }
  static uint32_t setR(uint32_t c, int v) { return (c & 0xFF00FFFF) | static_cast<uint32_t>(v & 0xFF) << 16; }
  // Unmasked: a value above 255 reaches the red byte.
  static uint32_t setG(uint32_t c, int v) { return (c & 0xFFFF00FF) | static_cast<uint32_t>(v) << 8; }
  static uint32_t setB(uint32_t c, int v) { return (c & 0xFFFFFF00) | static_cast<uint32_t>(v); }
  static uint32_t setAf(uint32_t c, double f) { return setA(c, colour::quantise(f)); }
  static uint32_t setRf(uint32_t c, double f) { return setR(c, colour::quantise(f)); }
  static uint32_t setGf(uint32_t c, double f) { return setG(c, colour::quantise(f)); }
  static uint32_t setBf(uint32_t c, double f) { return setB(c, colour::quantise(f)); }
  static uint32_t setARGBi(int na, int nr, int ng, int nb) {
    return static_cast<uint32_t>(na) << 24 | static_cast<uint32_t>(nr & 0xFF) << 16 |
           static_cast<uint32_t>(ng & 0xFF) << 8 | static_cast<uint32_t>(nb & 0xFF);
  }
  static uint32_t setARGBf(double na, double nr, double ng, double nb) {
    return setARGBi(colour::quantise(na), colour::quantise(nr), colour::quantise(ng), colour::quantise(nb));
  }
  static uint32_t getRGB(uint32_t c) { return c & 0xFFFFFF; }
  static uint32_t setRGB(uint32_t c, int nr, int ng, int nb) {
    return (c & 0xFF000000) | static_cast<uint32_t>(nr) << 16 | static_cast<uint32_t>(ng) << 8 |
           static_cast<uint32_t>(nb);
  }
  static std::shared_ptr<ARGB> toARGB(uint32_t c) {
    return std::make_shared<ARGB>(getAf(c), getRf(c), getGf(c), getBf(c));
  }

  double a, r, g, b;
};

}  // namespace orlinth
