#include "platform/app/ThreadRoom.h"

#include <dirent.h>
#include <sys/resource.h>
#include <sys/types.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace platform {
namespace {

constexpr int kCapSysAdmin = 21;
constexpr int kCapSysResource = 24;

// The value of a "Name:\t..." line of a /proc status file, or "".
std::string statusField(const std::string& file, const char* name) {
  FILE* f = std::fopen(file.c_str(), "re");
  if (!f) return "";
  char line[256];
  std::string value;
  const size_t n = std::strlen(name);
  while (std::fgets(line, sizeof line, f)) {
    if (std::strncmp(line, name, n) == 0 && line[n] == ':') {
      value = line + n + 1;
      break;
    }
  }
  std::fclose(f);
  return value;
}

bool heldToTheLimit() {
  if (::getuid() == 0) return false;
  const unsigned long long caps = std::strtoull(statusField("/proc/self/status", "CapEff").c_str(), nullptr, 16);
  return (caps & ((1ull << kCapSysAdmin) | (1ull << kCapSysResource))) == 0;
}

// Every thread of the system, from /proc/loadavg ("0.00 0.01 0.05 1/338 4242"); -1 when unknown.
long systemThreads() {
  FILE* f = std::fopen("/proc/loadavg", "re");
  if (!f) return -1;
  double load[3];
  long running = 0, all = -1;
  if (std::fscanf(f, "%lf %lf %lf %ld/%ld", &load[0], &load[1], &load[2], &running, &all) != 5) all = -1;
  std::fclose(f);
  return all;
}

// The threads of every process whose real user is `uid`.
long userThreads(uid_t uid) {
  DIR* proc = ::opendir("/proc");
  if (!proc) return 0;
  long threads = 0;
  while (const dirent* e = ::readdir(proc)) {
    if (e->d_name[0] < '0' || e->d_name[0] > '9') continue;
    const std::string status = std::string("/proc/") + e->d_name + "/status";
    FILE* f = std::fopen(status.c_str(), "re");
    if (!f) continue;  // ended meanwhile
    char line[256];
    bool mine = false;
    long count = 0;
    while (std::fgets(line, sizeof line, f)) {
      if (std::strncmp(line, "Uid:", 4) == 0) {
        mine = std::strtoul(line + 4, nullptr, 10) == uid;
        if (!mine) break;
      } else if (std::strncmp(line, "Threads:", 8) == 0) {
        count = std::strtol(line + 8, nullptr, 10);
        break;
      }
    }
    std::fclose(f);
    if (mine) threads += std::max(1L, count);
  }
  ::closedir(proc);
  return threads;
}

}  // namespace

long threadRoom(long atMost) {
  rlimit limit{};
  if (::getrlimit(RLIMIT_NPROC, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY || !heldToTheLimit()) return atMost;
  const long most = limit.rlim_cur > static_cast<rlim_t>(LONG_MAX) ? LONG_MAX : static_cast<long>(limit.rlim_cur);
  // The user's threads are some of the system's: a limit with room for all of those and `atMost` more binds no one.
  const long all = systemThreads();
  if (all >= 0 && most - all >= atMost) return atMost;
  return std::clamp(most - userThreads(::getuid()), 0L, atMost);
}

}  // namespace platform
