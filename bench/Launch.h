#pragma once
// What the benchmarks that launch programs share: the environment with additions, and a pipe whose ends sit above
// the descriptors a program gets (so that the copy into one clears close-on-exec).
#include <fcntl.h>
#include <unistd.h>

#include <string>
#include <vector>

extern char** environ;

namespace benchlaunch {

inline std::vector<std::string> environmentWith(const std::vector<std::string>& extra) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) env.emplace_back(*e);
  env.insert(env.end(), extra.begin(), extra.end());
  return env;
}

// False when there is none.
inline bool highPipe(int& readEnd, int& writeEnd) {
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) return false;
  readEnd = fcntl(fds[0], F_DUPFD_CLOEXEC, 10);
  writeEnd = fcntl(fds[1], F_DUPFD_CLOEXEC, 10);
  close(fds[0]);
  close(fds[1]);
  return readEnd >= 0 && writeEnd >= 0;
}

}  // namespace benchlaunch
