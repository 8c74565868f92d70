#pragma once
// LogicClock: counts the engine's logic steps since the program began and calls a hook after each one; the time
// base of input records. The main loop advances it.
#include <functional>

namespace orlinth {

struct LogicClock {
  static inline long steps = 0;
  // Called at the end of every logic step (after the input state's end of step); empty when nobody listens.
  static inline std::function<void()> afterStep;

  static void stepped() {
    ++steps;
    if (afterStep) afterStep();
  }
};

}  // namespace orlinth
