// The guard of the window's making: a fault with the connection to the X server closed by the server's end ends the
// program with the lost display's message and exit code 1; any other fault, or one after the guard, still crashes.
// A connected socket pair under an X server's socket name stands for the connection.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/app/DisplayWatch.h"

namespace {

const char* kLost = "The connection to the X display was lost: the game ends";

// The client's end of a connection to a listener named as an X server's socket; `serverEnd` the server's.
int connectAsToX(int& serverEnd) {
  const std::string name = "/fd-opening-" + std::to_string(::getpid()) + "/.X11-unix/X0";
  sockaddr_un a{};
  a.sun_family = AF_UNIX;
  std::memcpy(a.sun_path + 1, name.data(), name.size());  // abstract
  const socklen_t len = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size());
  const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
  const int client = ::socket(AF_UNIX, SOCK_STREAM, 0);
  if (listener < 0 || client < 0 || ::bind(listener, reinterpret_cast<sockaddr*>(&a), len) != 0 ||
      ::listen(listener, 1) != 0 || ::connect(client, reinterpret_cast<sockaddr*>(&a), len) != 0)
    std::abort();
  serverEnd = ::accept(listener, nullptr, nullptr);
  ::close(listener);
  return client;
}

void readUnmapped() {
  void* page = ::mmap(nullptr, 4096, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  std::printf("%d\n", *static_cast<volatile int*>(page));
}

void readPastTheFile() {
  char path[] = "/tmp/fd-opening-XXXXXX";
  const int fd = ::mkstemp(path);
  ::unlink(path);
  void* page = ::mmap(nullptr, 4096, PROT_READ, MAP_SHARED, fd, 0);  // the file is empty
  std::printf("%d\n", *static_cast<volatile int*>(page));
}

void raiseSegv() { ::raise(SIGSEGV); }

struct Case {
  const char* what;
  void (*fault)();
  bool serverGone, afterTheGuard, endsAsLost;
};

void faultWhileOpening(const Case& c) {
  int serverEnd = -1;
  const int client = connectAsToX(serverEnd);
  {
    const platform::DisplayWatch::Opening opening;
    if (c.serverGone) ::close(serverEnd);
    if (!c.afterTheGuard) c.fault();
  }
  if (c.afterTheGuard) c.fault();
  ::close(client);
  std::exit(0);
}

// Ended by a signal or by a sanitizer's report of it.
bool crashed(int status) { return WIFSIGNALED(status) || (WIFEXITED(status) && WEXITSTATUS(status) != 0); }

TEST(DisplayWatchOpeningDeathTest, AFaultEndsAsALostDisplayOnlyWhileTheServerIsGone) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const Case cases[] = {
      {"an unmapped read, the server gone", readUnmapped, true, false, true},
      {"a read past a mapped file's end, the server gone", readPastTheFile, true, false, true},
      {"an unmapped read, the server there", readUnmapped, false, false, false},
      {"a read past a mapped file's end, the server there", readPastTheFile, false, false, false},
      {"a SIGSEGV raised, the server there", raiseSegv, false, false, false},
      {"an unmapped read after the guard, the server gone", readUnmapped, true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.endsAsLost)
      EXPECT_EXIT(faultWhileOpening(c), ::testing::ExitedWithCode(1), kLost);
    else
      EXPECT_EXIT(faultWhileOpening(c), crashed, ::testing::Not(::testing::HasSubstr(kLost)));
  }
}

}  // namespace
