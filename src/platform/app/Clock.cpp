#include "platform/app/Clock.h"

#include <chrono>
#include <cmath>

namespace platform {
namespace {

using Steady = std::chrono::steady_clock;

struct State {
  Steady::time_point start = Steady::now();
  double offset = 0;  // added to the steady reading after leaving manual mode
  bool manual = false;
  double manualMs = 0;
};

State& state() {
  static State s;
  return s;
}

double steadyMs(const State& s) {
  return std::chrono::duration<double, std::milli>(Steady::now() - s.start).count() + s.offset;
}

}  // namespace

double Clock::nowMs() {
  State& s = state();
  return s.manual ? s.manualMs : steadyMs(s);
}

void Clock::setManual(bool manual, double startMs) {
  State& s = state();
  if (manual) {
    s.manual = true;
    s.manualMs = std::isfinite(startMs) ? startMs : 0;
  } else if (s.manual) {
    s.manual = false;
    s.start = Steady::now();
    s.offset = s.manualMs;
  }
}

bool Clock::isManual() { return state().manual; }

void Clock::advance(double ms) {
  State& s = state();
  if (s.manual && std::isfinite(ms) && ms > 0) s.manualMs += ms;
}

}  // namespace platform

namespace platform {
namespace {
// The clock counts from program start, not from its first reading.
const bool kClockStarted = (Clock::nowMs(), true);
}  // namespace
}  // namespace platform
