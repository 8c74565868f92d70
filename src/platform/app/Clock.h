#pragma once
// Clock: the framework's millisecond clock since start-up. It reads a steady clock, or, in headless mode, a
// manual time that only advance() moves. It owns the start time and the manual reading (process-wide).

namespace platform {

class Clock {
public:
  static double nowMs();

  // Manual mode: the clock stands at startMs until advanced. Leaving it restarts the steady clock from the
  // current manual reading, so time never runs backwards.
  static void setManual(bool manual, double startMs = 0);
  static bool isManual();
  static void advance(double ms);  // manual mode only; negative or non-finite amounts are ignored
};

}  // namespace platform
