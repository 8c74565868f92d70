// RGB and ARGB: conversions and registration.
#include <cmath>

#include "orlinth/utils/ARGB.h"
#include "orlinth/utils/RGB.h"

namespace orlinth {

// Both tests are false for NaN, so it gives 0 without reaching the cast. 0.5 becomes 127.5 and
// then 128, and -0.5 gives -128.
int colour::to8(double channel) {
  const double x = 255 * channel;
  if (x > 0) return static_cast<int>(std::trunc(x + 0.5));
  if (x < 0) return static_cast<int>(std::trunc(x - 0.5));
  return 0;
}

// Testing !(f >= 0) instead of f < 0 also stops NaN here, before the cast to int, where it would
// be undefined.
int colour::quantise(double f) {
  if (!(f >= 0)) return 0;
  if (f > 1) return 255;
  return static_cast<int>(std::trunc(255 * f + 0.5));
}

// t is not limited to 0-1, so it can extrapolate: from 0.2 to 0.6, t = 0.5 gives 0.4 and t = 2
// gives 1.0.
void RGB::lerp(const RGB& target, RGB& out, double t) const {
  const double nr = (target.r - r) * t + r, ng = (target.g - g) * t + g, nb = (target.b - b) * t + b;
  out.r = nr, out.g = ng, out.b = nb;
}

// The mask keeps the low 8 bits instead of clamping, so 256 wraps to 0 and -1 becomes 255.
void RGB::set24(int nr, int ng, int nb) {
  r = (nr & 0xFF) * colour::K;
  g = (ng & 0xFF) * colour::K;
  b = (nb & 0xFF) * colour::K;
}

RGB& RGB::copy(RGB& out) const {
  out.r = r, out.g = g, out.b = b;
  return out;
}

// Alpha is interpolated on its own, like the colours, which are not weighted by it. The results
// are complete before out is written, so out may be this or target.
void ARGB::lerp(const ARGB& target, double t, ARGB& out) const {
  const double na = (target.a - a) * t + a, nr = (target.r - r) * t + r, ng = (target.g - g) * t + g,
               nb = (target.b - b) * t + b;
  out.a = na, out.r = nr, out.g = ng, out.b = nb;
}

// Leaves alpha as it was; set32 replaces it too.
void ARGB::set24(int nr, int ng, int nb) {
  r = (nr & 0xFF) * colour::K;
  g = (ng & 0xFF) * colour::K;
  b = (nb & 0xFF) * colour::K;
}

void ARGB::set32(int na, int nr, int ng, int nb) {
  a = (na & 0xFF) * colour::K;
  set24(nr, ng, nb);
}

ARGB& ARGB::copy(ARGB& out) const {
  out.a = a, out.r = r, out.g = g, out.b = b;
  return out;
}

// The strings are the names the members are registered under, so a renamed C++ member needs its
// string kept for lookups by name.
RT_REGISTER {
  rt::ClassBuilder<RGB>(RGB::CLASS_NAME)
      .constructor<double, double, double>()
      .field("r", &RGB::r)
      .field("g", &RGB::g)
      .field("b", &RGB::b)
      .method("set", &RGB::set)
      .method("getR8", &RGB::getR8)
      .method("getG8", &RGB::getG8)
      .method("getB8", &RGB::getB8)
      .method("get24", &RGB::get24)
      .method("set24", &RGB::set24);
  rt::ClassBuilder<ARGB>(ARGB::CLASS_NAME)
      .constructor<double, double, double, double>()
      .field("a", &ARGB::a)
      .field("r", &ARGB::r)
      .field("g", &ARGB::g)
      .field("b", &ARGB::b)
      .method("set", &ARGB::set)
      .method("getA8", &ARGB::getA8)
      .method("getR8", &ARGB::getR8)
      .method("getG8", &ARGB::getG8)
      .method("getB8", &ARGB::getB8)
      .method("get24", &ARGB::get24)
      .method("set24", &ARGB::set24)
      .method("get32", &ARGB::get32)
      .method("set32", &ARGB::set32);
}

}  // namespace orlinth
