#pragma once
// FD_PHASES_FD=n: a launch notes the end of each of its phases as a line "<phase> <ns>" (CLOCK_MONOTONIC, in
// nanoseconds) on file descriptor n, which the start-up benchmark reads to place them against its spawn. Each phase
// is noted once, from any thread; with the variable unset nothing is written. Header-only, so that the bare SDL
// program the benchmark launches beside the game notes its phases the same way.
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <vector>

namespace platform {

inline void noteLaunchPhase(const char* phase) {
  static const int fd = [] {
    const char* v = std::getenv("FD_PHASES_FD");
    char* end = nullptr;
    const long n = v && *v ? std::strtol(v, &end, 10) : -1;
    return end && *end == '\0' && n >= 0 ? static_cast<int>(n) : -1;
  }();
  if (fd < 0) return;
  static std::mutex mutex;
  static std::vector<std::string> noted;
  std::lock_guard<std::mutex> lock(mutex);
  for (const std::string& name : noted)
    if (name == phase) return;
  noted.emplace_back(phase);
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  char line[96];
  const int n = std::snprintf(line, sizeof line, "%s %lld\n", phase,
                              static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
  if (n > 0 && static_cast<size_t>(n) < sizeof line && ::write(fd, line, static_cast<size_t>(n)) < 0) {
    // The benchmark went away: the launch goes on without its notes.
  }
}

}  // namespace platform
