/*
 * Computes the easing curves and publishes them as named constants that can also be looked up by
 * name. The functions take the elapsed fraction without clamping it; several return exact ends by
 * a guard where the formula would only come close. The in-out forms double the fraction and join
 * two half-size curves at the middle. Back and Elastic leave the range 0 to 1 on the way, so
 * tweened values can pass their end points.
 */
#include "platform/tween/Easing.h"

#include <cmath>
#include <numbers>

namespace platform::tween {

namespace {

constexpr double kBack = 1.70158;
constexpr double kElasticPeriod = 0.4;
constexpr double kTwoPi = 2.0 * std::numbers::pi;

double linearNone(double k) { return k; }

double quadIn(double k) { return k * k; }
double quadOut(double k) { return -k * (k - 2.0); }
// At k = 0.75 the second half works on 0.5 and gives 0.875.
double quadInOut(double k) {
  k *= 2.0;
  if (k < 1.0) return 0.5 * k * k;
  k -= 1.0;
  return -0.5 * (k * (k - 2.0) - 1.0);
}

// Without the guard the curve would start at 2^-10, about 0.001, instead of 0.
double expoIn(double k) { return k <= 0.0 ? 0.0 : std::pow(2.0, 10.0 * (k - 1.0)); }
double expoOut(double k) { return k >= 1.0 ? 1.0 : 1.0 - std::pow(2.0, -10.0 * k); }
double expoInOut(double k) {
  if (k <= 0.0) return 0.0;
  if (k >= 1.0) return 1.0;
  k *= 2.0;
  if (k < 1.0) return 0.5 * std::pow(2.0, 10.0 * (k - 1.0));
  return 0.5 * (2.0 - std::pow(2.0, -10.0 * (k - 1.0)));
}

// Dips to about -0.1 near k = 0.42 before rising.
double backIn(double k) { return k >= 1.0 ? 1.0 : k * k * ((kBack + 1.0) * k - kBack); }
double backOut(double k) {
  k -= 1.0;
  return k * k * ((kBack + 1.0) * k + kBack) + 1.0;
}
double backInOut(double k) {
  // Each half is scaled by 0.5, so the larger factor, about 2.59, keeps the dip near -0.1 as in
  // backIn.
  const double s = kBack * 1.525;
  k *= 2.0;
  if (k < 1.0) return 0.5 * (k * k * ((s + 1.0) * k - s));
  k -= 2.0;
  return 0.5 * (k * k * ((s + 1.0) * k + s) + 2.0);
}

// Amplitude 1: the phase shift is a quarter period.
constexpr double kElasticShift = kElasticPeriod / 4.0;

// The shift puts the sine at -1 when k reaches 1, so the curve arrives at 1 and meets the guard.
double elasticIn(double k) {
  if (k <= 0.0) return 0.0;
  if (k >= 1.0) return 1.0;
  k -= 1.0;
  return -(std::pow(2.0, 10.0 * k) * std::sin((k - kElasticShift) * kTwoPi / kElasticPeriod));
}
double elasticOut(double k) {
  if (k <= 0.0) return 0.0;
  if (k >= 1.0) return 1.0;
  return std::pow(2.0, -10.0 * k) * std::sin((k - kElasticShift) * kTwoPi / kElasticPeriod) + 1.0;
}
// At k = 0.5 the wave is -1 and both branches give 0.5, so the halves meet.
double elasticInOut(double k) {
  if (k <= 0.0) return 0.0;
  if (k >= 1.0) return 1.0;
  k = k * 2.0 - 1.0;
  const double wave = std::sin((k - kElasticShift) * kTwoPi / kElasticPeriod);
  if (k < 0.0) return -0.5 * std::pow(2.0, 10.0 * k) * wave;
  return 0.5 * std::pow(2.0, -10.0 * k) * wave + 1.0;
}

}  // namespace

namespace Linear {
const Easing easeNone{"Linear.easeNone", linearNone};
}
namespace Quad {
const Easing easeIn{"Quad.easeIn", quadIn};
const Easing easeOut{"Quad.easeOut", quadOut};
const Easing easeInOut{"Quad.easeInOut", quadInOut};
}  // namespace Quad
namespace Expo {
const Easing easeIn{"Expo.easeIn", expoIn};
const Easing easeOut{"Expo.easeOut", expoOut};
const Easing easeInOut{"Expo.easeInOut", expoInOut};
}  // namespace Expo
namespace Back {
const Easing easeIn{"Back.easeIn", backIn};
const Easing easeOut{"Back.easeOut", backOut};
const Easing easeInOut{"Back.easeInOut", backInOut};
}  // namespace Back
namespace Elastic {
const Easing easeIn{"Elastic.easeIn", elasticIn};
const Easing easeOut{"Elastic.easeOut", elasticOut};
const Easing easeInOut{"Elastic.easeInOut", elasticInOut};
}  // namespace Elastic

// Matches the exact spelling, case included. A new curve must be added to this table too, or its
// name yields null.
const Easing* Easing::find(std::string_view name) {
  static const Easing* const all[] = {
      &Linear::easeNone, &Quad::easeIn,    &Quad::easeOut,    &Quad::easeInOut,
      &Expo::easeIn,     &Expo::easeOut,   &Expo::easeInOut,  &Back::easeIn,
      &Back::easeOut,    &Back::easeInOut, &Elastic::easeIn,  &Elastic::easeOut,
      &Elastic::easeInOut};
  for (const Easing* e : all)
    if (e->name() == name) return e;
  return nullptr;
}

}  // namespace platform::tween
