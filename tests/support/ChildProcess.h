#pragma once
// For the tests that start the built game as a child process: the child with its standard output and error read
// through one pipe, a program looked up on PATH, and a child held to a limit on processes.
#include <grp.h>
#include <linux/capability.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <string>

namespace support {

inline bool onPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "";
  for (size_t start = 0; start <= dirs.size();) {
    size_t end = dirs.find(':', start);
    if (end == std::string::npos) end = dirs.size();
    if (end > start && ::access((dirs.substr(start, end - start) + "/" + program).c_str(), X_OK) == 0) return true;
    start = end + 1;
  }
  return false;
}

// A child process with its standard output and error read through a pipe.
struct Child {
  pid_t pid = -1;
  int out = -1;
  std::string output;
  int endSignal = 0;  // the signal that ended it, once wait() saw it end so

  // Reads what it wrote for up to `ms`; true once `until` has appeared (or, with none, once the output ended).
  bool read(int ms, const char* until = nullptr) {
    pollfd p{out, POLLIN, 0};
    char buf[4096];
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < end) {
      if (until && output.find(until) != std::string::npos) return true;
      if (::poll(&p, 1, 20) <= 0) continue;
      const ssize_t got = ::read(out, buf, sizeof buf);
      if (got <= 0) return until == nullptr;
      output.append(buf, static_cast<size_t>(got));
    }
    return false;
  }
  // The exit status once it ended within `ms` (-1 when it did not: it is killed; -2 when a signal ended it).
  int wait(int ms) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    int st = 0;
    for (;;) {
      read(10);
      const pid_t done = ::waitpid(pid, &st, WNOHANG);
      if (done == pid) break;
      if (std::chrono::steady_clock::now() >= end) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &st, 0);
        pid = -1;
        return -1;
      }
    }
    pid = -1;
    read(200);
    endSignal = WIFSIGNALED(st) ? WTERMSIG(st) : 0;
    return WIFEXITED(st) ? WEXITSTATUS(st) : -2;
  }
  // The last `n` characters of the output, for a failure's message.
  std::string tail(size_t n = 3000) const { return output.substr(output.size() > n ? output.size() - n : 0); }
  void stop() {
    if (pid > 0) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, nullptr, 0);
      pid = -1;
    }
    if (out >= 0) ::close(out);
    out = -1;
  }
};

// Forks a child whose standard output and error go to the pipe; `exec` replaces it (it ends with 127 if not).
inline Child spawn(const std::function<void()>& exec) {
  Child c;
  int fds[2];
  if (::pipe(fds) != 0) return c;
  c.pid = ::fork();
  if (c.pid == 0) {
    ::dup2(fds[1], 1);
    ::dup2(fds[1], 2);
    ::close(fds[0]);
    ::close(fds[1]);
    exec();
    ::_exit(127);
  }
  ::close(fds[1]);
  c.out = fds[0];
  return c;
}

// A user id that no process runs as, one for each test process: a child that becomes it is alone under its limit
// on processes, which counts every thread of the user's processes.
inline uid_t loneUid() { return static_cast<uid_t>(2000000000u + static_cast<unsigned>(::getpid())); }

// In a forked child of a test run as root: becomes `uid` (group too), held to `threads` threads at most. False
// when it cannot (not root). The system holds root to no such limit: only a user other than root shows it. With
// `keepFileAccess` it keeps, through the exec that follows, the right to reach every file (CAP_DAC_OVERRIDE, which
// the limit does not heed), so that a checkout in a folder private to root still runs.
inline bool becomeHeldUser(uid_t uid, rlim_t threads, bool keepFileAccess = false) {
  const rlimit limit{threads, threads};
  if (keepFileAccess && ::prctl(PR_SET_KEEPCAPS, 1, 0, 0, 0) != 0) return false;
  if (::setgroups(0, nullptr) != 0 || ::setgid(static_cast<gid_t>(uid)) != 0 ||
      ::setrlimit(RLIMIT_NPROC, &limit) != 0 || ::setuid(uid) != 0)
    return false;
  if (!keepFileAccess) return true;
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct caps[2]{};
  caps[0].effective = caps[0].permitted = caps[0].inheritable = 1u << CAP_DAC_OVERRIDE;
  return ::syscall(SYS_capset, &header, caps) == 0 &&
         ::prctl(PR_CAP_AMBIENT, PR_CAP_AMBIENT_RAISE, CAP_DAC_OVERRIDE, 0, 0) == 0;
}

// Starts Xvfb on a free display (it picks the number); the display's name (":N"), or "" when it did not start.
inline std::string startXvfb(Child& server, const char* screen = "1280x800x24") {
  int picked[2];
  if (::pipe(picked) != 0) return "";
  server = spawn([&] {
    ::close(picked[0]);
    const std::string fd = std::to_string(picked[1]);
    ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen, "-nolisten", "tcp",
             static_cast<char*>(nullptr));
  });
  ::close(picked[1]);
  std::string number;
  pollfd p{picked[0], POLLIN, 0};
  char c = 0;
  while (::poll(&p, 1, 10000) > 0 && ::read(picked[0], &c, 1) == 1 && c != '\n') number += c;
  ::close(picked[0]);
  return number.empty() ? "" : ":" + number;
}

}  // namespace support
