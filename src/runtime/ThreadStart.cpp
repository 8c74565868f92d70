/*
 * Counts thread starts against two independent gates, one for each guard class, and tells
 * startThread when to refuse. A guard opens its gate on construction and closes it on destruction.
 */
#include "runtime/ThreadStart.h"

#include <atomic>
#include <cassert>

namespace rt {

namespace {

// Lets a number of starts through while on; below 0, the starts it refused, negated.
struct Gate {
  std::atomic<bool> on{false};
  std::atomic<int> left{0};

  bool refuses() {
    if (!on.load(std::memory_order_acquire)) return false;
    // fetch_sub returns the count before the decrement: with 2 allowed, starts see 2, 1, then 0,
    // which is refused and leaves -1.
    return left.fetch_sub(1, std::memory_order_acq_rel) <= 0;
  }
  void open(int allowed) {
    assert(!on.load() && "one at a time");
    left.store(allowed < 0 ? 0 : allowed);
    on.store(true, std::memory_order_release);
  }
  void close() { on.store(false, std::memory_order_release); }
  int refused() const {
    const int n = left.load();
    return n < 0 ? -n : 0;
  }
};

Gate allowance, refusal;

}  // namespace

bool detail::refuseThreadStart() {
  const bool byAllowance = allowance.refuses();
  // Asked first, so that short-circuiting cannot skip its count.
  return refusal.refuses() || byAllowance;
}

ThreadAllowance::ThreadAllowance(int allowed) { allowance.open(allowed); }
ThreadAllowance::~ThreadAllowance() { allowance.close(); }
int ThreadAllowance::refused() const { return allowance.refused(); }

ThreadRefusal::ThreadRefusal(int allowed) { refusal.open(allowed); }
ThreadRefusal::~ThreadRefusal() { refusal.close(); }
int ThreadRefusal::refused() const { return refusal.refused(); }

}  // namespace rt
