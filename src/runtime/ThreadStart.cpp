#include "runtime/ThreadStart.h"

#include <atomic>
#include <cassert>

namespace rt {

namespace {
std::atomic<bool> refusing{false};
std::atomic<int> startsLeft{0};  // while refusing: starts still let through (below 0: refused ones, negated)
}  // namespace

bool detail::refuseThreadStart() {
  if (!refusing.load(std::memory_order_acquire)) return false;
  return startsLeft.fetch_sub(1, std::memory_order_acq_rel) <= 0;
}

ThreadRefusal::ThreadRefusal(int allowed) {
  assert(!refusing.load() && "one ThreadRefusal at a time");
  startsLeft.store(allowed < 0 ? 0 : allowed);
  refusing.store(true, std::memory_order_release);
}

ThreadRefusal::~ThreadRefusal() { refusing.store(false, std::memory_order_release); }

int ThreadRefusal::refused() const {
  const int left = startsLeft.load();
  return left < 0 ? -left : 0;
}

}  // namespace rt
