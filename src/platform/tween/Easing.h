#pragma once
// Easing curves of the tweening kit, named as the engine and the scripts name them ("Expo.easeOut").
#include <string_view>

namespace platform::tween {

// One easing curve: maps the elapsed fraction k of a tween (0 to 1) to the fraction of the way covered.
class Easing {
public:
  using Function = double (*)(double k);

  constexpr Easing(const char* name, Function function) : name_(name), function_(function) {}

  double calculate(double k) const { return function_(k); }
  // "Family.easeX", e.g. "Quad.easeInOut".
  std::string_view name() const { return name_; }
  bool operator==(const Easing& other) const { return function_ == other.function_; }

  // The curve of that name, or null when there is none.
  static const Easing* find(std::string_view name);

private:
  const char* name_;
  Function function_;
};

namespace Linear {
extern const Easing easeNone;
}
namespace Quad {
extern const Easing easeIn, easeOut, easeInOut;
}
namespace Expo {
extern const Easing easeIn, easeOut, easeInOut;
}
// Overshoots by the classic amount 1.70158.
namespace Back {
extern const Easing easeIn, easeOut, easeInOut;
}
// Amplitude 1, period 0.4 of the tween's length.
namespace Elastic {
extern const Easing easeIn, easeOut, easeInOut;
}

}  // namespace platform::tween
