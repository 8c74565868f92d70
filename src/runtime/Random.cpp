/*
 * Draws numbers from a single generator that is built and seeded on first use.
 */
#include "runtime/Random.h"

#include <chrono>
#include <random>

namespace rt {

namespace {
std::mt19937_64& source() {
  static std::mt19937_64 gen(static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
                             std::random_device{}());
  return gen;
}
}  // namespace

double randomFloat() {
  // 53 random bits: every value is below 1.
  return static_cast<double>(source()() >> 11) * (1.0 / 9007199254740992.0);
}

// Replaces the generator's whole state, so equal seeds give equal sequences.
void seedRandom(uint64_t seed) { source().seed(seed); }

}  // namespace rt
