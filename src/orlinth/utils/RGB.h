#pragma once
// RGB: a mutable colour of three double channels on the 0-1 scale, with 8-bit and packed 0xRRGGBB conversions,
// interpolation, named colours and static helpers on packed colours. Channels are stored as given, never clamped.
#include <cstdint>

#include "runtime/Registry.h"

namespace orlinth {

namespace colour {
inline constexpr double K = 0.00392156862745098;  // nearest double to 1/255
// 255 x channel, rounded half away from zero, unclamped.
int to8(double channel);
// 0 below 0 or NaN, 255 above 1, else 255 x f rounded half up.
int quantise(double f);
}  // namespace colour

class RGB : public rt::Registered<RGB> {
public:
  static constexpr const char* CLASS_NAME = "com.orlinth.utils.RGB";
  static constexpr int32_t BLACK = 0x000000, WHITE = 0xFFFFFF, RED = 0xFF0000, GREEN = 0x00FF00, BLUE = 0x0000FF,
                           CYAN = 0x00FFFF, MAGENTA = 0xFF00FF, YELLOW = 0xFFFF00;

  RGB(double r = 0, double g = 0, double b = 0) : r(r), g(g), b(b) {}

  void set(double nr, double ng, double nb) { r = nr, g = ng, b = nb; }
  // out = this + (target - this) x t, per channel; out may be this or target.
  void lerp(const RGB& target, RGB& out, double t) const;
  int getR8() const { return colour::to8(r); }
  int getG8() const { return colour::to8(g); }
  int getB8() const { return colour::to8(b); }
  // Unmasked: a channel outside 0-1 spills into its neighbours.
  int32_t get24() const { return getR8() << 16 | getG8() << 8 | getB8(); }
  void set24(int nr, int ng, int nb);
  RGB& copy(RGB& out) const;

  static int getR(int32_t c) { return (static_cast<uint32_t>(c) >> 16) & 0xFF; }
  static int getG(int32_t c) { return (static_cast<uint32_t>(c) >> 8) & 0xFF; }
  static int getB(int32_t c) { return static_cast<uint32_t>(c) & 0xFF; }
  static double getRf(int32_t c) { return getR(c) * colour::K; }
  static double getGf(int32_t c) { return getG(c) * colour::K; }
  static double getBf(int32_t c) { return getB(c) * colour::K; }
  static int32_t setR(int32_t c, int v) { return (c & 0xFF00FFFF) | (v & 0xFF) << 16; }
  static int32_t setG(int32_t c, int v) { return (c & 0xFFFF00FF) | (v & 0xFF) << 8; }
  static int32_t setB(int32_t c, int v) { return (c & 0xFFFFFF00) | (v & 0xFF); }
  static int32_t setRf(int32_t c, double f) { return setR(c, colour::quantise(f)); }
  static int32_t setGf(int32_t c, double f) { return setG(c, colour::quantise(f)); }
  static int32_t setBf(int32_t c, double f) { return setB(c, colour::quantise(f)); }
  static int32_t setRGBi(int nr, int ng, int nb) { return (nr & 0xFF) << 16 | (ng & 0xFF) << 8 | (nb & 0xFF); }
  static int32_t setRGBf(double nr, double ng, double nb) {
    return setRGBi(colour::quantise(nr), colour::quantise(ng), colour::quantise(nb));
  }

  double r, g, b;
};

}  // namespace orlinth
