/*
 * Registers the rounding and clamping helpers under the class name as function values in the
 * entry's metadata; the lambdas fix the argument types each one takes.
 */
#include "orlinth/utils/Mathematics.h"

#include "runtime/Function.h"
#include "runtime/Registry.h"

namespace orlinth {

RT_REGISTER {
  auto& meta = rt::Registry::instance().add(Mathematics::CLASS_NAME).meta();
  meta["round"] = rt::Value(rt::fn([](double x) { return Mathematics::round(x); }));
  meta["clamp"] = rt::Value(rt::fn([](int v, int lo, int hi) { return Mathematics::clamp(v, lo, hi); }));
  meta["fclamp"] = rt::Value(rt::fn([](double v, double lo, double hi) { return Mathematics::fclamp(v, lo, hi); }));
}

}  // namespace orlinth
