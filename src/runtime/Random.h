#pragma once
// The process-wide uniform random source shared by scripts, engine and runtime; seeded once at start-up.
#include <cstdint>

namespace rt {

// A uniform number r with 0 <= r < 1.
double randomFloat();
// Restarts the sequence from a seed (tests and replays).
void seedRandom(uint64_t seed);

}  // namespace rt
